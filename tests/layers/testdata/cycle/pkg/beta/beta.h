// Uses alpha, which uses beta.
#include "pkg/alpha/alpha.h"
