// The source of test support that a seed maker reads.
#include "tests/fake/fake.h"
#include "pkg/runtime/gadget/testing/maker.h"
