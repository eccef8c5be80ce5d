// Test support of the tests alone: it may reach up.
#include "pkg/hub/kind.h"
