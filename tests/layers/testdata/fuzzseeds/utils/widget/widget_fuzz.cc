// A fuzz target reads its own layer and those below it.
#include "pkg/runtime/log/log.h"
