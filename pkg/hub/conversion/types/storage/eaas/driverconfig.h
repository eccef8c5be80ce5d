// The configuration of a driver or workflow handler (container, HTTP call or function, with its
// time-out, retries, success condition and polling), and the inline workflow handler
// references of hooks and resource templates.
#pragma once

#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/common/types/v1/driver.rec.h"
#include "proto/eaas/types/v1/driver.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/driverconfig.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"

namespace tkctl::hub::storage::eaas {

// Stored to hub: the type by its text form; the variant the type number selects (1 container,
// 2 HTTP, 4 function), only when present.
eaaspb::DriverConfig toHubDriverConfig(const cv1::DriverConfig& in);
eaaspb::WorkflowHandlerConfig toHubWorkflowHandlerConfig(const cv1::DriverConfig& in);
// Hub to stored: the type by name (any letter case); the variant the type text selects,
// compared exactly ("container", then "function", then "http"), only when present.
cv1::DriverConfig toSpokeDriverConfig(const eaaspb::DriverConfig& in);
cv1::DriverConfig toSpokeWorkflowHandlerConfig(const eaaspb::WorkflowHandlerConfig& in);

// Inline workflow handler references: the name, and the inline configuration, inputs and
// outputs when present (the stored labels are neither read nor written). Absent gives absent.
record::Ptr<eaaspb::WorkflowHandlerCompoundRef> toHubWorkflowHandlerCompoundRef(const record::Ptr<ev1::DriverCompoundRef>& in);
record::Ptr<ev1::DriverCompoundRef> toSpokeWorkflowHandlerCompoundRef(const record::Ptr<eaaspb::WorkflowHandlerCompoundRef>& in);

}  // namespace tkctl::hub::storage::eaas
