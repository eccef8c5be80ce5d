// The rows of the organisation kinds in the walks of `apply -f` and `delete -f`: a project is
// applied through the typed client and deleted by name over REST.
#pragma once

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

utils::Result<void> RemoveProject(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
