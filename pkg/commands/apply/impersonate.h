// `apply --as-user`: the run acts as another user of the organisation. Organisation
// administrators are refused; otherwise the user's API key and secret are fetched and put
// in place of the configured ones for every request the run sends from then on. The
// secret stays in memory: it is never printed, logged or written to a file.
#pragma once

#include <string>

#include "pkg/commands/factory.h"
#include "utils/error.h"

namespace tkctl::commands::apply {

// Refuses an organisation administrator ("--as-user cannot have ORGADMIN role"), else
// stores the user's key and secret as the configuration's impersonation.
utils::Result<void> ImpersonateUser(Factory& factory, const std::string& name);

}  // namespace tkctl::commands::apply
