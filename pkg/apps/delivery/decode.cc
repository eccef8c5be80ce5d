#include "pkg/apps/delivery/decode.h"

#include "pkg/apps/delivery/get_list.h"

namespace tkctl::delivery {

// Each kind decodes by its row, so that a file applied through the row and a document
// decoded here read alike.
const hub::client::road::DecodeSpec& kAddon = kAddonRoad.decode;
const hub::client::road::DecodeSpec& kBlueprint = kBlueprintRoad.decode;
const hub::client::road::DecodeSpec& kNamespace = kNamespaceRoad.decode;
const hub::client::road::DecodeSpec& kWorkload = kWorkloadRoad.decode;
const hub::client::road::DecodeSpec& kWorkloadTemplate = kWorkloadTemplateRoad.decode;
const hub::client::road::DecodeSpec& kCatalog = kCatalogRoad.decode;
const hub::client::road::DecodeSpec& kRepository = kRepositoryRoad.decode;
const hub::client::road::DecodeSpec& kContainerRegistry = kContainerRegistryRoad.decode;
const hub::client::road::DecodeSpec& kClusterOverride = kClusterOverrideRoad.decode;

}  // namespace tkctl::delivery
