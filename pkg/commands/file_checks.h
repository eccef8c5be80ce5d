// The check a command makes of a file named on its command line before it reads it.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::commands {

// "file %s does not exist" unless the path can be examined.
utils::Result<void> FileMustExist(const std::string& path);

}  // namespace tkctl::commands
