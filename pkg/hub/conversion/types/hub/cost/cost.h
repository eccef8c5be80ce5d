// The cost API group "cost.plexora/v3" on the hub road: the cost profile, with their list kinds and
// defaulters, registered in the schemes by AddToScheme (addressed per project). The rows are
// generated from the kinds' schema files (proto/types/hub/costpb/); the kinds' own hooks are hand-
// written beside this header (cost_hooks.h).
#pragma once

#include "proto/types/hub/costpb/cost.kinds.h"
