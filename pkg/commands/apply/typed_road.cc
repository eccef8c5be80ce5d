#include "pkg/commands/apply/typed_road.h"

#include <ostream>

#include "pkg/services/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;

const hub::codec::Codec& YAMLCodec() {
  static const auto codec = hub::codec::NewYAMLCodec(hub::types::AllScheme());
  return *codec;
}

// A fresh typed client (the configuration's key, impersonation included) and the group
// client of the object's API version.
utils::Result<hub::client::factory::TypedCall> Connect(WalkContext& ctx, const hub::Hub& object) {
  namespace factory = hub::client::factory;
  return factory::Connect(factory::RunConnection(ctx.factory.Call(ctx.cmd)), object.GetApiVersion());
}

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodeKind(WalkContext& ctx, std::string_view kind,
                                                    const std::string& document) {
  auto decoded = YAMLCodec().Decode(document);
  if (!decoded) {
    ctx.Err() << "unable to decode file";
    return std::unexpected(decoded.error().Wrap(Sprintf("unable to decode file '%s'", ctx.file_path)));
  }
  if ((*decoded)->GetKind() != kind) return utils::Fail(Sprintf("unable to find %s in file '%s'", kind, ctx.file_path));
  return std::move(*decoded);
}

utils::Result<void> TypedApply(WalkContext& ctx, const ApplyRow& row, const std::string& document) {
  auto object = DecodeKind(ctx, row.key, document);
  if (!object) return std::unexpected(object.error());
  auto call = Connect(ctx, **object);
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Apply(call->context, **object, false);
}

utils::Result<void> ApplySecretSealer(WalkContext& ctx, const ApplyRow& row, const std::string& document) {
  auto object = DecodeKind(ctx, row.key, document);
  if (!object) return std::unexpected(object.error());
  const auto* sealer = dynamic_cast<const hub::integrations::SecretSealer*>(object->get());
  if (sealer == nullptr) return utils::Fail(Sprintf("unable to find %s in file '%s'", row.key, ctx.file_path));
  auto call = Connect(ctx, **object);
  if (!call) return std::unexpected(call.error());
  return call->client->IntegrationsV3().SecretSealer().Apply(call->context, *sealer, {.FailOnExists = false});
}

utils::Result<DeleteTarget> TypedRead(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto object = DecodeKind(ctx, row.key, document);
  if (!object) return std::unexpected(object.error());
  return TargetOf(std::move(*object));
}

DeleteTarget TargetOf(std::unique_ptr<hub::Hub> object) {
  DeleteTarget target;
  target.kind = object->GetKind();
  if (const auto* md = object->GetMetadata()) {
    target.name = md->name;
    target.project = md->project;
  }
  target.object = std::move(object);
  return target;
}

utils::Result<void> TypedDelete(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  if (target.project.empty()) {
    if (auto* md = target.object->GetMetadata()) md->project = ctx.factory.Config().ProjectName;
  }
  auto call = Connect(ctx, *target.object);
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Delete(call->context, *target.object);
}

}  // namespace tkctl::commands::apply
