// The command layer may include the command framework.
#include "pkg/runtime/cli/command.h"
