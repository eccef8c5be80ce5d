// The billing group's Metric kind carries no data of its own: it exists for its six usage
// sub-endpoints, declared here (billing_ext_apis.cc). Include billing.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/billingpb/metric.rec.h"

namespace tkctl::hub::billing {

namespace billingpb = ::tkctl::types::hub::billingpb;

class Metric : public Kind<billingpb::Metric> {
 public:
  using Kind::Kind;
  // TenantProfileUsage, PartnerProfileUsage, TenantInstanceUsage, PartnerInstanceUsage,
  // TenantInstanceUsageTrend, PartnerInstanceUsageTrend; a new list on each call.
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

}  // namespace tkctl::hub::billing
