// `apply --as-user`: the run acts as another user of the organisation. Organisation
// administrators are refused; otherwise the user's API key and secret are fetched and put
// in place of the configured ones for every request the run sends from then on. The
// secret stays in memory: it is never printed, logged or written to a file.
#pragma once

#include <string>
#include <utility>

#include "pkg/commands/factory.h"
#include "utils/error.h"

namespace tkctl::authprofile {
class Profile;
}

namespace tkctl::commands::apply {

// The id of the user with exactly this user name.
utils::Result<std::string> GetUserIDByName(const authprofile::Profile& rest, const std::string& name);
// Whether one of the user's roles is ADMIN with scope ORGANIZATION.
utils::Result<bool> IsOrgAdmin(const authprofile::Profile& rest, const std::string& name);
// The user's first API key and its secret.
utils::Result<std::pair<std::string, std::string>> GetUserAPIKey(const authprofile::Profile& rest,
                                                                 const std::string& name);

// Refuses an organisation administrator ("--as-user cannot have ORGADMIN role"), else
// stores the user's key and secret as the configuration's impersonation.
utils::Result<void> ImpersonateUser(Factory& factory, const std::string& name);

}  // namespace tkctl::commands::apply
