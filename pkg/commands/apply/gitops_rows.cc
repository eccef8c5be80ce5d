/*
 * Adapts the walks' common row signature to the pipeline, repository, provisioner, trigger and
 * agent clients. The older-form applies hand over the raw document text with the walk's project id
 * and error stream, leaving the decoding to the client. Agent pools and the current-form deletes
 * pass the command's call instead, and those deletes need only the name and project that the
 * reader left in the target.
 */
#include "pkg/commands/apply/gitops_rows.h"

#include "pkg/apps/agent/agent.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/apps/pipeline/document.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/repository/document.h"
#include "pkg/apps/trigger/trigger.h"
#include "pkg/infra/infraprovisioner/document.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::apply {

utils::Result<void> ApplyPipelineV2(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // The project id comes from the walk context, so it must be set before any of the older-form
  // rows here runs.
  return pipeline::SendPipelineDocument(ctx.factory.Config(), ctx.project_id, document,
                                        pipeline::DocumentUse::kCreateOrReplace, ctx.Err());
}

utils::Result<void> ApplyRepositoryV2(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // Uses the replace mode, where pipelines and triggers use create-or-replace.
  return repository::SendRepositoryDocument(ctx.factory.Config(), ctx.project_id, document,
                                            repository::RepositoryDocumentUse::kReplace, ctx.Err());
}

utils::Result<void> ApplyInfraProvisionerV2(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  return infraprovisioner::SendInfraProvisionerDocument(ctx.factory.Config(), ctx.project_id, document, false,
                                                        ctx.Err());
}

utils::Result<void> ApplyTriggerV2(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  return trigger::SendTriggerDocument(ctx.factory.Config(), ctx.project_id, document,
                                      trigger::TriggerDocumentUse::kCreateOrReplace, ctx.Err());
}

utils::Result<void> ApplyAgentV2(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // The only older-form apply here that also passes the resource file's path.
  auto sent = agent::SendAgentDocument(ctx.factory.Config(), ctx.project_id, document, ctx.file_path, ctx.Err());
  // The platform refuses a second agent of a name with the database's unique-violation code;
  // older agents cannot be updated, so the reason says so rather than quoting the server.
  if (!sent && sent.error().Text().find("ERROR #23505") != std::string::npos)
    return utils::Fail("Agent already exists. Update operation is not supported on Agent");
  // Success and every other failure pass through unchanged, so only the duplicate-name error is
  // reworded.
  return sent;
}

utils::Result<void> ApplyAgentPool(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  // Takes no project id from the walk, unlike the older agent form above.
  return agent::AgentPoolApply(ctx.factory.Call(ctx.cmd), ctx.file_path, document);
}

utils::Result<void> RemovePipelineV3(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  // Uses the target's project, whereas RemoveOlderForm ignores it and uses the configured project
  // id.
  return pipeline::PipelineV3DeleteWithName(ctx.factory.Call(ctx.cmd), target.name, target.project);
}

utils::Result<void> RemoveAgentV3(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return agent::AgentV3Delete(ctx.factory.Call(ctx.cmd), target.name, target.project);
}

}  // namespace tkctl::commands::apply

