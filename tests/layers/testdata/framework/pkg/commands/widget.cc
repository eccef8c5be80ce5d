// The command layer may include the command framework.
#include "pkg/cli/command.h"
