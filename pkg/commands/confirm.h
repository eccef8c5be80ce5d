// The question a destructive command asks before it goes on, and the switch that answers it
// beforehand.
#pragma once

#include <string_view>

#include "pkg/commands/factory.h"
#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {

// --yes (-y), "Answer yes to all questions".
void AddYesFlag(cli::FlagSet& flags, bool* yes);

// Prints the question on the call's output and reads one line of its input; true
// only for an answer that starts with "y" or "Y".
bool AskToGoOn(Factory& factory, const cli::Command& cmd,
               std::string_view question = "Are you sure you want to perform this operation? (y/n): ");

}  // namespace tkctl::commands
