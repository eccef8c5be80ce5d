// The rows of the delivery kinds on the typed get and list road (hub::client::road::Get, List,
// ListAll): how each kind's client reads it, its own texts and its table.
#pragma once

#include "pkg/hub/client/road/road.h"

namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::delivery {

// The delivery kinds. The blueprint, workload template and namespace reads replace a failure
// with their own texts ("failed to get blueprint: %s", ...); catalog, repository and registry
// lists always print a table; catalogs and registries print a record whole with the plain
// JSON/YAML writer.
extern const hub::client::road::KindRoad kAddonRoad, kBlueprintRoad, kNamespaceRoad, kWorkloadRoad,
    kWorkloadTemplateRoad, kCatalogRoad, kRepositoryRoad, kContainerRegistryRoad;
// The override kinds read by name: a workload override, else an add-on override, else a
// cluster-quota override, the first found printed (when none is, the quota override's error);
// its reads carry no debug value and print the record as the codec writes it.
extern const hub::client::road::KindRoad kClusterOverrideRoad;
// The registration of these rows (road/rows.h) but the add-on's, the namespace's and the
// workload's, which their families register with their deletes; the program's list of
// registrations names it.
extern const hub::client::road::RowRegistration kDeliveryRows;

}  // namespace tkctl::delivery
