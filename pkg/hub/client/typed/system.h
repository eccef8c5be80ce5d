// The typed clients of the system group (system.plexora/v3): the group client SystemClient and
// one kind client per kind, generated from the kinds' schema files; the HOVU policy and rule and
// the assistant conversation send their sub-endpoints through ExtApi() (kind.h).
#pragma once

#include "proto/types/hub/systempb/system.clients.h"
