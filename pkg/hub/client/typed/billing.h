// The typed clients of the billing group (billing.zenthal/v1): the group client BillingClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/billingpb/billing.clients.h"
