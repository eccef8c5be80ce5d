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

}  // namespace tkctl::hub::storage::placementutil
