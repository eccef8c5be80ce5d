// The organisation of the API key, which the organisation-wide REST paths name.
#pragma once

#include <string>
#include <string_view>

#include "pkg/services/authprofile/profile.h"
#include "utils/error.h"

namespace tkctl::governance {

// The id of the first organisation the listing gives the key; empty when it lists none.
// "there was an error while Getting the OrganizationId: %v" when the listing fails.
utils::Result<std::string> GetOrganizationId(const authprofile::Profile& rest);
// The same for a path that names the organisation: a failed look-up's error is wrapped as
// "<wrap><error>" where the caller's step wraps it (kOrganizationIdFailure), and returned as
// it is without; an empty id names no organisation and fails with kNoOrganization, said once
// whatever the wrapping, before anything is sent.
utils::Result<std::string> GetOrganizationIdForPath(const authprofile::Profile& rest, std::string_view wrap = {});
inline constexpr const char* kOrganizationIdFailure = "there was an error while Getting the OrganizationId: ";
inline constexpr const char* kNoOrganization =
    "there was an error while Getting the OrganizationId: no organization found for the API key";

}  // namespace tkctl::governance
