// The typed clients of the infra group (infra.plexora/v3): the group client InfraClient and
// one kind client per kind, generated from the kinds' schema files; the sub-endpoint clients
// of the Cluster, FleetPlan and Gateway kinds are hand-written (infra_cluster_ext.h,
// infra_fleetplan_ext.h, infra_gateway_ext.h).
#pragma once

#include "proto/types/hub/infrapb/infra.clients.h"
