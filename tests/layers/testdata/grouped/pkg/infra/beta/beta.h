// Uses alpha back.
#include "pkg/infra/alpha/alpha.h"
