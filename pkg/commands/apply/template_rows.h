// The rows of cluster templates and their snapshots in the apply and delete walks: each
// document goes to the platform as it stands, in the project it names (else the
// configured one).
#pragma once

#include <string>

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

// Creates or updates the template and prints the platform's reply.
utils::Result<void> ApplyClusterTemplate(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// Publishes a snapshot of the template the document names and prints the reply.
utils::Result<void> ApplyClusterTemplateSnapshot(WalkContext& ctx, const ApplyRow& row, const std::string& document);

// Project and name (and, for a snapshot, its template's name in `parent`).
utils::Result<DeleteTarget> ReadClusterTemplate(WalkContext& ctx, const DeleteRow& row, const std::string& document);
utils::Result<DeleteTarget> ReadClusterTemplateSnapshot(WalkContext& ctx, const DeleteRow& row,
                                                        const std::string& document);
utils::Result<void> RemoveClusterTemplate(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);
utils::Result<void> RemoveClusterTemplateSnapshot(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
