#include "pkg/commands/apply/environment_rows.h"

#include "pkg/commands/apply/typed_road.h"
#include "pkg/environment/environment.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/rows.h"

namespace tkctl::commands::apply {
namespace {

// The environment-manager kinds connect as their commands do: the program's user agent and
// the profile's certificate check, no debug trace, no logger or output.
constexpr hub::client::factory::ConnectionMode kEnvironmentConnection = {};

// The kind of a row keyed by an environment-manager kind.
utils::Result<const ::tkctl::environment::Kind*> EnvironmentKindOf(std::string_view key) {
  const auto* kind = hub::client::road::FindRow(key);
  if (kind == nullptr) return utils::Fail("no environment-manager kind " + std::string(key));
  return kind;
}

}  // namespace

utils::Result<void> ApplyEnvironmentKind(WalkContext& ctx, const ApplyRow& row, const std::string& document) {
  auto kind = EnvironmentKindOf(row.key);
  if (!kind) return std::unexpected(kind.error());
  const auto conn = hub::client::factory::ConnectionOf(ctx.factory.Config(), kEnvironmentConnection);
  return ::tkctl::environment::ApplyDocument(conn, **kind, ctx.file_path, document, ctx.factory.Call(ctx.cmd).Out);
}

utils::Result<DeleteTarget> ReadEnvironmentKind(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto kind = EnvironmentKindOf(row.key);
  if (!kind) return std::unexpected(kind.error());
  auto object = ::tkctl::governance::Decode(**kind, ctx.file_path, document);
  if (!object) return std::unexpected(object.error());
  DeleteTarget target = TargetOf(std::move(*object));
  // Each object is deleted from the project its document names, as the walk applied it there;
  // a document without one means the configured project.
  if (target.project.empty()) target.project = ctx.factory.Config().ProjectName;
  return target;
}

utils::Result<void> RemoveEnvironmentKind(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target) {
  auto kind = EnvironmentKindOf(row.key);
  if (!kind) return std::unexpected(kind.error());
  auto conn = hub::client::factory::ConnectionOf(ctx.factory.Config(), kEnvironmentConnection);
  conn.project = target.project;
  return ::tkctl::environment::Delete(conn, **kind, target.name);
}

}  // namespace tkctl::commands::apply
