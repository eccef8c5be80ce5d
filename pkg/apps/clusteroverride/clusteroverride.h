// The cluster override client (calls.h) with the schema record a share replies with, for the
// callers that read that reply.
#pragma once

#include "pkg/apps/clusteroverride/calls.h"
#include "proto/types/config/config.rec.h"
