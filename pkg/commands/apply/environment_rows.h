// The rows of the environment-manager kinds in the apply and delete walks: each document is
// decoded as its row's kind and applied, or deleted by its name from the project it names (else the
// configured one).
#pragma once

#include <string>

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyEnvironmentKind(WalkContext& ctx, const ApplyRow& row, const std::string& document);
utils::Result<DeleteTarget> ReadEnvironmentKind(WalkContext& ctx, const DeleteRow& row, const std::string& document);
utils::Result<void> RemoveEnvironmentKind(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
