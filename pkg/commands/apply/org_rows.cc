#include "pkg/commands/apply/org_rows.h"

#include "pkg/governance/org/org.h"

namespace tkctl::commands::apply {

utils::Result<void> RemoveProject(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return org::DeleteProjectByName(ctx.factory.Config(), target.name);
}

}  // namespace tkctl::commands::apply
