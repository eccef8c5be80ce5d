// The typed clients of the cost group (cost.plexora/v3): the group client CostClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/costpb/cost.clients.h"
