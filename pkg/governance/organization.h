// The organisation of the API key, which the organisation-wide REST paths name.
#pragma once

#include <string>

#include "pkg/services/authprofile/profile.h"
#include "utils/error.h"

namespace tkctl::governance {

// The id of the first organisation the listing gives the key; empty when it lists none.
// "there was an error while Getting the OrganizationId: %v" when the listing fails.
utils::Result<std::string> GetOrganizationId(const authprofile::Profile& rest);
// The same for a path that names the organisation: an empty id names none, and fails with
// kNoOrganization before anything is sent.
utils::Result<std::string> GetOrganizationIdForPath(const authprofile::Profile& rest);
inline constexpr const char* kNoOrganization =
    "there was an error while Getting the OrganizationId: no organization found for the API key";

}  // namespace tkctl::governance
