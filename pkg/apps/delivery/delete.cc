#include "pkg/apps/delivery/delete.h"

#include "pkg/apps/delivery/get_list.h"

namespace tkctl::delivery {

utils::Result<void> BlueprintV3Delete(const context::Call& run, const std::string& name) {
  return hub::client::road::Delete(run, kBlueprintRoad, name, "");
}
utils::Result<void> ContainerRegistryV3Delete(const context::Call& run, const std::string& name) {
  return hub::client::road::Delete(run, kContainerRegistryRoad, name, "");
}
utils::Result<void> WorkloadtemplateV3Delete(const context::Call& run, const std::string& name,
                                             const std::string& project) {
  return hub::client::road::Delete(run, kWorkloadTemplateRoad, name, project);
}
utils::Result<void> RepositoryV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  return hub::client::road::Delete(run, kRepositoryRoad, name, project);
}
utils::Result<void> CatalogV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  return hub::client::road::Delete(run, kCatalogRoad, name, project);
}

}  // namespace tkctl::delivery
