// Test support that a seed maker reads.
#include "pkg/hub/kind.h"
