#include "pkg/commands/apply/typed_road.h"

#include <ostream>

#include "pkg/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;
namespace typed = hub::client::typed;

const hub::codec::Codec& YAMLCodec() {
  static const auto codec = hub::codec::NewYAMLCodec(hub::types::AllScheme());
  return *codec;
}

// The group client that serves an API version ("infra.plexora/v3"); null when the typed
// client has none.
const typed::GroupClient* GroupFor(const typed::Client& client, std::string_view api_version) {
  const typed::GroupClient* groups[] = {
      &client.AppsV3(),     &client.BillingV1(),      &client.CostV3(), &client.DashboardV1(), &client.EaasV1(),
      &client.GitopsV3(),   &client.InfraV3(),        &client.IntegrationsV3(), &client.OpaV3(),  &client.PaasV1(),
      &client.SecurityV3(), &client.ServicemeshV3(),  &client.SettingsV3(), &client.SystemV3(),   &client.TagsV3()};
  for (const auto* group : groups)
    if (group->APIVersion() == api_version) return group;
  return nullptr;
}

// A fresh typed client (the configuration's key, impersonation included) and the group
// client of the object's API version.
struct TypedCall {
  hub::client::options::Context context;
  std::unique_ptr<typed::Client> client;
  const typed::GroupClient* group = nullptr;
};

utils::Result<TypedCall> Connect(WalkContext& ctx, const hub::Hub& object) {
  auto made = hub::client::factory::GetV3ClientAndContext(&ctx.cmd);
  if (!made) return std::unexpected(made.error());
  TypedCall call{std::move(made->first), std::move(made->second)};
  call.group = GroupFor(*call.client, object.GetApiVersion());
  if (call.group == nullptr) return utils::Fail(Sprintf("no typed client for %q", object.GetApiVersion()));
  return call;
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

utils::Result<DeleteTarget> TypedRead(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto object = DecodeKind(ctx, row.key, document);
  if (!object) return std::unexpected(object.error());
  DeleteTarget target;
  target.kind = (*object)->GetKind();
  if (const auto* md = (*object)->GetMetadata()) {
    target.name = md->name;
    target.project = md->project;
  }
  target.object = std::move(*object);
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
