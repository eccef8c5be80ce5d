// Writes of files that may hold secrets: the text goes to a temporary file in the target's
// directory, created readable and writable by the owner only, is synced, and is then
// renamed over the target, so a reader sees the old file or the new one, never a torn or
// world-readable one.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::utils {

// The directory of path must exist. Every failure (create, write, sync, rename) is reported.
Result<void> WriteFileAtomic(const std::string& path, std::string_view data);

}  // namespace tkctl::utils
