// The environment-manager API group "eaas.zenthal/v1" on the hub road: its kinds with their
// list kinds and defaulters, registered in the schemes by AddToScheme. The rows are generated
// from the kinds' schema files (proto/types/hub/eaaspb/); the kinds' companion operations are
// in hooks.h.
#pragma once

#include "proto/types/hub/eaaspb/eaas.kinds.h"
