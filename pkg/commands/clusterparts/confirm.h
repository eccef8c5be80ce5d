// The confirmation question of the deleting commands of this family.
#pragma once

#include "pkg/commands/factory.h"

namespace tkctl::commands {

// Prints "Are you sure you want to perform this operation? (y/n): " and reads one line;
// true only for an answer that starts with "y" or "Y".
bool AskToGoOn(Factory& factory);

}  // namespace tkctl::commands
