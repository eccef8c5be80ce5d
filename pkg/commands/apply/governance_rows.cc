/*
 * Sends governance documents through a decoder and connection chosen by the row's key. Apply looks
 * up the kind, decodes the document and only then builds the connection, so a bad document fails
 * before anything is sent. Delete splits this in two: the reader decodes the document into a
 * target, and the remover looks the kind up again and deletes by name and project. Secret stores
 * have their own apply, since it may wait for the clusters.
 */
#include "pkg/commands/apply/governance_rows.h"

#include "pkg/commands/apply/typed_road.h"
#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/governance/secretstore.h"

namespace tkctl::commands::apply {
namespace {

namespace gov = ::tkctl::governance;

utils::Result<const gov::Kind*> GovernanceKind(std::string_view key) {
  const gov::Kind* kind = hub::client::road::FindRow(key);
  // A key with no registry row is an error here, whereas the delivery rows fall back to an empty
  // kind.
  if (kind == nullptr) return utils::Fail("no governance client for " + std::string(key));
  return kind;
}

gov::Connection GovernanceConnection(WalkContext& ctx, std::string_view key) {
  // The OPA profile's client always checks certificates and sends its own user agent.
  return hub::client::factory::RunConnection(ctx.factory.Call(ctx.cmd), key == "OPAProfile", false);
}

}  // namespace

utils::Result<void> ApplyGovernance(WalkContext& ctx, const ApplyRow& row, const std::string& document) {
  auto kind = GovernanceKind(row.key);
  if (!kind) return std::unexpected(kind.error());
  auto object = gov::Decode(**kind, ctx.file_path, document);
  if (!object) return std::unexpected(object.error());
  const gov::Connection conn = GovernanceConnection(ctx, row.key);
  std::ostream& out = ctx.factory.Call(ctx.cmd).Out;
  // Written after a successful decode and before the request, so the line appears even when the
  // apply then fails.
  gov::SayDecoded(out, **object);
  return gov::Apply(conn, **object, out);
}

utils::Result<void> ApplySecretStore(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // A store carries no files of its own, so the document is decoded without its file's path
  // (the decoding errors name an empty file).
  auto store = gov::Decode(gov::SecretStoreKind(), "", document);
  if (!store) return std::unexpected(store.error());
  // Held in a named variable because the wait options below take the address of its clock, which
  // must stay valid until the apply, and any waiting in it, has returned.
  const context::Call run = ctx.factory.Call(ctx.cmd);
  return gov::ApplySecretStore(hub::client::factory::RunConnection(run), **store, {run.Globals.Wait, &run.Clock},
                               run.Out);
}

utils::Result<DeleteTarget> ReadGovernance(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto kind = GovernanceKind(row.key);
  if (!kind) return std::unexpected(kind.error());
  auto object = gov::Decode(**kind, ctx.file_path, document);
  if (!object) return std::unexpected(object.error());
  // Announced while reading, before the delete itself is attempted.
  gov::SayDecoded(ctx.factory.Call(ctx.cmd).Out, **object);
  return TargetOf(std::move(*object));
}

utils::Result<void> RemoveGovernance(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target) {
  auto kind = GovernanceKind(row.key);
  if (!kind) return std::unexpected(kind.error());
  // The decoded object is not sent; the kind, name and project identify what to delete.
  return gov::Delete(GovernanceConnection(ctx, row.key), **kind, target.name, target.project);
}

}  // namespace tkctl::commands::apply
