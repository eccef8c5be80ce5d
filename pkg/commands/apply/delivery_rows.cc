/*
 * Decodes delivery documents by the registry row of their kind and passes the objects on to be
 * applied or deleted. On apply, both entry points share one helper and differ only in the plain
 * flag. On delete, a reader first builds a DeleteTarget and a remover then acts on it, using
 * either the decoded object or just its name and project. The walk context supplies the resource
 * file's path, the command's call and the configured project.
 */
#include "pkg/commands/apply/delivery_rows.h"

#include "pkg/apps/addon/addon.h"
#include "pkg/commands/apply/typed_road.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/apps/namespace/namespace.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::apply {
namespace {

// The row of a delivery row's kind, read from the registry; a kind without one takes no
// document.
const hub::client::road::KindRoad& RowFor(std::string_view key) {
  if (const auto* row = hub::client::road::FindRow(key)) return *row;
  // Static because the function returns a reference, which must outlive the call.
  static const hub::client::road::KindRoad none{.decode = {"resource"}};
  return none;
}

utils::Result<void> Apply(WalkContext& ctx, const ApplyRow& row, const std::string& document, bool plain) {
  const hub::client::road::KindRoad& kind = RowFor(row.key);
  auto object = hub::client::road::DecodeV3(kind, ctx.file_path, document);
  if (!object) return std::unexpected(object.error());
  // Compares addresses, not contents: it matches only while RowFor returns a reference to the
  // registry's own row, so returning a copy would send cluster overrides down the general path.
  // The plain flag plays no part on this branch.
  if (&kind == &delivery::kClusterOverride) return delivery::ApplyClusterOverrideV3(ctx.factory.Call(ctx.cmd), **object);
  return hub::client::road::ApplyV3(ctx.factory.Call(ctx.cmd), **object, plain);
}

}  // namespace

utils::Result<void> ApplyDelivery(WalkContext& ctx, const ApplyRow& row, const std::string& document) {
  return Apply(ctx, row, document, false);
}

utils::Result<void> ApplyDeliveryPlain(WalkContext& ctx, const ApplyRow& row, const std::string& document) {
  return Apply(ctx, row, document, true);
}

utils::Result<DeleteTarget> ReadDelivery(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto object = hub::client::road::DecodeV3(RowFor(row.key), ctx.file_path, document);
  if (!object) return std::unexpected(object.error());
  // The object is moved into the target, so the remover can send it without decoding the document
  // again.
  return TargetOf(std::move(*object));
}

utils::Result<DeleteTarget> ReadDeliveryOrReport(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  auto object = hub::client::road::DecodeV3(RowFor(row.key), ctx.file_path, document);
  if (object) return TargetOf(std::move(*object));
  // Returning a target instead of an error keeps the walk going. Only the kind, taken from the
  // row's key, and the failure are set; name and project are not filled in from the document.
  DeleteTarget target;
  target.kind = std::string(row.key);
  target.read_failure = object.error();
  return target;
}

utils::Result<void> RemoveDelivery(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  // Must come before the object is dereferenced, since a target from ReadDeliveryOrReport that
  // carries a failure has no object. Returning the stored error here makes it a failed delete of
  // this one document.
  if (target.read_failure) return std::unexpected(*target.read_failure);
  return hub::client::road::DeleteV3(ctx.factory.Call(ctx.cmd), *target.object, ctx.factory.Config().ProjectName);
}

utils::Result<void> RemoveInConfiguredProject(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  // Overwrites the project inside the object before it is sent: a registry document naming project
  // "a" is deleted from "b" when "b" is configured. An object without metadata is sent unchanged.
  if (auto* md = target.object->GetMetadata()) md->project = ctx.factory.Config().ProjectName;
  return hub::client::road::DeleteV3(ctx.factory.Call(ctx.cmd), *target.object, ctx.factory.Config().ProjectName);
}

utils::Result<void> RemoveAddon(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  // Works from the target's name and project alone; the decoded object is not used.
  return addon::AddonV3DeleteWithName(ctx.factory.Logger(), ctx.factory.Config(), target.name, target.project);
}

utils::Result<void> RemoveNamespace(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return namespace_::NamespaceV3DeleteWithName(ctx.factory.Config(), target.name, target.project);
}

}  // namespace tkctl::commands::apply
