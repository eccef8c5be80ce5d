// The infra API group "infra.plexora/v3" on the hub road: its kinds with their list kinds and
// defaulters, registered in the schemes by AddToScheme. The rows are generated from the kinds'
// schema files (proto/types/hub/infrapb/), and so are the classes of the kinds without hooks;
// the cluster's, fleet plan's and gateway's hooks are hand-written beside this header.
#pragma once

#include "proto/types/hub/infrapb/infra.kinds.h"
