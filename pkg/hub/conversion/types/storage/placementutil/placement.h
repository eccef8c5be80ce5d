// Placement between the stored config PlacementSpec and the hub PlacementSpec, and the drift
// action it carries. Node grouping keys, fleets, auto-publish and criticality are the callers'
// business.
#pragma once

#include <optional>

#include "proto/types/config/config.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::placementutil {

// None when the stored placement has no selector, labels, fleets or environment.
std::optional<::tkctl::types::hub::commonpb::PlacementSpec> ToPlacementSpec(
    const ::tkctl::types::config::PlacementSpec& stored);
// A zero stored placement for none.
::tkctl::types::config::PlacementSpec FromPlacementSpec(const ::tkctl::types::hub::commonpb::PlacementSpec* hub);

// The hub drift record of a stored drift action: Notify and Deny are enabled, anything else
// is none.
::tkctl::record::Ptr<::tkctl::types::hub::commonpb::DriftSpec> ToDriftSpec(
    ::tkctl::types::config::DriftReconcillationAction action);
// The stored drift action of a hub drift record: an enabled "Deny" or "Notify" (compared
// exactly); NotSet for anything else, none included.
::tkctl::types::config::DriftReconcillationAction FromDriftSpec(const ::tkctl::types::hub::commonpb::DriftSpec* drift);

}  // namespace tkctl::hub::storage::placementutil
