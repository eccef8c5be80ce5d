// The flags every share command takes, checked before the command runs.
#pragma once

#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::commands {

// The flags of a share command: one of none, all-projects, projects, unassign-projects, one
// positional argument, and no empty project list.
utils::Result<void> ValidateFlagSet(const cli::Command& cmd, const std::vector<std::string>& args);

}  // namespace tkctl::commands
