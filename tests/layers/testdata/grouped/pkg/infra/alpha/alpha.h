// Uses beta of the same domain folder, which uses alpha back.
#include "pkg/infra/beta/beta.h"
