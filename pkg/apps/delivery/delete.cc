#include "pkg/apps/delivery/delete.h"

#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/kinds.h"
#include "pkg/hub/client/factory/factory.h"

namespace tkctl::delivery {
namespace {

using namespace kinds;  // NOLINT: the kind pickers


template <class Pick>
utils::Result<void> Delete(const context::Call& run, Pick pick, const std::string& name, std::string project) {
  if (project.empty()) project = run.Config.ProjectName;
  auto made = hub::client::factory::Connect(hub::client::factory::RunConnection(run));
  if (!made) return std::unexpected(made.error());
  auto& ctx = made->context;
  auto& client = made->client;
  return pick(*client).Delete(ctx, {.Name = name, .Project = project});
}

}  // namespace

utils::Result<void> BlueprintV3Delete(const context::Call& run, const std::string& name) {
  return Delete(run, Blueprints, name, "");
}
utils::Result<void> ContainerRegistryV3Delete(const context::Call& run, const std::string& name) {
  return Delete(run, Registries, name, "");
}
utils::Result<void> BlueprintV3DeleteWithName(const context::Call& run, const std::string& name,
                                              const std::string& project) {
  return Delete(run, Blueprints, name, project);
}
utils::Result<void> WorkloadV3DeleteWithName(const context::Call& run, const std::string& name,
                                             const std::string& project) {
  return Delete(run, Workloads, name, project);
}
utils::Result<void> WorkloadtemplateV3Delete(const context::Call& run, const std::string& name,
                                             const std::string& project) {
  return Delete(run, Templates, name, project);
}
utils::Result<void> RepositoryV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  return Delete(run, Repositories, name, project);
}
utils::Result<void> CatalogV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  return Delete(run, Catalogs, name, project);
}

}  // namespace tkctl::delivery
