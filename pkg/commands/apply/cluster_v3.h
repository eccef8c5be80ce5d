// Apply of one current-form cluster document on the typed road: a dry run goes to the
// cluster's dry-run sub-endpoint and prints the task set the platform plans; a real run
// applies the cluster and prints the task sets its status reports (or, for GKE clusters,
// the whole status). It does not wait for provisioning.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyV3Cluster(WalkContext& ctx, const ApplyRow& row, const std::string& document);

// Prints a task-set or status text: valid JSON pretty-printed as the cluster-file replies
// are, but with every array element on a line of its own, then a line break; anything else
// is an error naming the cluster.
utils::Result<void> PrintTaskSets(std::ostream& out, std::string_view text, const std::string& cluster);

}  // namespace tkctl::commands::apply
