// The rows of the governance kinds in the walks of `apply -f` and `delete -f`: each document
// is decoded by its kind's decoder (artifacts loaded from below the resource file's
// directory; nothing of the document is printed, since profiles and stores carry cloud
// credentials) and sent through the governance client.
#pragma once

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

// Create or update, in the document's own project.
utils::Result<void> ApplyGovernance(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// A secret store is applied as `create secretstore` applies it: with --wait, the apply
// waits for the store's Vault or CSI AWS clusters to be integrated.
utils::Result<void> ApplySecretStore(WalkContext& ctx, const ApplyRow& row, const std::string& document);

// The decoded object with its name and project; a decoding failure ends the walk.
utils::Result<DeleteTarget> ReadGovernance(WalkContext& ctx, const DeleteRow& row, const std::string& document);
// Delete in the document's project, else the configured project name.
utils::Result<void> RemoveGovernance(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
