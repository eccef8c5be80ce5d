// The command tree: the root command built from the row tables (tree.h) and the entry
// into the framework. Each verb's table is a function of its file (cmd/<verb>.cc).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cmd/tree.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"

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

// The tables, in the order TreeTables lists them.
RowTable RootRows();    // the root and the top-level commands
RowTable CreateRows();     // below `create`, 1st to 26th
RowTable CreateOrgRows();  // below `create`, 27th to 60th
RowTable DeleteRows();
RowTable GetRows();
RowTable UpdateRows();
RowTable SmallVerbRows();  // activate, cancel, cordon, drain, set, start, validate, ...
RowTable ShareVerbRows();  // download, generate, publish, share, status, upgrade, deprecated
RowTable WorkloadRows();   // the static `workload` group
RowTable ConfigRows();     // below `config`
RowTable KubeconfigRows();

}  // namespace tkctl::cmd
