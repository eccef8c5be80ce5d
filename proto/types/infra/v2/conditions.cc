/*
 * Builds the default gateway condition list on the first call and hands every caller the same
 * constant list afterwards.
 */
#include "proto/types/infra/v2/conditions.h"

#include "pkg/runtime/record/local_time.h"

namespace tkctl::types::infra::v2 {

const std::vector<GatewayCondition>& DefaultGatewayConditions(utils::Clock& clock) {
  // The static initialiser runs once, even under concurrent first calls; later clocks are ignored.
  static const std::vector<GatewayCondition> conditions = [&clock] {
    std::vector<GatewayCondition> list;
    for (int32_t n = 0; record::EnumName(GatewayConditionType_table, n) != nullptr; ++n) {
      GatewayCondition c;
      c.type = static_cast<GatewayConditionType>(n);
      c.status = ConditionStatus::NotSet;
      c.lastUpdated = record::LocalNow(clock);
      c.reason = "pending";
      list.push_back(std::move(c));
    }
    return list;
  }();
  return conditions;
}

}  // namespace tkctl::types::infra::v2
