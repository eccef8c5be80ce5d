// Placement between the stored config PlacementSpec and the hub PlacementSpec. Drift action,
// node grouping keys, fleets, auto-publish and criticality are the callers' business.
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

// ----- drift action ------------------------------------------------------------------------

// Notify and Deny as an enabled hub drift record with that action; none for any other value.
std::optional<::tkctl::types::hub::commonpb::DriftSpec> ToDrift(::tkctl::types::config::DriftReconcillationAction a);
// An enabled hub drift of exactly "Deny" or "Notify" as that action; NotSet for anything else
// (none, disabled, another text).
::tkctl::types::config::DriftReconcillationAction FromDrift(const ::tkctl::types::hub::commonpb::DriftSpec* drift);

}  // namespace tkctl::hub::storage::placementutil
