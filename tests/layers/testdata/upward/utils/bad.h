// A helper of the lowest layer that reaches up into the logger.
#include "pkg/runtime/log/log.h"
#include "utils/error.h"
