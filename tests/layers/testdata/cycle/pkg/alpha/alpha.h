// Uses beta, which uses alpha back: a folder cycle within one layer.
#include "pkg/beta/beta.h"
