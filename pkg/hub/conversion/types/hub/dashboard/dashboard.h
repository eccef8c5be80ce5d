// The dashboard API group "dashboard.zenthal/v1" on the hub road: seven kinds that carry only
// read-only sub-endpoints, with their list kinds and defaulters, registered in the schemes by
// AddToScheme (addressed at system level). The rows are generated from the kinds' schema files
// (proto/types/hub/dashboardpb/); the sub-endpoints are hand-written beside this header
// (dashboard_hooks.h).
#pragma once

#include "proto/types/hub/dashboardpb/dashboard.kinds.h"
