// A node group helper that reaches across into the add-ons, beside the door.
#include "pkg/apps/addon/addon.h"
