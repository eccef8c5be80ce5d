// The system API group "system.plexora/v3" on the hub road: its kinds with their list kinds and
// defaulters, registered in the schemes by AddToScheme (addressed at system level, without a
// project). The rows are generated from the kinds' schema files (proto/types/hub/systempb/);
// the kinds' own hooks are hand-written beside this header (system_hooks.h).
#pragma once

#include "proto/types/hub/systempb/system.kinds.h"
