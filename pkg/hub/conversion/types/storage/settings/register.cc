// The registration row of the settings storage package.
#include "pkg/hub/conversion/types/hub/settings/settings.h"
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "pkg/hub/conversion/types/storage/settings/settings.h"

namespace tkctl::hub::storage::settings {
namespace {

utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<::tkctl::hub::settings::AlertConfiguration>(), {SpokeRow<alertConfigConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::settings
