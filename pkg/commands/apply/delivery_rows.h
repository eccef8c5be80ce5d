// The rows of the delivery kinds in the walks of `apply -f` and `delete -f`: documents are
// decoded by their kind's decoder (local "file://" files loaded from below the resource
// file's directory) and applied through the typed client; deletes go through the typed
// client, or over REST for add-ons and namespaces.
#pragma once

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

// Add-ons, workloads, workload templates and repositories: the request carries the command's debug setting.
utils::Result<void> ApplyDelivery(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// Catalogs, container registries and the three override kinds: a plain request context.
utils::Result<void> ApplyDeliveryPlain(WalkContext& ctx, const ApplyRow& row, const std::string& document);

// The decoded object, its name and project; a decoding failure ends the walk.
utils::Result<DeleteTarget> ReadDelivery(WalkContext& ctx, const DeleteRow& row, const std::string& document);
// The same, but a decoding failure is reported in the row's failure line and the document
// is passed over (workload templates).
utils::Result<DeleteTarget> ReadDeliveryOrReport(WalkContext& ctx, const DeleteRow& row, const std::string& document);

// Typed delete in the document's project, else the configured project name.
utils::Result<void> RemoveDelivery(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);
// Typed delete in the configured project, whatever the document names (registries).
utils::Result<void> RemoveInConfiguredProject(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);
utils::Result<void> RemoveAddon(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);
utils::Result<void> RemoveNamespace(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
