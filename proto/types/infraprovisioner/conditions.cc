/*
 * Answers questions about a runtime's condition list with linear scans that stop at the first
 * match, and builds conditions stamped from the caller's clock. The cool-down test given a clock
 * hands over to the one given a time, so the strict comparison exists once. The only shared state
 * is the default list, built on first request.
 */
#include "proto/types/infraprovisioner/conditions.h"

#include <utility>

#include "pkg/runtime/record/local_time.h"

namespace tkctl::types::infraprovisioner {

namespace {

// A point in time as nanoseconds since 1970: wide enough for every time and every difference.
__int128 Nanos(const record::Time& t) { return static_cast<__int128>(t.seconds) * 1'000'000'000 + t.nanos; }

}  // namespace

InfraProvisionerRuntimeCondition RuntimeConditionBuilder::operator()(utils::Clock& clock, ConditionStatus status,
                                                                     std::string reason) const {
  InfraProvisionerRuntimeCondition c;
  c.type = type;
  c.status = status;
  c.lastUpdated = record::LocalNow(clock);
  c.reason = std::move(reason);
  return c;
}

bool RuntimeConditionIs::operator()(const InfraProvisionerRuntime& runtime) const {
  for (const auto& c : runtime.status.conditions)
    if (c.type == type && c.status == status) return true;
  return false;
}

// A match here only decides that the clock is read; the other overload then walks the whole list
// again, so a later, older retry still counts.
bool RuntimeConditionCooledDown::operator()(const InfraProvisionerRuntime& runtime, std::chrono::nanoseconds wait,
                                            utils::Clock& clock) const {
  // The clock is read only once a condition qualifies.
  for (const auto& c : runtime.status.conditions)
    if (c.type == type && c.status == ConditionStatus::Retry)
      return (*this)(runtime, wait, record::LocalNow(clock));
  return false;
}

bool RuntimeConditionCooledDown::operator()(const InfraProvisionerRuntime& runtime, std::chrono::nanoseconds wait,
                                            const record::Time& now) const {
  // The 128-bit subtraction cannot overflow. With now at 100 s and a wait of 60 s the limit is 40
  // s: a retry updated at exactly 40 s is still cooling down.
  __int128 limit = Nanos(now) - wait.count();
  for (const auto& c : runtime.status.conditions)
    if (c.type == type && c.status == ConditionStatus::Retry && Nanos(c.lastUpdated) < limit) return true;
  return false;
}

InfraProvisionerRuntimeCondition RuntimeConditionGetter::operator()(const InfraProvisionerRuntime& runtime) const {
  for (const auto& c : runtime.status.conditions)
    if (c.type == type) return c;
  InfraProvisionerRuntimeCondition none;
  none.type = type;
  none.status = ConditionStatus::NotSet;
  return none;
}

const std::vector<InfraProvisionerRuntimeCondition>& DefaultInfraProvisionerRuntimeConditions(utils::Clock& clock) {
  // Initialised once, even under concurrent first calls; the clock reference is used only while
  // that happens.
  static const std::vector<InfraProvisionerRuntimeCondition> conditions = [&clock] {
    std::vector<InfraProvisionerRuntimeCondition> list;
    // The first number without a name ends the list, so a gap in the numbering would drop the
    // types after it.
    for (int32_t n = 0; record::EnumName(InfraProvisionerRuntimeConditionType_table, n) != nullptr; ++n) {
      InfraProvisionerRuntimeCondition c;
      c.type = static_cast<ConditionType>(n);
      c.status = ConditionStatus::NotSet;
      c.lastUpdated = record::LocalNow(clock);
      c.reason = "not set";
      list.push_back(std::move(c));
    }
    return list;
  }();
  return conditions;
}

}  // namespace tkctl::types::infraprovisioner
