// The opa API group "opa.plexora/v3" on the hub road: the OPA constraints, constraint templates,
// profiles and policies, with their list kinds and defaulters, registered in the schemes by
// AddToScheme (addressed per project). The rows are generated from the kinds' schema files
// (proto/types/hub/opapb/), and so are the kinds' classes: none has hooks of its own.
#pragma once

#include "proto/types/hub/opapb/opa.kinds.h"
