// Project names of the share commands' flags turned into the platform's project ids.
#pragma once

#include <string>
#include <vector>

#include "pkg/services/authprofile/profile.h"
#include "utils/error.h"

namespace tkctl::share {

// Each name of the comma-separated list (not trimmed) looked up by its exact name with the
// given signed profile; the first that is not found ends it with "project %s was not found".
utils::Result<std::vector<std::string>> GetProjectIdListFromProjectsString(const authprofile::Profile& profile,
                                                                           const std::string& names);

}  // namespace tkctl::share
