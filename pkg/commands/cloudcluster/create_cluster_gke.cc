#include "pkg/commands/cloudcluster/create_cluster_gke.h"

#include <chrono>
#include <functional>
#include <optional>

#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/commands/project_flag.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/commands/cloud_tool.h"
#include "pkg/commands/cloudcluster/file_road.h"
#include "pkg/commands/gke_delete.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/documents.h"
#include "pkg/infra/location/location.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands::cloudcluster {
namespace {

using utils::gofmt::Sprintf;
using namespace std::chrono_literals;

// The flags passed through to gcloud's cluster create call, in the order they are added.
struct PassThrough {
  const char* name;
  const char* shorthand;
  bool is_switch;
  const char* def;
  const char* usage;
};
constexpr PassThrough kPassThrough[] = {
    {"cluster-version", "", false, "", "Version of Kubernetes to use for creating the cluster"},
    {"network", "", false, "", "The Compute Engine Network that the cluster will connect to."},
    {"subnetwork", "", false, "", "The Compute Engine Sub Network that the cluster will connect to."},
    {"service-account", "", false, "", "The Google Cloud Platform Service Account to be used by the node VMs."},
    {"enable-binauthz", "", true, "", "Enable Binary Authorization for this cluster."},
    {"disk-size", "", false, "100GB", "Size for node VM boot disks."},
    {"disk-type", "", false, "pd-standard", "Type of the node VM boot disk."},
    {"reservation", "", false, "", "The name of the reservation, required when --reservation-affinity=specific."},
    {"reservation-affinity", "", false, "",
     "The type of the reservation for the default initial node pool. Must be one of: any, none, specific"},
    {"enable-autoscaling", "", true, "", "Enables autoscaling for a node pool."},
    {"max-nodes", "", false, "", "Maximum number of nodes in the node pool."},
    {"min-nodes", "", false, "", "Minimum number of nodes in the node pool."},
    {"enable-network-policy", "", true, "", "Enable network policy enforcement for this cluster."},
    {"image-type", "", false, "", "The image type to use for the cluster."},
    {"machine-type", "", false, "e2-medium", "The type of machine to use for nodes."},
    {"max-nodes-per-pool", "", false, "", "The maximum number of nodes to allocate per default initial node pool."},
    {"max-pods-per-node", "", false, "", "The max number of pods per node for this node pool."},
    {"metadata", "", false, "",
     "Compute Engine metadata to be made available to the guest operating system running on nodes within the node "
     "pool."},
    {"metadata-from-file", "", false, "",
     "Same as --metadata except that the value for the entry will be read from a local file."},
    {"node-labels", "", false, "", "Applies the given kubernetes labels on all nodes in the new node pool."},
    {"node-taints", "", false, "",
     "Applies the given kubernetes taints on all nodes in default node pool(s) in new cluster, which can be used with "
     "tolerations for pod scheduling."},
    {"node-locations", "", false, "", "The set of zones in which the specified node footprint should be replicated."},
    {"node-version", "", false, "", "The Kubernetes version to use for nodes. Defaults to server-specified."},
    {"num-nodes", "", false, "3", "The number of nodes to be created in each of the cluster's zones."},
    {"enable-basic-auth", "", true, "", "Enable basic (username/password) auth for the cluster."},
    // gcloud takes the password only on its command line, where other local users can read
    // it while gcloud runs; the help says so, and debug lines blank it.
    {"password", "", false, "",
     "The password to use for cluster auth. Defaults to a server-specified randomly-generated string. It is passed "
     "to gcloud on its command line, where other local users may see it while gcloud runs."},
    {"username", "", false, "", "The user name to use for basic auth for the cluster."},
    {"region", "", false, "", "Compute region (e.g. us-central1) for the cluster."},
    {"zone", "z", false, "", "Compute zone (e.g. us-central1-a) for the cluster. "},
    {"enable-master-authorized-networks", "", true, "",
     "Allow only specified set of CIDR blocks to connect to Kubernetes master through HTTPS"},
    {"enable-ip-alias", "", true, "",
     "Enable use of alias IPs for Pod IPs. This will require at least two secondary ranges in the subnetwork, one for "
     "the pod IPs and another to reserve space for the services range."},
    {"enable-private-nodes", "", true, "", "indicates that the cluster's nodes do not have external IP addresses."},
    {"enable-private-endpoint", "", true, "",
     "indicates that the cluster is managed using the private IP address of the control plane API endpoint."},
    {"master-authorized-networks", "", false, "",
     "The list of CIDR blocks (up to 50) that are allowed to connect to Kubernetes master through HTTPS. Specified in "
     "CIDR notation (e.g. 1.2.3.4/30). Can not be specified unless --enable-master-authorized-networks is also "
     "specified."},
    {"master-ipv4-cidr", "", false, "", "Specifies an internal IP address range for the control plane"},
};

std::string Flag(cli::Command& cmd, const char* name) { return cmd.Flags().GetString(name).value_or(""); }

// The arguments for debug lines, the value after --password blanked.
std::string DebugLine(const std::vector<std::string>& args) { return DebugArgs(args, {"--password"}, "<redacted>"); }

// What a failed run made so far and is to be removed: each action runs whatever the others
// did; an action that fails is logged and named in the error, so the user knows what is
// left to remove by hand.
class Cleanup {
 public:
  explicit Cleanup(log::Logger& logger) : logger_(logger) {}
  void Add(std::string what, std::function<utils::Result<void>()> action) {
    actions_.push_back({std::move(what), std::move(action)});
  }
  utils::Error Fail(const utils::Error& err) {
    std::string text = err.Text();
    for (auto& [what, action] : actions_) {
      auto r = action();
      if (r) continue;
      logger_.Debugf("failed to clean cluster %s", r.error().Text());
      text += Sprintf("\nfailed to clean up: %s is left and must be removed by hand: %s", what, r.error().Text());
    }
    return utils::Error(text);
  }

 private:
  log::Logger& logger_;
  std::vector<std::pair<std::string, std::function<utils::Result<void>()>>> actions_;
};

// The credentials of the new cluster, in a private file that is removed when it goes.
utils::Result<utils::PrivateTempFile> getGKEClusterKubeconfig(Factory& factory, const std::string& name,
                                                              const std::string& gcp_project, const std::string& zone,
                                                              const std::string& region) {
  auto file = utils::PrivateTempFile::Create("gke." + NamePart(gcp_project) + "." + NamePart(name) + ".kubeconfig", "");
  if (!file) return std::unexpected(file.error());
  std::vector<std::string> args{"container", "clusters", "get-credentials", name, "--project", gcp_project};
  if (!zone.empty()) {
    args.insert(args.end(), {"--zone", zone});
  } else if (!region.empty()) {
    args.insert(args.end(), {"--region", region});
  }
  factory.Logger().Debugf("get kubeconfig for cluster 'gcloud %s'", DebugLine(args));
  factory.Clock().Sleep(5s);
  auto out = RunTool("gcloud", args, {"KUBECONFIG=" + file->Path()});
  if (!out) return std::unexpected(out.error());
  factory.Streams().out << out->output << "\n";
  return file;
}

utils::Result<void> gkeDeploymentManager(Factory& factory, const std::string& name, const std::string& gcp_project,
                                         const std::string& config_file, const std::string& labels) {
  std::vector<std::string> args{"deployment-manager", "deployments", "create", name, "--project", gcp_project};
  if (!config_file.empty()) args.insert(args.end(), {"--config", config_file});
  if (!labels.empty()) args.insert(args.end(), {"--labels", labels});
  factory.Logger().Debugf("create gke cluster 'gcloud %s'", DebugLine(args));
  auto out = RunTool("gcloud", args);
  if (!out) return std::unexpected(out.error());
  factory.Streams().out << out->output << "\n";
  return {};
}

utils::Result<void> gkeDeploymentManagerDeleteCluster(Factory& factory, const std::string& name,
                                                      const std::string& gcp_project) {
  std::vector<std::string> args{"deployment-manager", "deployments", "delete", name, "--project", gcp_project,
                                "--async", "--quiet"};
  factory.Logger().Debugf("delete cluster 'gcloud %s'", DebugLine(args));
  auto out = RunTool("gcloud", args);
  if (!out) return std::unexpected(out.error());
  return {};
}

// Writes the manifest to a private file and applies it to the cluster; the file goes on
// every way out.
utils::Result<void> bootstrapGKEImportedCluster(Factory& factory, const std::string& manifest, const std::string& name,
                                                const std::string& gcp_project, const std::string& kubeconfig) {
  auto file = utils::PrivateTempFile::Create("bootstrap.gke." + NamePart(gcp_project) + "." + NamePart(name), manifest);
  if (!file) return std::unexpected(file.error());
  factory.Streams().out << "bootstrapGKEImportedCluster: " << file->Path() << "\n";
  std::vector<std::string> args{"--kubeconfig", kubeconfig, "apply", "-f", file->Path()};
  factory.Logger().Debugf("apply bootstrap yaml 'kubectl %s'", DebugLine(args));
  auto out = RunTool("kubectl", args);
  if (!out) return std::unexpected(out.error());
  return {};
}

void AddPlatformRecord(Factory& factory, Cleanup& cleanup, const std::string& name, const std::string& project) {
  cleanup.Add("the platform's cluster record " + name,
              [&factory, name, project] { return cluster::DeleteCluster(factory.Config(), name, project, false, ""); });
}

// From which failed step on the platform's record of the cluster is deleted with the rest.
enum class RecordCleanup {
  kFromDownload,  // the file road: a failed manifest download deletes it too
  kFromApply,     // the command-line road: it is kept when only the download failed
};

// Steps 11 to 16 of both roads: registration is done; download the manifest and apply it.
utils::Result<void> Bootstrap(Factory& factory, Cleanup& cleanup, const std::string& name,
                              const std::string& gcp_project, const std::string& project,
                              const utils::PrivateTempFile& kubeconfig, RecordCleanup record) {
  if (record == RecordCleanup::kFromDownload) AddPlatformRecord(factory, cleanup, name, project);
  factory.Clock().Sleep(10s);
  auto manifest = cluster::GetBootstrapFile(factory.Config(), name, project);
  if (!manifest) return std::unexpected(cleanup.Fail(manifest.error()));
  if (record == RecordCleanup::kFromApply) AddPlatformRecord(factory, cleanup, name, project);
  factory.Streams().out << *manifest << "\n";
  factory.Clock().Sleep(30s);
  if (auto ok = bootstrapGKEImportedCluster(factory, *manifest, name, gcp_project, kubeconfig.Path()); !ok)
    return std::unexpected(cleanup.Fail(ok.error()));
  return {};
}

}  // namespace

std::string flattenKeyValues(const std::map<std::string, std::string>& m, const std::string& separator) {
  std::string out;
  for (const auto& [k, v] : m) out += (out.empty() ? "" : ",") + k + separator + v;
  return out;
}

std::vector<std::string> prepareGKECreateArgs(cli::Command& cmd, const std::string& name,
                                              const std::string& gcp_project) {
  std::vector<std::string> args{"container", "clusters", "create", name, "--project", gcp_project};
  for (const auto& f : kPassThrough) {
    std::string option = std::string("--") + f.name;
    if (f.is_switch) {
      if (cmd.Flags().GetBool(f.name).value_or(false)) args.push_back(option);
      continue;
    }
    std::string value = Flag(cmd, f.name);
    if (value.find_first_not_of(" \t\r\n\v\f") == std::string::npos) continue;
    args.push_back(option);
    args.push_back(value);
  }
  return args;
}

void CreateClusterGKEOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.PersistentFlags();
  f.String("blueprint", "b", "default",
           "Blueprint to apply. Will cause the command to error out if the blueprint doesn't exist. Defaults to "
           "'default' blueprint.");
  f.String("location", "l", "", "Location to set. Will cause the command to error out if the location doesn't exist");
  f.String("gkeproject", "", "", "GKE Project Name");
  for (const auto& p : kPassThrough) {
    if (p.is_switch) {
      f.Bool(p.name, p.shorthand, false, p.usage);
    } else {
      f.String(p.name, p.shorthand, p.def, p.usage);
    }
  }
}

utils::Result<void> CreateClusterGKEOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  if (ConfigFile(cmd).given) return NoWordBesideFile(cmd, args);
  if (auto ok = cli::ExactArgs(1)(cmd, args); !ok) return ok;
  for (const char* required : {"gkeproject", "zone", "location"}) {
    if (auto ok = cmd.MarkFlagRequired(required); !ok) return ok;
  }
  return {};
}

utils::Result<void> CreateClusterGKEOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  if (ConfigFile(cmd).given) return gkeClusterConfigFile(cmd, factory_);
  return handleGKEClusterCLI(cmd, factory_, args);
}

utils::Result<void> handleGKEClusterCLI(cli::Command& cmd, Factory& factory, const std::vector<std::string>& args) {
  const std::string& name = args.at(0);
  auto& logger = factory.Logger();
  auto& out = factory.Streams().out;
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  std::string blueprint = Flag(cmd, "blueprint");
  if (cmd.Flags().Changed("blueprint")) {
    if (auto ok = CheckBlueprint(factory, blueprint, "", *project); !ok) return ok;
  }
  std::string location = Flag(cmd, "location");
  if (auto loc = location::GetLocation(factory.Config(), location); !loc) return std::unexpected(loc.error());
  std::string region = Flag(cmd, "region"), zone = Flag(cmd, "zone"), gcp_project = Flag(cmd, "gkeproject");
  if (region.empty() && zone.empty()) return utils::Fail("must specify GKE region or zone");

  auto create = prepareGKECreateArgs(cmd, name, gcp_project);
  logger.Debugf("create gke cluster 'gcloud %s'", DebugLine(create));
  auto created = RunTool("gcloud", create);
  if (!created) return std::unexpected(created.error());
  out << created->output << "\n";

  Cleanup cleanup(logger);
  cleanup.Add("the GKE cluster " + name, [&factory, name, gcp_project, zone, region] {
    return gkeDeleteCluster(factory.Logger(), name, gcp_project, zone, region, true, true);
  });
  auto kubeconfig = getGKEClusterKubeconfig(factory, name, gcp_project, zone, region);
  if (!kubeconfig) return std::unexpected(cleanup.Fail(kubeconfig.error()));
  out << created->output << "\n";
  if (auto reg = cluster::NewImportClusterGKE(factory.Config(), name, blueprint, location, *project, ""); !reg)
    return std::unexpected(cleanup.Fail(reg.error()));
  return Bootstrap(factory, cleanup, name, gcp_project, *project, *kubeconfig, RecordCleanup::kFromApply);
}

utils::Result<void> gkeClusterConfigFile(cli::Command& cmd, Factory& factory) {
  auto& logger = factory.Logger();
  auto default_project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!default_project) return std::unexpected(default_project.error());
  const std::string path = ConfigFile(cmd).path;
  auto bytes = documents::ReadYAMLFileContents(factory.Logger(), path);
  if (!bytes) return std::unexpected(bytes.error());
  logger.Debugf("%s", ClusterFileDebugLine(path, bytes->size()));
  auto doc = documents::DecodeClusterYamlConfig(*bytes);
  if (!doc) return std::unexpected(doc.error());
  std::string labels = flattenKeyValues(doc->metadata.labels, "=");
  logger.Debugf("Unmarshalled struct: %s", documents::Describe(*doc));
  const auto& spec = doc->spec;
  if (doc->kind != "Cluster")
    return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", doc->kind));
  if (spec.type != "gke") return utils::Fail(Sprintf("cluster types is not gke, type is %s", spec.type));
  if (spec.gkeproject.empty()) return utils::Fail("google cloud project is not set");
  if (spec.gkeconfigfile.empty()) return utils::Fail("gkeconfigfile is required for cluster type 'gke'");
  if (spec.gkeregion.empty() && spec.gkezone.empty()) return utils::Fail("gkezone is required for cluster type 'gke'");
  std::string blueprint = spec.blueprint.empty() ? "default" : spec.blueprint;
  std::string project = *default_project;
  if (!doc->metadata.project.empty()) {
    auto named = config::GetProjectIdByNameInConfig(factory.Config(), doc->metadata.project);
    if (!named) return std::unexpected(named.error());
    project = *named;
  }
  if (auto ok = CheckBlueprint(factory, blueprint, "", project); !ok) return ok;
  if (spec.location.empty()) return utils::Fail("location/region is required");
  if (auto loc = location::GetLocation(factory.Config(), spec.location); !loc) return std::unexpected(loc.error());

  const std::string& name = doc->metadata.name;
  if (auto ok = gkeDeploymentManager(factory, name, spec.gkeproject, spec.gkeconfigfile, labels); !ok) return ok;
  Cleanup cleanup(logger);
  cleanup.Add("the deployment " + name, [&factory, name, gcp = spec.gkeproject] {
    return gkeDeploymentManagerDeleteCluster(factory, name, gcp);
  });
  auto kubeconfig = getGKEClusterKubeconfig(factory, name, spec.gkeproject, spec.gkezone, spec.gkeregion);
  if (!kubeconfig) return std::unexpected(cleanup.Fail(kubeconfig.error()));
  if (auto reg = cluster::NewImportClusterGKE(factory.Config(), name, blueprint, spec.location, project,
                                              spec.blueprintversion);
      !reg)
    return std::unexpected(cleanup.Fail(reg.error()));
  return Bootstrap(factory, cleanup, name, spec.gkeproject, project, *kubeconfig, RecordCleanup::kFromDownload);
}

TKCTL_REGISTER_OPTIONS(CreateClusterGKEOptions);

}  // namespace tkctl::commands::cloudcluster
