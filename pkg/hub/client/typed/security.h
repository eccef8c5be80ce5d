// The typed clients of the security group (security.plexora/v3): the group client SecurityClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/securitypb/security.clients.h"
