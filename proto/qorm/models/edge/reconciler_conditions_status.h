// The status of a reconciler condition from its stored name (ReconcilerConditionsData::status
// holds the name of a ConditionStatusType value, not its number).
#pragma once

#include <string_view>

#include "proto/qorm/models/edge/reconciler_conditions.rec.h"
#include "utils/error.h"

namespace tkctl::edge {

// The value named `status`, matched exactly (letter case too, nothing trimmed): False, Unknown
// or True. Any other text fails with "invalid type for reconciler condition status <status>".
utils::Result<ConditionStatusType> GetConditionStatusType(std::string_view status);

}  // namespace tkctl::edge
