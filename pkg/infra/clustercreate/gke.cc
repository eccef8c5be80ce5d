#include "pkg/infra/clustercreate/gke.h"

#include <chrono>
#include <functional>
#include <utility>

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/infra/clustercreate/cloud_tool.h"
#include "pkg/infra/clustercreate/gke_delete.h"
#include "pkg/infra/location/location.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::clustercreate {
namespace {

using utils::gofmt::Sprintf;
using namespace std::chrono_literals;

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

// A private file of the configuration directory (made owner-only when missing), under a
// name no file has yet; it is removed when it goes.
utils::Result<utils::PrivateTempFile> ConfigDirFile(const RoadEnv& env, const std::string& name,
                                                    std::string_view data) {
  if (auto made = utils::MakePrivateDirs(env.config_dir); !made) return std::unexpected(made.error());
  return utils::PrivateTempFile::CreateAt(env.config_dir + "/" + name, data);
}

// The credentials of the new cluster, in a private file that is removed when it goes.
utils::Result<utils::PrivateTempFile> getGKEClusterKubeconfig(const RoadEnv& env, const std::string& name,
                                                              const std::string& gcp_project, const std::string& zone,
                                                              const std::string& region) {
  // Created empty before gcloud fills it, so that the name is ours and the file private.
  auto file =
      ConfigDirFile(env, "gke." + NamePart(gcp_project) + "." + NamePart(name) + ".kubeconfig." + UniqueID(*env.clock), "");
  if (!file) return std::unexpected(file.error());
  std::vector<std::string> args{"container", "clusters", "get-credentials", name, "--project", gcp_project};
  if (!zone.empty()) {
    args.insert(args.end(), {"--zone", zone});
  } else if (!region.empty()) {
    args.insert(args.end(), {"--region", region});
  }
  env.logger->Debugf("get kubeconfig for cluster 'gcloud %s'", DebugLine(args));
  env.clock->Sleep(5s);
  auto out = RunTool(*env.env, "gcloud", args, {"KUBECONFIG=" + file->Path()});
  if (!out) return std::unexpected(out.error());
  *env.out << out->output << "\n";
  return file;
}

utils::Result<void> gkeDeploymentManager(const RoadEnv& env, const std::string& name, const std::string& gcp_project,
                                         const std::string& config_file, const std::string& labels) {
  std::vector<std::string> args{"deployment-manager", "deployments", "create", name, "--project", gcp_project};
  if (!config_file.empty()) args.insert(args.end(), {"--config", config_file});
  if (!labels.empty()) args.insert(args.end(), {"--labels", labels});
  env.logger->Debugf("create gke cluster 'gcloud %s'", DebugLine(args));
  auto out = RunTool(*env.env, "gcloud", args);
  if (!out) return std::unexpected(out.error());
  *env.out << out->output << "\n";
  return {};
}

utils::Result<void> gkeDeploymentManagerDeleteCluster(const RoadEnv& env, const std::string& name,
                                                      const std::string& gcp_project) {
  std::vector<std::string> args{"deployment-manager", "deployments", "delete", name, "--project", gcp_project,
                                "--async", "--quiet"};
  env.logger->Debugf("delete cluster 'gcloud %s'", DebugLine(args));
  auto out = RunTool(*env.env, "gcloud", args);
  if (!out) return std::unexpected(out.error());
  return {};
}

// Writes the manifest to a private file and applies it to the cluster; the file goes on
// every way out.
utils::Result<void> bootstrapGKEImportedCluster(const RoadEnv& env, const std::string& manifest,
                                                const std::string& name, const std::string& gcp_project,
                                                const std::string& kubeconfig) {
  auto file = ConfigDirFile(env, "bootstrap.gke." + NamePart(gcp_project) + "." + NamePart(name) + "." + UniqueID(*env.clock) + ".yaml",
                            manifest);
  if (!file) return std::unexpected(file.error());
  *env.out << "bootstrapGKEImportedCluster: " << file->Path() << "\n";
  std::vector<std::string> args{"--kubeconfig", kubeconfig, "apply", "-f", file->Path()};
  env.logger->Debugf("apply bootstrap yaml 'kubectl %s'", DebugLine(args));
  auto out = RunTool(*env.env, "kubectl", args);
  if (!out) return std::unexpected(out.error());
  return {};
}

void AddPlatformRecord(const RoadEnv& env, Cleanup& cleanup, const std::string& name, const std::string& project) {
  cleanup.Add("the platform's cluster record " + name,
              [&env, name, project] { return cluster::DeleteCluster(*env.config, name, project, false, ""); });
}

// From which failed step on the platform's record of the cluster is deleted with the rest.
enum class RecordCleanup {
  kFromDownload,  // the file road: a failed manifest download deletes it too
  kFromApply,     // the command-line road: it is kept when only the download failed
};

// The end of both roads: registration is done; download the manifest and apply it.
utils::Result<void> Bootstrap(const RoadEnv& env, Cleanup& cleanup, const std::string& name,
                              const std::string& gcp_project, const std::string& project,
                              const utils::PrivateTempFile& kubeconfig, RecordCleanup record) {
  if (record == RecordCleanup::kFromDownload) AddPlatformRecord(env, cleanup, name, project);
  env.clock->Sleep(10s);
  auto manifest = cluster::GetBootstrapFile(*env.config, name, project);
  if (!manifest) return std::unexpected(cleanup.Fail(manifest.error()));
  if (record == RecordCleanup::kFromApply) AddPlatformRecord(env, cleanup, name, project);
  *env.out << *manifest << "\n";
  env.clock->Sleep(30s);
  if (auto ok = bootstrapGKEImportedCluster(env, *manifest, name, gcp_project, kubeconfig.Path()); !ok)
    return std::unexpected(cleanup.Fail(ok.error()));
  return {};
}

}  // namespace

std::string flattenKeyValues(const std::map<std::string, std::string>& m, const std::string& separator) {
  std::string out;
  for (const auto& [k, v] : m) out += (out.empty() ? "" : ",") + k + separator + v;
  return out;
}

utils::Result<void> handleGKEClusterCLI(const RoadEnv& env, const GkeFlagsRequest& request) {
  const std::string& name = request.name;
  auto& logger = *env.logger;
  auto& out = *env.out;
  if (request.check_blueprint) {
    if (auto ok = blueprint::CheckForNewCluster(*env.config, request.blueprint, "", request.project, env.logger); !ok)
      return ok;
  }
  if (auto loc = location::GetLocation(*env.config, request.location); !loc) return std::unexpected(loc.error());
  const std::string &region = request.region, &zone = request.zone, &gcp_project = request.gcp_project;
  if (region.empty() && zone.empty()) return utils::Fail("must specify GKE region or zone");

  logger.Debugf("create gke cluster 'gcloud %s'", DebugLine(request.create_args));
  auto created = RunTool(*env.env, "gcloud", request.create_args);
  if (!created) return std::unexpected(created.error());
  out << created->output << "\n";

  Cleanup cleanup(logger);
  cleanup.Add("the GKE cluster " + name, [&env, name, gcp_project, zone, region] {
    return gkeDeleteCluster(*env.logger, *env.env, name, gcp_project, zone, region, true, true);
  });
  auto kubeconfig = getGKEClusterKubeconfig(env, name, gcp_project, zone, region);
  if (!kubeconfig) return std::unexpected(cleanup.Fail(kubeconfig.error()));
  out << created->output << "\n";
  if (auto reg = cluster::NewImportClusterGKE(*env.config, name, request.blueprint, request.location, request.project, "");
      !reg)
    return std::unexpected(cleanup.Fail(reg.error()));
  return Bootstrap(env, cleanup, name, gcp_project, request.project, *kubeconfig, RecordCleanup::kFromApply);
}

utils::Result<void> gkeClusterConfigFile(const RoadEnv& env, const std::string& default_project,
                                         const std::string& path) {
  auto& logger = *env.logger;
  auto bytes = documents::ReadYAMLFileContents(logger, path);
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
  auto project = DocumentProject(*env.config, default_project, doc->metadata.project);
  if (!project) return std::unexpected(project.error());
  if (auto ok = blueprint::CheckForNewCluster(*env.config, blueprint, "", *project, env.logger); !ok) return ok;
  if (spec.location.empty()) return utils::Fail("location/region is required");
  if (auto loc = location::GetLocation(*env.config, spec.location); !loc) return std::unexpected(loc.error());

  const std::string& name = doc->metadata.name;
  if (auto ok = gkeDeploymentManager(env, name, spec.gkeproject, spec.gkeconfigfile, labels); !ok) return ok;
  Cleanup cleanup(logger);
  cleanup.Add("the deployment " + name, [&env, name, gcp = spec.gkeproject] {
    return gkeDeploymentManagerDeleteCluster(env, name, gcp);
  });
  auto kubeconfig = getGKEClusterKubeconfig(env, name, spec.gkeproject, spec.gkezone, spec.gkeregion);
  if (!kubeconfig) return std::unexpected(cleanup.Fail(kubeconfig.error()));
  if (auto reg = cluster::NewImportClusterGKE(*env.config, name, blueprint, spec.location, *project,
                                              spec.blueprintversion);
      !reg)
    return std::unexpected(cleanup.Fail(reg.error()));
  return Bootstrap(env, cleanup, name, spec.gkeproject, *project, *kubeconfig, RecordCleanup::kFromDownload);
}

}  // namespace tkctl::clustercreate
