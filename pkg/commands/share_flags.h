// The flags every share command takes, registered by one function and checked before the
// command runs.
#pragma once

#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::commands {

// The four flags of a share command, bound by AddShareFlags. The first one set decides:
// none, then all-projects, then projects, then unassign-projects.
struct ShareFlags {
  bool none = false, all = false;
  std::string projects, unassign;  // comma-separated project names
};

// Registers none, all-projects, projects and unassign-projects as persistent flags; `noun`
// names the resource in their help texts ("cluster", "workload template").
void AddShareFlags(cli::Command& cmd, ShareFlags& share, const std::string& noun);

// The flags of a share command: one of none, all-projects, projects, unassign-projects, one
// positional argument, and no empty project list.
utils::Result<void> ValidateFlagSet(const cli::Command& cmd, const std::vector<std::string>& args);

}  // namespace tkctl::commands
