// The billing API group "billing.zenthal/v1" on the hub road: the Metric kind with its list kind
// and defaulter, registered in the schemes by AddToScheme (addressed at system level and per
// project). The rows are generated from the schema file (proto/types/hub/billingpb/); the kind's
// sub-endpoints are hand-written beside this header (billing_hooks.h).
#pragma once

#include "proto/types/hub/billingpb/billing.kinds.h"
