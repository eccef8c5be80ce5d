// The typed clients of the dashboard group (dashboard.zenthal/v1): the group client DashboardClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/dashboardpb/dashboard.clients.h"
