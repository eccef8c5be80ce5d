// The registration row of the settings storage package.
#include "pkg/hub/conversion/types/hub/settings/settings.h"
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "pkg/hub/conversion/types/storage/settings/settings.h"

namespace tkctl::hub::storage::settings {

utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::settings
