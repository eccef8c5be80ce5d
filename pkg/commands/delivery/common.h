// What the delivery commands (workloads, namespaces, catalogs) share: whether a global
// flag was given on the command line, the logger, the check that a named resource file exists, and
// the pending exit record a failed REST operation must leave behind.
#pragma once

#include <string>

#include "pkg/runtime/cli/command.h"
#include "pkg/runtime/log/log.h"
#include "utils/error.h"

namespace tkctl::commands {
class Factory;
}

namespace tkctl::commands::delivery {

// The hidden global `v3` flag was given, whatever its value.
inline bool V3Given(const cli::Command& cmd) { return cmd.Flags().Changed("v3"); }

// The program's logger.
inline log::Logger& Log() { return log::GetLogger(); }

// "file %s does not exist" unless the path can be examined.
utils::Result<void> FileMustExist(const std::string& path);

// The check of a command given its -f flag: the file exists ("file %s does not exist") and
// no word stands beside it ("accepts 0 arg(s), received %d").
utils::Result<void> ExistingFileAlone(cli::Command& cmd, const std::string& path, const cli::Args& args);

// A failed client operation ends the command with code 1: the exit record the error
// carries, else one with the error's text, is left pending through the factory.
void EnsureExitRecord(Factory& factory, const utils::Error& err);

}  // namespace tkctl::commands::delivery
