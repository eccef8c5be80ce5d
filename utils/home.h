// The user's home directory: USERPROFILE where it is set (the platform's own variable),
// else HOME.
#pragma once

#include <string>

namespace tkctl::utils {

std::string GetUserHome();

}  // namespace tkctl::utils
