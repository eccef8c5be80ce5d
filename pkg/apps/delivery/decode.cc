#include "pkg/apps/delivery/decode.h"

#include "pkg/apps/delivery/get_list.h"

namespace tkctl::delivery {

// Each kind decodes by its row, so that a file applied through the row and a document
// decoded here read alike.
const hub::client::road::KindRoad& kAddon = kAddonRoad;
const hub::client::road::KindRoad& kBlueprint = kBlueprintRoad;
const hub::client::road::KindRoad& kNamespace = kNamespaceRoad;
const hub::client::road::KindRoad& kWorkload = kWorkloadRoad;
const hub::client::road::KindRoad& kWorkloadTemplate = kWorkloadTemplateRoad;
const hub::client::road::KindRoad& kCatalog = kCatalogRoad;
const hub::client::road::KindRoad& kRepository = kRepositoryRoad;
const hub::client::road::KindRoad& kContainerRegistry = kContainerRegistryRoad;
const hub::client::road::KindRoad& kClusterOverride = kClusterOverrideRoad;

}  // namespace tkctl::delivery
