// The typed clients of the infra group (infra.plexora/v3): the group client InfraClient and
// one kind client per kind, generated from the kinds' schema files; the Cluster kind's
// sub-endpoint client is hand-written (infra_cluster_ext.h).
#pragma once

#include "proto/types/hub/infrapb/infra.clients.h"
