// The typed clients of the servicemesh group (servicemesh.plexora/v3): the group client ServicemeshClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/servicemeshpb/servicemesh.clients.h"
