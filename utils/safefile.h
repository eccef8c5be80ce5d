// Writes of files that may hold secrets: the text goes to a temporary file in the target's
// directory, created readable and writable by the owner only, is synced, and is then
// renamed over the target, so a reader sees the old file or the new one, never a torn or
// world-readable one. Directories made for such files are owner-only too.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::utils {

// The directory of path must exist. Every failure (create, write, sync, rename) is reported.
Result<void> WriteFileAtomic(const std::string& path, std::string_view data);

// Creates the directory and every missing directory above it, each owner-only (0700)
// whatever the umask; directories that exist already are left as they are. The error
// names the directory that could not be made.
Result<void> MakePrivateDirs(const std::string& dir);

}  // namespace tkctl::utils
