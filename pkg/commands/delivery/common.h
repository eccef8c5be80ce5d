// What the delivery commands (workloads, namespaces, catalogs) share: whether a global
// flag was given on the command line, the logger, and the pending exit record a failed REST
// operation must leave behind.
#pragma once

#include <string>

#include "pkg/commands/common.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/runtime/log/log.h"
#include "utils/error.h"

namespace tkctl::commands {
class Factory;
}

namespace tkctl::commands::delivery {

// The program's logger.
inline log::Logger& Log() { return log::GetLogger(); }

// A failed client operation ends the command with code 1: the exit record the error
// carries, else one with the error's text, is left pending through the factory.
void EnsureExitRecord(Factory& factory, const utils::Error& err);

}  // namespace tkctl::commands::delivery
