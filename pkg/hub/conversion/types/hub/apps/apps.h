// The apps API group "apps.plexora/v3" on the hub road: its kinds with their list kinds and
// defaulters, registered in the schemes by AddToScheme. The rows are generated from the kinds'
// schema files (proto/types/hub/appspb/), and so are the kinds' classes with their companion
// operations: none has hooks of its own.
#pragma once

#include "proto/types/hub/appspb/apps.kinds.h"
