// The system storage package: the convertors of the kinds of system.plexora/v3 and their
// registration (AddToScheme, run by the schemes right after the group's hub kinds).
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::system {

// Registers the convertor of every converted system kind with the scheme, in the kinds' order.
// The system hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::system
