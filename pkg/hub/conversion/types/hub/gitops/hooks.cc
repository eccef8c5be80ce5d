// The kinds' virtual tables, emitted once here rather than in every user of hooks.h, and the
// audit details of agent pools.
// The rows naming each kind's class come first: the object factory and Clone that the
// tables instantiate here must make the kind's own class, not the plain record kind (the
// linker may keep this copy for the whole program).
#include "proto/types/hub/gitopspb/gitops.kinds.h"
#include "pkg/hub/conversion/types/hub/gitops/hooks.h"

#include <fmt/format.h>

namespace tkctl::hub::gitops {
namespace {

std::vector<AuditEventDetail> PoolDetail(const AuditScope& scope, const char* action, const char* done,
                                         const char* failed, const utils::Error* err) {
  AuditEventDetail d;
  d.EventType = fmt::format("agentpool.{}.{}", action, err ? "failure" : "success");
  d.Detail.Message = fmt::format("Agent Pool {} {}", scope.GetName(), err ? failed : done);
  d.Detail.Meta = {{"name", scope.GetName()}, {"project", scope.GetProjectName()}};
  return {d};
}

}  // namespace

Agent::~Agent() = default;
AgentPool::~AgentPool() = default;
InfraProvisioner::~InfraProvisioner() = default;
SecretGroup::~SecretGroup() = default;
Pipeline::~Pipeline() = default;

std::vector<AuditEventDetail> AgentPool::GetAuditApplyDetails(const AuditScope& scope, const utils::Error* err) {
  return PoolDetail(scope, "apply", "applied", "apply failed", err);
}

std::vector<AuditEventDetail> AgentPool::GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* err) {
  return PoolDetail(scope, "delete", "deleted", "delete failed", err);
}

}  // namespace tkctl::hub::gitops
