// The cost API group "cost.plexora/v3" on the hub road: the cost profile, with its list kind and
// defaulter, registered in the schemes by AddToScheme (addressed per project). The rows and the
// kind's class are generated from its schema file (proto/types/hub/costpb/).
#pragma once

#include "proto/types/hub/costpb/cost.kinds.h"
