// The GitOps API group "gitops.plexora/v3" on the hub road: its kinds with their list kinds and
// defaulters, registered in the schemes by AddToScheme. The rows are generated from the kinds'
// schema files (proto/types/hub/gitopspb/), and so are the kinds' classes; the agent pool's
// empty hook is in hooks.h.
#pragma once

#include "proto/types/hub/gitopspb/gitops.kinds.h"
