// A test may reach up, and read test support that does.
#include "pkg/hub/kind.h"
#include "pkg/runtime/gadget/testing/other_testing.h"
