// The rows of infrastructure provisioners in the apply and delete walks: current-form
// documents are applied and deleted through the typed road in the project they name (else
// the configured one); older-form documents are deleted as the other older GitOps kinds are
// (RemoveOlderForm).
#pragma once

#include <string>

#include "pkg/commands/apply/walk.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyInfraProvisionerV3(WalkContext& ctx, const ApplyRow& row, const std::string& document);
utils::Result<void> RemoveInfraProvisionerV3(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
