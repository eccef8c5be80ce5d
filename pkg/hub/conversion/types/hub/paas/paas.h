// The PaaS API group "paas.zenthal/v1" on the hub road: its kinds with their list kinds and
// defaulters, registered in the schemes by AddToScheme. The rows and the kinds' classes are
// generated from the kinds' schema files (proto/types/hub/paaspb/); the group's own operations
// they are composed with (sub-endpoints, audit details, secret walks, status forms, extended
// schemas) are in hooks.h.
#pragma once

#include "proto/types/hub/paaspb/paas.kinds.h"
