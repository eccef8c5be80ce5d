// Organization <-> the stored ostrel Organization: the spec goes to the hub only (with the EKS
// region of the settings), the name, id and description both ways.
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

Result<void> organizationConvertor::To(systempb::Organization& hub, ostrel::Organization& stored) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  const auto& s = stored.spec;
  toHubIdentity(stored.metadata, md);
  spec.billingAddress = s.billingAddress;
  spec.active = s.active;
  spec.approved = s.approved;
  spec.type = s.type;
  spec.addressLine1 = s.addressLine1;
  spec.addressLine2 = s.addressLine2;
  spec.city = s.city;
  spec.country = s.country;
  spec.phone = s.phone;
  spec.state = s.state;
  spec.zipcode = s.zipcode;
  spec.isPrivate = s.isPrivate;
  spec.isTotpEnabled = s.isTotpEnabled;
  spec.areClustersShared = s.areClustersShared;
  auto& settings = spec.settings.emplace() = systempb::Settings();
  if (s.settings && s.settings->clusterSettings && s.settings->clusterSettings->eksClusterSettings &&
      !s.settings->clusterSettings->eksClusterSettings->region.empty()) {
    settings.clusterSettings.emplace().eksClusterSettings.emplace().region =
        s.settings->clusterSettings->eksClusterSettings->region;
  }
  spec.protectedResources = s.protectedResources;
  return {};
}

Result<void> organizationConvertor::From(const systempb::Organization& hub, ostrel::Organization& stored) {
  toSpokeIdentity(*hub.metadata, stored.metadata);
  return {};
}

}  // namespace tkctl::hub::storage::system
