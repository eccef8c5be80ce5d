// The security API group "security.plexora/v3" on the hub road: the network-policy profiles,
// policies and rules, with their list kinds and defaulters, registered in the schemes by
// AddToScheme (addressed per project). The rows are generated from the kinds' schema files
// (proto/types/hub/securitypb/), and so are the kinds' classes: none has hooks of its own.
#pragma once

#include "proto/types/hub/securitypb/security.kinds.h"
