/*
 * Turns a condition status name into its value through the enumeration's own name table, and fails
 * with the text it was given.
 */
#include "proto/qorm/models/edge/reconciler_conditions_status.h"

namespace tkctl::edge {

utils::Result<ConditionStatusType> GetConditionStatusType(std::string_view status) {
  if (auto n = record::EnumNumber(ConditionStatusType_table, status)) return static_cast<ConditionStatusType>(*n);
  return utils::Failf("invalid type for reconciler condition status {}", status);
}

}  // namespace tkctl::edge
