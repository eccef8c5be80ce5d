// The typed clients of the system group (system.plexora/v3): the group client SystemClient and
// one kind client per kind, generated from the kinds' schema files; the sub-endpoint clients of
// the HOVU policy and rule and the assistant conversation are hand-written (system_ext.h).
#pragma once

#include "proto/types/hub/systempb/system.clients.h"
