// The root and the top-level commands, in the order the root adds them. A verb's own
// sub-commands are rows of its own table (cmd/<verb>.cc), listed in TreeTables.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

#include "cmd/cmd.h"
#include "pkg/services/output/exit.h"

namespace tkctl::cmd {

namespace {

constexpr const char kCompletionLong[] = R"(To load completions:

Bash:

  $ source <(tkctl completion bash)

  # To load completions for each session, execute once:
  $ tkctl completion bash > /etc/bash_completion.d/tkctl

Zsh:

  # If shell completion is not already enabled in your environment,
  # you will need to enable it.  You can execute the following once:

  $ echo "autoload -U compinit; compinit" >> ~/.zshrc

  # To load completions for each session, execute once:
  $ tkctl completion zsh > "${fpath[1]}/_tkctl"

  # You will need to start a new shell for this setup to take effect.

fish:

  $ tkctl completion fish | source

  # To load completions for each session, execute once:
  $ tkctl completion fish > ~/.config/fish/completions/tkctl.fish

PowerShell:

  PS> tkctl completion powershell | Out-String | Invoke-Expression

  # To load completions for every new session, run:
  PS> tkctl completion powershell > tkctl.ps1
  # and source this file from your PowerShell profile.
)";

}  // namespace

// Verbs whose sub-commands are not wired yet are groups: naming one prints its help and
// ends with code 0.
RowTable RootRows() {
  static constexpr CommandRow rows[] = {
      {.path = "", .use = "tkctl", .short_help = "A CLI tool to manage resources.",
       .long_help = "A CLI tool to manage resources.", .options = "GlobalOptions"},
      {.path = "create", .use = "create", .short_help = "Create various resources in Console",
       .long_help = "Create clusters, namespaces, blueprints, and addons in your current project"},
      {.path = "convert2managed", .use = "convert2managed", .short_help = "Convert various resources to managed.",
       .long_help = "Convert various resources to managed."},
      {.path = "delete", .use = "delete", .short_help = "Delete various resources in Console",
       .long_help = "Delete clusters, namespaces, workloads, and other resources in your current project",
       .options = "DeleteOnAllOptions", .words_are_children = true},
      {.path = "drain", .use = "drain", .short_help = "Drain node or nodegroup in your cluster",
       .long_help = "Drain node or nodegroup in your cluster"},
      {.path = "cordon", .use = "cordon", .short_help = "Cordon node in your cluster",
       .long_help = "Cordon node in your cluster"},
      {.path = "uncordon", .use = "uncordon", .short_help = "Uncordon node or nodegroup in your cluster",
       .long_help = "Uncordon node or nodegroup in your cluster"},
      {.path = "scale", .use = "scale", .short_help = "Scale various resources in Console",
       .long_help = "Scale various resources in Console"},
      {.path = "get", .use = "get", .short_help = "get various resources in Console",
       .long_help = "get clusters, namespaces, workloads, and other resources in your current project"},
      {.path = "update", .use = "update", .short_help = "update the details of various resource",
       .long_help = "update the details of various resource such as clusters, addons, node-groups etc."},
      {.path = "upgrade", .use = "upgrade", .short_help = "Upgrade various resources in Console",
       .long_help = "Upgrade various resources in Console"},
      {.path = "publish", .use = "publish", .short_help = "Publish workloads", .long_help = "Publish workloads"},
      {.path = "status", .use = "status", .short_help = "Find out the status of resources like workloads, fleetplans",
       .long_help = "Find out the status of resources like workloads, fleetplans"},
      {.path = "unpublish", .use = "unpublish", .short_help = "Unpublish resources like workloads",
       .long_help = "Unpublish resources like workloads"},
      {.path = "validate", .use = "validate", .aliases = {"vl"}, .short_help = "Validate resources like workloads",
       .long_help = "Validate resources like workloads"},
      {.path = "download", .use = "download", .short_help = "Download various resources in Console",
       .long_help = "Download various resources in Console"},
      {.path = "completion", .use = "completion [bash|zsh|fish|powershell]",
       .short_help = "Generate completion script", .long_help = kCompletionLong, .options = "CompletionOptions"},
      {.path = "activate", .use = "activate", .short_help = "activate pipelines",
       .long_help = "activate pipelines in your current project"},
      {.path = "deactivate", .use = "deactivate", .short_help = "deactivate pipelines",
       .long_help = "deactivate pipelines in your current project"},
      {.path = "share", .use = "share", .short_help = "Share various resources in Console",
       .long_help = "Share clusters, cloud credentials, blueprints, and addons in your current organization"},
      {.path = "start", .use = "start", .short_help = "start pipelines and clusters in console",
       .long_help = "start pipelines and clusters in your current project"},
      {.path = "stop", .use = "stop", .short_help = "stop pipelines and clusters in console",
       .long_help = "stop pipelines and clusters in your current project"},
      {.path = "apply", .use = "apply -f resources-file.yaml", .aliases = {"ppl"},
       .short_help = "apply for creating or updating resources in Tovik Console",
       .long_help = "apply for creating or updating resources in Tovik Console",
       .example = "\n"
           "  Using config file\n"
           "    tkctl apply -f full-pipeline.yaml\n"
           "    tkctl apply -f cluster-config.yaml\n"
           "    tkctl apply --templates resource-template.yaml --values values.yaml\n"
           "    tkctl apply --templates resource-template.yaml --values values.yaml --write out.yaml --test-template\n",
       .options = "ApplyOnAllOptions"},
      {.path = "version", .use = "version", .short_help = "Displays version of the CLI utility",
       .options = "VersionOptions"},
      {.path = "generate", .use = "generate", .short_help = "Generate various resources in Console",
       .long_help = "Generate External ID for Role ARN"},
      {.path = "schedule", .use = "schedule", .short_help = "Schedule various resources in Console",
       .long_help = "Schedule resources such as access reports in console"},
      {.path = "set", .use = "set", .short_help = "Set various resources in Console",
       .long_help = "Set External ID for Role ARN"},
      {.path = "deploy", .use = "deploy", .short_help = "deploy various resources in Console",
       .long_help = "deploy various resources in Console"},
      {.path = "undeploy", .use = "undeploy", .short_help = "Undeploy ", .long_help = "Undeploy "},
      {.path = "destroy", .use = "destroy", .short_help = "destroy various resources in Console",
       .long_help = "destroy various resources in Console"},
      {.path = "execute", .use = "execute", .short_help = "execute", .long_help = "execute fleetplans"},
      {.path = "gettargets", .use = "gettargets", .short_help = "gettargets", .long_help = "gettargets fleetplan"},
      {.path = "cancel", .use = "cancel", .short_help = "cancel", .long_help = "cancel fleetplans"},
      {.path = "getjobs", .use = "getjobs", .short_help = "getjobs", .long_help = "getjobs fleetplan"},
      // The whole tree works when typed but stays out of help lists.
      {.path = "deprecated", .use = "deprecated", .short_help = "Deprecated commands",
       .long_help = "Deprecated commands", .hidden = true},
      {.path = "workload", .use = "workload", .aliases = {"w", "work"}, .short_help = "Manage workloads",
       .long_help = "Allows the user to manage various aspects of workloads"},
      {.path = "config", .use = "config", .short_help = "Manage configuration of the CLI utility",
       .long_help = "Manage configuration of the CLI utility"},
      {.path = "kubeconfig", .use = "kubeconfig", .aliases = {"kc"}, .short_help = "Generate kubeconfig",
       .long_help = "Allows the user to generate a kubeconfig"},
      {.path = "debug", .use = "debug", .short_help = "debug cluster conditions",
       .long_help = "debug and view status of cluster conditions in your current project"},
      {.path = "terminate", .use = "terminate", .short_help = "terminate ongoing operations",
       .long_help = "terminate ongoing operations and rollback changes"},
      {.path = "cloudevents", .use = "cloudevents", .short_help = "get cloudevents for EKS cluster, nodegroup and addons",
       .long_help = "get cloudevents for EKS cluster, nodegroup and addons"},
      {.path = "migrate-to-pod-identity", .use = "migrate-to-pod-identity", .aliases = {"migrate-pia"},
       .short_help = "Migrates all IRSA to pod identity associations",
       .long_help = "Migrates all IRSA to pod identity associations",
       .example = "\n  Using command(s):\n    tkctl migrate-to-pod-identity <cluster-name> --remove-oidc-provider=true\n",
       .options = "migratePIOptions", .args = Exactly(1)},
      {.path = "migrate-to-access-entry", .use = "migrate-to-access-entry", .aliases = {"migrate-ae"},
       .short_help = "Migrates existing IAM identities from aws-auth configmap to access entries",
       .long_help = "Migrates existing IAM identities from aws-auth configmap to access entries",
       .example = "\n  Using command(s):\n    tkctl migrate-to-access-entry <cluster-name> --target-authentication-mode <API or "
                  "API_AND_CONFIG_MAP>\n",
       .options = "migrateAEOptions", .args = Exactly(1)},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  return packed;
}

std::vector<RowTable> TreeTables() {
  return {RootRows(),      CreateRows(),    CreateOrgRows(), DeleteRows(), GetRows(),       UpdateRows(),
          SmallVerbRows(), ShareVerbRows(), WorkloadRows(),  ConfigRows(), KubeconfigRows()};
}

namespace {

// The tree of the program's tables with the root's hooks; bound lazily or whole.
BuiltTree BuildRoot(commands::Factory& factory, bool lazy) {
  auto tables = TreeTables();
  auto built = BuildTree(tables, commands::Registry(), factory, lazy);
  if (!built) {
    // The tables are part of the program: a broken one is caught by the tree test.
    std::fprintf(stderr, "command tree: %s\n", built.error().Text().c_str());
    std::abort();
  }
  cli::Command& root = *built->root;
  root.PersistentPostRunE = [&factory](cli::Command&, const cli::Args&) -> utils::Result<void> {
    output::Exit(factory.Logger(), std::cout, std::cerr);
  };
  // A flag that cannot be parsed: the failing command's help, then the error.
  root.FlagErrorFunc = [](cli::Command& cmd, const utils::Error& err) {
    cmd.Help();
    return err;
  };
  root.OnInitialize(InitSettingsFile);
  return std::move(*built);
}

}  // namespace

CommandPtr newRootCmd(commands::Factory& factory) { return std::move(BuildRoot(factory, false).root); }

namespace {

// The process's tree, in storage that is never destroyed: the post-run hook exits from
// inside it, and taking it apart node by node at exit is work nobody sees. Its options
// objects, which may hold files or streams, still end their lives at exit as they would
// with the tree.
class ProcessTree {
 public:
  // Built in the constructor, so that the factory it uses is made first and outlives it.
  ProcessTree() { new (storage_) BuiltTree(BuildRoot(commands::DefaultFactory(), true)); }
  ProcessTree(const ProcessTree&) = delete;
  ProcessTree& operator=(const ProcessTree&) = delete;
  ~ProcessTree() { ReleaseObjects(Get()); }

  BuiltTree& Get() { return *std::launder(reinterpret_cast<BuiltTree*>(storage_)); }

 private:
  alignas(BuiltTree) unsigned char storage_[sizeof(BuiltTree)];
};

}  // namespace

utils::Result<void> Execute(const std::vector<std::string>& args) {
  // Only the commands this run reaches are bound to their options (start-up stays small).
  static ProcessTree process_tree;
  BuiltTree& tree = process_tree.Get();
  BindPath(tree, args);
  return tree.root->Execute(args);
}

}  // namespace tkctl::cmd
