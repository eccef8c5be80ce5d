// The dashboard group's kinds carry no data of their own: each exists for its read-only
// sub-endpoints, declared here (dashboard_ext_apis.cc) as the mixins the generator composes
// the kinds' classes with. Include dashboard.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::dashboard {

#define TK_DASHBOARD_HOOKS(Name)                                                 \
  class Name##Hooks {                                                            \
   public:                                                                       \
    /* The kind's sub-endpoints in their fixed order; a new list on each call. */ \
    static std::vector<std::unique_ptr<ExtApi>> GetExtApis();                    \
  };
TK_DASHBOARD_HOOKS(Stat)
TK_DASHBOARD_HOOKS(Aggregate)
TK_DASHBOARD_HOOKS(EnvironmentSummary)
TK_DASHBOARD_HOOKS(EnvironmentResourceSummary)
TK_DASHBOARD_HOOKS(Summary)
TK_DASHBOARD_HOOKS(ActiveuserSummary)
TK_DASHBOARD_HOOKS(EnvTemplate)
#undef TK_DASHBOARD_HOOKS

}  // namespace tkctl::hub::dashboard
