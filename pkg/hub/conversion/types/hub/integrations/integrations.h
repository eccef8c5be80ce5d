// The integrations API group "integrations.plexora/v3" on the hub road: its kinds with their
// list kinds and defaulters, registered in the schemes by AddToScheme. The rows are generated
// from the kinds' schema files (proto/types/hub/integrationspb/), and so are the kinds' classes
// with their companion operations: none has hooks of its own.
#pragma once

#include "proto/types/hub/integrationspb/integrations.kinds.h"
