// The user's home directory: USERPROFILE where it is set (the platform's own variable),
// else HOME.
#pragma once

#include <string>

#include "utils/environment.h"

namespace tkctl::utils {

std::string GetUserHome(const Environment& env);

}  // namespace tkctl::utils
