// The three override kinds (workload, add-on and cluster-quota overrides) on the typed road
// share one set of operations: a get tries each kind in turn (their row on the road,
// kClusterOverrideRoad in get_list.h), a delete deletes the first kind that has the name, a
// list takes the kinds a type names and prints them in one table.
#pragma once

#include <string>

#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::delivery {

// AddonOverride, then Override, then ClusterQuotaOverride; the first success ends it. When
// every one fails, the quota override's error. An empty project is the configured one.
utils::Result<void> ClusterOverrideV3Delete(const context::Call& run, const std::string& name, const std::string& project);
// "Workload", "Addon", "ClusterQuota" or "" (all three, in that order); lists that fail add
// no rows, and any other type prints the headers alone.
utils::Result<void> ClusterOverrideV3List(const context::Call& run, const std::string& override_type);

}  // namespace tkctl::delivery
