// A seed maker: what it includes is checked as it is.
#include "pkg/runtime/gadget/testing/maker.h"
