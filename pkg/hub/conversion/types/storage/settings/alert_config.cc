/*
 * Binds the project kind to the shared alert conversion templates, handing them the metadata, spec
 * and stored record.
 */
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"

namespace tkctl::hub::storage::settings {

Result<void> alertConfigConvertor::To(settingspb::AlertConfiguration& hub, StorageAlertConfig& w) {
  AlertConfigToHub<settingspb::AlertsConfig>(*w.Object, *hub.metadata.get(), *hub.spec.get());
  return {};
}

Result<void> alertConfigConvertor::From(const settingspb::AlertConfiguration& hub, StorageAlertConfig& w) {
  // Absent hub alerts give an error before the stored record is touched.
  return AlertConfigFromHub(*hub.metadata, *hub.spec, *w.Object);
}

}  // namespace tkctl::hub::storage::settings
