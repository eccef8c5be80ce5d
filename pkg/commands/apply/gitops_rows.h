// The rows of the GitOps kinds in the apply and delete walks: older pipeline, repository and
// provisioner documents are checked and created or replaced by name in the project they name
// (else the apply's); older-form documents are deleted by name in the configured project;
// current-form pipelines are deleted by name through the REST road, in the project the
// document names (else the configured one).
#pragma once

#include <string>

#include "pkg/commands/apply/walk.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyPipelineV2(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// Older repository documents are sent as they are (nothing read first); older provisioner
// documents are created or replaced.
utils::Result<void> ApplyRepositoryV2(WalkContext& ctx, const ApplyRow& row, const std::string& document);
utils::Result<void> ApplyInfraProvisionerV2(WalkContext& ctx, const ApplyRow& row, const std::string& document);
utils::Result<void> ApplyTriggerV2(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// Older agent documents make cluster agents; agent pools go through the typed road.
utils::Result<void> ApplyAgentV2(WalkContext& ctx, const ApplyRow& row, const std::string& document);
utils::Result<void> ApplyAgentPool(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// An older-form document deleted by name with its kind's older delete, in the configured
// project whatever the document names.
template <utils::Result<void> (*kDelete)(const config::Config& cfg, const std::string& name,
                                         const std::string& project)>
utils::Result<void> RemoveOlderForm(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  const config::Config& cfg = ctx.factory.Config();
  return kDelete(cfg, target.name, cfg.ProjectID);
}
utils::Result<void> RemovePipelineV3(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);
utils::Result<void> RemoveAgentV3(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

}  // namespace tkctl::commands::apply
