// The servicemesh API group "servicemesh.plexora/v3" on the hub road: the mesh profiles, policies
// and rules, with their list kinds and defaulters, registered in the schemes by AddToScheme
// (addressed per project). The rows are generated from the kinds' schema files
// (proto/types/hub/servicemeshpb/), and so are the kinds' classes: none has hooks of its own.
#pragma once

#include "proto/types/hub/servicemeshpb/servicemesh.kinds.h"
