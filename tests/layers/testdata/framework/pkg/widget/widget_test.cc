// A domain test that builds a command line: it belongs to the command layer.
#include "pkg/runtime/cli/command.h"
