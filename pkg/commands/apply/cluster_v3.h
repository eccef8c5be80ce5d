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

}  // namespace tkctl::commands::apply
