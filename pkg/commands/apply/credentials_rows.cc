#include "pkg/commands/apply/credentials_rows.h"

#include "pkg/infra/cloudprovider/credentials_v3.h"
#include "pkg/commands/apply/typed_road.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyCredentials(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  return cloudprovider::CredentialsV3ApplyCTL(ctx.factory.Call(ctx.cmd), ctx.file_path, document);
}

utils::Result<DeleteTarget> ReadCredentials(WalkContext& ctx, const DeleteRow&, const std::string& document) {
  auto object = cloudprovider::DecodeV3CredentialsFromBinary(ctx.file_path, document);
  if (!object) return std::unexpected(object.error());
  return TargetOf(std::move(*object));
}

utils::Result<void> RemoveCredentials(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return cloudprovider::CredentialsV3DeleteWithName(ctx.factory.Call(ctx.cmd), target.name, target.project);
}

}  // namespace tkctl::commands::apply
