// The logger may include the helpers below it.
#include "utils/error.h"
