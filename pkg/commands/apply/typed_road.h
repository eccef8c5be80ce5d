// The generic typed road of the walks: a document of a kind registered in the hub schemes
// is decoded with the resource codec and sent through the typed client's group client of
// its API version. A later family wires a kind by pointing its row (keyed by the kind) at
// these operations once the kind is registered.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pkg/commands/apply/walk.h"
#include "pkg/hub/hub.h"

namespace tkctl::commands::apply {

// Decodes a document with the YAML codec over every registered kind. A decoding failure
// prints "unable to decode file" and comes back wrapped as "unable to decode file '<path>'";
// a document of another kind gives "unable to find <kind> in file '<path>'".
utils::Result<std::unique_ptr<hub::Hub>> DecodeKind(WalkContext& ctx, std::string_view kind,
                                                    const std::string& document);

// Apply with fail-on-exists off, through a fresh typed client.
utils::Result<void> TypedApply(WalkContext& ctx, const ApplyRow& row, const std::string& document);

// The same, through the integrations group's secret sealer client: the sealer's key
// revisions are never sent, whatever the document holds.
utils::Result<void> ApplySecretSealer(WalkContext& ctx, const ApplyRow& row, const std::string& document);

// The decoded object, its name and project (the document's metadata.project; empty means
// the configured project name).
// What a delete needs of a decoded object: its kind, name, project and the object itself.
DeleteTarget TargetOf(std::unique_ptr<hub::Hub> object);

utils::Result<DeleteTarget> TypedRead(WalkContext& ctx, const DeleteRow& row, const std::string& document);
utils::Result<void> TypedDelete(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
