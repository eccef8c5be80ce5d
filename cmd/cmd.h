// The command tree: the root command built from the row tables (tree.h) and the entry
// into the framework. Each verb's table is written in its own file (cmd/<verb>_rows.inc).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cmd/tree.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"

namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::cmd {

using CommandPtr = std::unique_ptr<cli::Command>;

// Builds the tree and runs it on the arguments (without the program name). An error has
// already been printed; the caller exits with code 1.
utils::Result<void> Execute(const std::vector<std::string>& args);

// The root with every command of TreeTables, each options object made with the factory;
// the root's post-run hook ends the process through the exit record.
CommandPtr newRootCmd(commands::Factory& factory = commands::DefaultFactory());

// The settings-file hook run before every command (see settings.cc).
void InitSettingsFile();

// The program's tables as one tree, packed and linked when the program is compiled
// (tables.cc); TreeTables gives its tables one by one.
const TreeData& ProgramTree();

// The registrations of the kinds' rows, one for each family that defines rows (rows.cc): naming
// them links them, so that every row of the program registers itself.
std::span<const hub::client::road::RowRegistration* const> RowRegistrations();

}  // namespace tkctl::cmd
