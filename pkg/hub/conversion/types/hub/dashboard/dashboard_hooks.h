// The dashboard group's kinds carry no data of their own: each exists for its read-only
// sub-endpoints, declared here (dashboard_ext_apis.cc) as the mixins the generator composes
// the kinds' classes with. Include dashboard.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::dashboard {

#define TK_DASHBOARD_MIXIN(Name)                                                 \
  class Name##Mixin {                                                            \
   public:                                                                       \
    /* The kind's sub-endpoints in their fixed order; a new list on each call. */ \
    static std::vector<std::unique_ptr<ExtApi>> GetExtApis();                    \
    /* Marks of a kind that exists only for its sub-endpoints. */                \
    static void ExcludeName() {}                                                 \
    static void UtilityAccessor() {}                                             \
  };
TK_DASHBOARD_MIXIN(Stat)
TK_DASHBOARD_MIXIN(Aggregate)
TK_DASHBOARD_MIXIN(EnvironmentSummary)
TK_DASHBOARD_MIXIN(EnvironmentResourceSummary)
TK_DASHBOARD_MIXIN(Summary)
TK_DASHBOARD_MIXIN(ActiveuserSummary)
TK_DASHBOARD_MIXIN(EnvTemplate)
#undef TK_DASHBOARD_MIXIN

}  // namespace tkctl::hub::dashboard
