// The environment-manager API group "eaas.zenthal/v1" on the hub road: its kinds with their
// list kinds and defaulters, registered in the schemes by AddToScheme. The rows are generated
// from the kinds' schema files (proto/types/hub/eaaspb/), and so are the kinds' classes; the
// group's own operations they are composed with (secret walks, status forms, sub-endpoints)
// are in hooks.h.
#pragma once

#include "proto/types/hub/eaaspb/eaas.kinds.h"
