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

// The group accessor a row names; null for a word no accessor answers to.
const typed::GroupClient* Group(const typed::Client& client, std::string_view word) {
  if (word == "AppsV3") return &client.AppsV3();
  if (word == "BillingV1") return &client.BillingV1();
  if (word == "CostV3") return &client.CostV3();
  if (word == "DashboardV1") return &client.DashboardV1();
  if (word == "EaasV1") return &client.EaasV1();
  if (word == "GitopsV3") return &client.GitopsV3();
  if (word == "InfraV3") return &client.InfraV3();
  if (word == "IntegrationsV3") return &client.IntegrationsV3();
  if (word == "OpaV3") return &client.OpaV3();
  if (word == "PaasV1") return &client.PaasV1();
  if (word == "SecurityV3") return &client.SecurityV3();
  if (word == "ServicemeshV3") return &client.ServicemeshV3();
  if (word == "SettingsV3") return &client.SettingsV3();
  if (word == "SystemV3") return &client.SystemV3();
  if (word == "TagsV3") return &client.TagsV3();
  return nullptr;
}

// A fresh typed client (the configuration's key, impersonation included) and the group
// client of the target.
struct TypedCall {
  hub::client::options::Context context;
  std::unique_ptr<typed::Client> client;
  const typed::GroupClient* group = nullptr;
};

utils::Result<TypedCall> Connect(WalkContext& ctx, std::string_view target) {
  auto made = hub::client::factory::GetV3ClientAndContext(&ctx.cmd);
  if (!made) return std::unexpected(made.error());
  TypedCall call{std::move(made->first), std::move(made->second)};
  call.group = Group(*call.client, TargetGroup(target));
  if (call.group == nullptr) return utils::Fail(Sprintf("no typed group client %q", TargetGroup(target)));
  return call;
}

}  // namespace

std::string_view TargetGroup(std::string_view target) { return target.substr(0, target.find(' ')); }

std::string_view TargetKind(std::string_view target) {
  auto sep = target.find(' ');
  return sep == std::string_view::npos ? target : target.substr(sep + 1);
}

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
  auto object = DecodeKind(ctx, TargetKind(row.target), document);
  if (!object) return std::unexpected(object.error());
  auto call = Connect(ctx, row.target);
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Apply(call->context, **object, false);
}

utils::Result<DeleteTarget> TypedRead(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto object = DecodeKind(ctx, TargetKind(row.key), document);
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

utils::Result<void> TypedDelete(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target) {
  if (target.project.empty()) {
    if (auto* md = target.object->GetMetadata()) md->project = ctx.factory.Config().ProjectName;
  }
  auto call = Connect(ctx, row.group);
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Delete(call->context, *target.object);
}

}  // namespace tkctl::commands::apply
