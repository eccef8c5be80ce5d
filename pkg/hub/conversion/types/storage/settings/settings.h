// The settings storage package: the convertor of the project's alert configuration, registered
// by AddToScheme right after the settings hub kinds.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::settings {

// Registers the alert configuration's convertor with the scheme (the settings hub kinds must be
// registered before).
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::settings
