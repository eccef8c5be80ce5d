#include "pkg/apps/delivery/apply.h"

#include "pkg/apps/delivery/get_list.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/road.h"

namespace tkctl::delivery {
namespace {

namespace road = hub::client::road;

// The file when the path is not empty; otherwise the record named by the first argument,
// fetched in the configured project and applied unchanged.
utils::Result<void> FileOrAgain(const road::KindRoad& kind, const context::Call& run,
                                const std::vector<std::string>& args, const std::string& path) {
  if (!path.empty()) return road::ApplyFile(run, kind, path);
  const std::string name = args.empty() ? "" : args[0];
  if (name.empty()) return {};
  const auto conn = hub::client::factory::RunConnection(run);
  auto got = road::Read(conn, kind, name, "", false);
  if (!got) return std::unexpected(got.error());
  return road::Apply(conn, &kind, **got, run.Out);
}

}  // namespace

utils::Result<void> AddonV3Apply(const context::Call& run, const std::vector<std::string>& args, const std::string& path) {
  return FileOrAgain(kAddonRoad, run, args, path);
}
utils::Result<void> BlueprintV3Apply(const context::Call& run, const std::vector<std::string>& args,
                                     const std::string& path) {
  return FileOrAgain(kBlueprintRoad, run, args, path);
}
utils::Result<void> WorkloadtemplateV3Apply(const context::Call& run, const std::string& path) {
  return road::ApplyFile(run, kWorkloadTemplateRoad, path);
}
utils::Result<void> CatalogV3Apply(const context::Call& run, const std::string& path) {
  return road::ApplyFile(run, kCatalogRoad, path, true);
}
utils::Result<void> RepositoryV3Apply(const context::Call& run, const std::string& path) {
  return road::ApplyFile(run, kRepositoryRoad, path);
}
utils::Result<void> ContainerRegistryV3Apply(const context::Call& run, const std::string& path) {
  return road::ApplyFile(run, kContainerRegistryRoad, path);
}
utils::Result<void> ClusterOverrideV3Apply(const context::Call& run, const std::string& path) {
  return road::ApplyFile(run, kClusterOverrideRoad, path, true);
}

utils::Result<void> ApplyClusterOverrideV3(const context::Call& run, const hub::Hub& object) {
  return road::Apply(hub::client::factory::RunConnection(run, false, false), &kClusterOverrideRoad, object, run.Out);
}

}  // namespace tkctl::delivery
