// The checks a command makes of a file named on its command line before it reads it.
#pragma once

#include <string>
#include <string_view>

#include "pkg/runtime/cli/command.h"
#include "utils/error.h"

namespace tkctl::commands {

// The path names something that can be examined (a file, a directory, ...).
bool PathExists(const std::string& path);

// "file %s does not exist" unless the path can be examined.
utils::Result<void> FileMustExist(const std::string& path);

// The check of a command given its -f flag: the file exists ("file %s does not exist") and
// no word stands beside it ("accepts 0 arg(s), received %d").
utils::Result<void> ExistingFileAlone(cli::Command& cmd, const std::string& path, const cli::Args& args);

// A file the user has already is never replaced: "%s exists already: not replaced" when the
// path names anything (a dangling link too).
utils::Result<void> RefuseExisting(const std::string& path);

// The data in a new file, made owner-only through the safe-file helper; an existing path is
// refused as RefuseExisting says.
utils::Result<void> WriteNewFile(const std::string& path, std::string_view data);

}  // namespace tkctl::commands
