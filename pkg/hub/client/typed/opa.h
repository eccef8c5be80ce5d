// The typed clients of the opa group (opa.plexora/v3): the group client OpaClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/opapb/opa.clients.h"
