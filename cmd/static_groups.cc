// The older `workload` and `kubeconfig` groups (options in pkg/commands/workload and
// pkg/commands/clusterops/download_kubeconfig.cc): their commands check a fixed number of
// positional arguments and report every failure through the pending exit record.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// clang-format off
RowTable WorkloadRows() {
  static constexpr CommandRow rows[] = {
      {.path = "workload list", .use = "list", .aliases = {"l"}, .short_help = "List all workloads",
       .options = "WorkloadListOptions", .args = AtMost(0)},
      {.path = "workload create", .use = "create <path-to-workload-definition-yaml-file>", .aliases = {"c"},
       .short_help = "Create a new workload described by a file located at <path-to-workload-yaml>.",
       .options = "WorkloadCreateOptions", .args = Exactly(1)},
      {.path = "workload show", .use = "show <workload name>", .aliases = {"sh"},
       .short_help = "Display the Kubernetes objects that will be created by this workload when it gets published.",
       .options = "WorkloadShowOptions", .args = Exactly(1)},
      {.path = "workload validate", .use = "validate <workload name>", .aliases = {"vl"},
       .short_help = "validate an existing workload or a new workload", .options = "WorkloadValidateOptions", .args = Exactly(1)},
      {.path = "workload publish", .use = "publish <workload name>", .aliases = {"p"},
       .short_help = "Publish a workload that has already been created.", .options = "WorkloadPublishOptions", .args = Exactly(1)},
      {.path = "workload status", .use = "status <workload name>", .aliases = {"st"},
       .short_help = "Show the published status of the workload.", .options = "WorkloadStatusOptions", .args = Exactly(1)},
      {.path = "workload unpublish", .use = "unpublish <workload name>", .aliases = {"up"},
       .short_help = "Unpublish a workload that has already been published.", .options = "WorkloadUnpublishOptions", .args = Exactly(1)},
      {.path = "workload download-config", .use = "download-config <workload name>", .aliases = {"dc"},
       .short_help = "Download the workload config as file(s).", .options = "WorkloadDownloadConfigOptions", .args = Exactly(1)},
      {.path = "workload update", .use = "update <path-to-workload-definition-json-file>", .aliases = {"u"},
       .short_help = "Update a workload that has already been created. An explicit `publish` call is necessary to "
                     "publish the changes.",
       .options = "WorkloadUpdateOptions", .args = AtLeast(1)},
      {.path = "workload delete", .use = "delete <workload name>", .aliases = {"d", "del"},
       .short_help = "Delete an existing workload.", .options = "WorkloadDeleteOptions", .args = Exactly(1)},
      {.path = "workload set-image", .use = "set-image <workload name> (<container-name> <image-name>:<image-tag>)+",
       .aliases = {"s"},
       .short_help = "Change the image names and tags of several containers given a workload name",
       .options = "WorkloadSetImageOptions", .args = AtLeast(3)},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}

// clang-format on

RowTable KubeconfigRows() {
  static constexpr CommandRow rows[] = {
      {.path = "kubeconfig download", .use = "download", .short_help = "Download the generated kubeconfig",
       .long_help = "Download the generated kubeconfig", .options = "KubeconfigDownloadOptions", .args = Exactly(0)},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}

}  // namespace tkctl::cmd
