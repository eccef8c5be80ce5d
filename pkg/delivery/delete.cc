#include "pkg/delivery/delete.h"

#include "pkg/config/config.h"
#include "pkg/delivery/kinds.h"
#include "pkg/hub/client/factory/factory.h"

namespace tkctl::delivery {
namespace {

using namespace kinds;  // NOLINT: the kind pickers


template <class Pick>
utils::Result<void> Delete(const cli::Command* cmd, Pick pick, const std::string& name, std::string project) {
  if (project.empty()) project = config::GetConfig().ProjectName;
  auto made = hub::client::factory::GetV3ClientAndContext(cmd);
  if (!made) return std::unexpected(made.error());
  auto& [ctx, client] = *made;
  return pick(*client).Delete(ctx, {.Name = name, .Project = project});
}

}  // namespace

utils::Result<void> BlueprintV3Delete(const cli::Command* cmd, const std::string& name) {
  return Delete(cmd, Blueprints, name, "");
}
utils::Result<void> ContainerRegistryV3Delete(const cli::Command* cmd, const std::string& name) {
  return Delete(cmd, Registries, name, "");
}
utils::Result<void> BlueprintV3DeleteWithName(const cli::Command* cmd, const std::string& name,
                                              const std::string& project) {
  return Delete(cmd, Blueprints, name, project);
}
utils::Result<void> WorkloadV3DeleteWithName(const cli::Command* cmd, const std::string& name,
                                             const std::string& project) {
  return Delete(cmd, Workloads, name, project);
}
utils::Result<void> WorkloadtemplateV3Delete(const cli::Command* cmd, const std::string& name,
                                             const std::string& project) {
  return Delete(cmd, Templates, name, project);
}
utils::Result<void> RepositoryV3Delete(const cli::Command* cmd, const std::string& name, const std::string& project) {
  return Delete(cmd, Repositories, name, project);
}
utils::Result<void> CatalogV3Delete(const cli::Command* cmd, const std::string& name, const std::string& project) {
  return Delete(cmd, Catalogs, name, project);
}

}  // namespace tkctl::delivery
