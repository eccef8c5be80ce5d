// AddonOverride <-> the stored ClusterOverride of an add-on (ClusterOverrideTypeAddon) or of an
// add-on setting (ClusterOverrideTypeAddonSetting).
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/overrides.h"

namespace tkctl::hub::storage::infra {
namespace {

// Both directions match the type against these two pairs. A stored type or a hub resource type
// outside them ends the conversion with "Invalid Override Type", so ClusterOverrideTypeWorkload or
// an empty hub type is refused.
constexpr OverrideTypes kAddonTypes{config::ClusterOverrideType::ClusterOverrideTypeAddon,        "Addon",
                                    config::ClusterOverrideType::ClusterOverrideTypeAddonSetting, "AddonSetting",
                                    "Invalid Override Type",                                      "Invalid Override Type"};

}  // namespace

Result<void> addonOverrideConvertor::To(infrapb::AddonOverride& hub, StorageAddonOverride& w) {
  // The logger goes in on this direction alone, since the repository step of the reading writes an
  // info line.
  return OverrideToHub(*w.Object, *hub.metadata.get(), *hub.spec.get(), kAddonTypes, Log());
}

Result<void> addonOverrideConvertor::From(const infrapb::AddonOverride& hub, StorageAddonOverride& w) {
  return OverrideFromHub(*hub.metadata, *hub.spec, *w.Object, kAddonTypes);
}

}  // namespace tkctl::hub::storage::infra
