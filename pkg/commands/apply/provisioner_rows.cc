#include "pkg/commands/apply/provisioner_rows.h"

#include "pkg/services/config/config.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyInfraProvisionerV3(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // The multi-document apply sends its requests without a debug value.
  return infraprovisioner::InfraProvisionerV3ApplyDocument(ctx.factory.Call(ctx.cmd), ctx.file_path, document, true);
}

utils::Result<void> RemoveInfraProvisionerV3(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return infraprovisioner::InfraProvisionerV3Delete(ctx.factory.Call(ctx.cmd), target.name, target.project, true);
}

}  // namespace tkctl::commands::apply
