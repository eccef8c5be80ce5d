// Organization <-> the stored ostrel Organization: the spec goes to the hub only (with the EKS
// region of the settings), the name, id and description both ways.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

Result<void> organizationConvertor::To(systempb::Organization& hub, ostrel::Organization& stored) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  const auto& s = stored.spec;
  toHubIdentity(stored.metadata, md);
  // The settings carry only the EKS region, set below.
  CopySameNamed(s, spec, {"settings"});
  auto& settings = spec.settings.emplace() = systempb::Settings();
  if (s.settings && s.settings->clusterSettings && s.settings->clusterSettings->eksClusterSettings &&
      !s.settings->clusterSettings->eksClusterSettings->region.empty()) {
    settings.clusterSettings.emplace().eksClusterSettings.emplace().region =
        s.settings->clusterSettings->eksClusterSettings->region;
  }
  return {};
}

Result<void> organizationConvertor::From(const systempb::Organization& hub, ostrel::Organization& stored) {
  toSpokeIdentity(*hub.metadata, stored.metadata);
  return {};
}

}  // namespace tkctl::hub::storage::system
