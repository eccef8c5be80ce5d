// The dashboard group's kinds carry no data of their own: each exists for its read-only
// sub-endpoints, declared here (dashboard_ext_apis.cc). Include dashboard.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/dashboardpb/activeusersummary.rec.h"
#include "proto/types/hub/dashboardpb/aggregate.rec.h"
#include "proto/types/hub/dashboardpb/environmentresourcesummary.rec.h"
#include "proto/types/hub/dashboardpb/environmentsummary.rec.h"
#include "proto/types/hub/dashboardpb/envtemplate.rec.h"
#include "proto/types/hub/dashboardpb/stat.rec.h"
#include "proto/types/hub/dashboardpb/summary.rec.h"

namespace tkctl::hub::dashboard {

namespace dashboardpb = ::tkctl::types::hub::dashboardpb;

#define TK_DASHBOARD_KIND(Name)                                                  \
  class Name : public Kind<dashboardpb::Name> {                                  \
   public:                                                                       \
    using Kind::Kind;                                                            \
    /* The kind's sub-endpoints in their fixed order; a new list on each call. */ \
    static std::vector<std::unique_ptr<ExtApi>> GetExtApis();                    \
  };
TK_DASHBOARD_KIND(Stat)
TK_DASHBOARD_KIND(Aggregate)
TK_DASHBOARD_KIND(EnvironmentSummary)
TK_DASHBOARD_KIND(EnvironmentResourceSummary)
TK_DASHBOARD_KIND(Summary)
TK_DASHBOARD_KIND(ActiveuserSummary)
TK_DASHBOARD_KIND(EnvTemplate)
#undef TK_DASHBOARD_KIND

}  // namespace tkctl::hub::dashboard
