// The billing group's Metric kind carries no data of its own: it exists for its six usage
// sub-endpoints, declared here (billing_ext_apis.cc) as the mixin the generator composes the
// kind's class with. Include billing.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::billing {

class MetricMixin {
 public:
  // TenantProfileUsage, PartnerProfileUsage, TenantInstanceUsage, PartnerInstanceUsage,
  // TenantInstanceUsageTrend, PartnerInstanceUsageTrend; a new list on each call.
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
  // Marks of a kind that exists only for its sub-endpoints.
  static void ExcludeName() {}
  static void UtilityAccessor() {}
};

}  // namespace tkctl::hub::billing
