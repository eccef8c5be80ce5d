#include "pkg/hub/conversion/types/storage/system/organization_alert_config.h"

namespace tkctl::hub::storage::system {

Result<void> organizationAlertConfigConvertor::To(systempb::OrganizationAlertConfiguration& hub,
                                                  StorageOrganizationAlertConfig& w) {
  settings::AlertConfigToHub<systempb::AlertsConfig>(*w.Object, *hub.metadata.get(), *hub.spec.get());
  return {};
}

Result<void> organizationAlertConfigConvertor::From(const systempb::OrganizationAlertConfiguration& hub,
                                                    StorageOrganizationAlertConfig& w) {
  return settings::AlertConfigFromHub(*hub.metadata, *hub.spec, *w.Object);
}

}  // namespace tkctl::hub::storage::system
