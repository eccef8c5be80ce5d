// The rows of the current `Credentials` kind in the walks of `apply -f` and `delete -f`:
// documents go through the credentials client of the typed road.
#pragma once

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyCredentials(WalkContext& ctx, const ApplyRow& row, const std::string& document);
utils::Result<DeleteTarget> ReadCredentials(WalkContext& ctx, const DeleteRow& row, const std::string& document);
// Deleted by name in the document's project, else the configured project.
utils::Result<void> RemoveCredentials(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
