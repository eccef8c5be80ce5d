// The one definition of each template instance that the tests' precompiled header declares
// (instances.h).
#include "tests/instances/instances.h"

TK_TEST_INSTANCES()
