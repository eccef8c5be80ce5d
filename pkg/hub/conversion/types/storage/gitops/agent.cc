// Agent and AgentPool <-> the stored config Agent and AgentPool: metadata, type and cluster,
// sharing, tuning settings, and the agent's status condensed from its conditions and health.
#include <algorithm>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

namespace tkctl::hub::storage::gitops {
namespace {

using commonpb::ConditionStatus;
using config::AgentConditionType;
using CondStatus = ::tkctl::types::common::TovikConditionStatus;

commonpb::Status toStatus(const config::AgentStatus& s) {
  commonpb::Status out;
  auto busy = [&s](AgentConditionType t) {
    return std::any_of(s.conditions.begin(), s.conditions.end(), [t](const config::AgentCondition& c) {
      return c.type == t && (c.status == CondStatus::Pending || c.status == CondStatus::Retry);
    });
  };
  bool matched = false;
  // The last matching condition in list order decides.
  for (const auto& c : s.conditions) {
    if (c.type == AgentConditionType::AgentUpdate) {
      if (!busy(AgentConditionType::AgentUpdate)) continue;
      out.conditionType = "AgentUpdate";
      out.reason = "Agent Draining is in progress";
    } else if (c.type == AgentConditionType::AgentUpdateSync) {
      if (!busy(AgentConditionType::AgentUpdateSync)) continue;
      out.conditionType = "AgentUpdateSync";
      out.reason = "Agent Upgrade is in progress";
    } else {
      continue;
    }
    out.conditionStatus = ConditionStatus::StatusSubmitted;
    matched = true;
  }
  if (!matched && s.health) {
    const auto& h = *s.health;
    switch (h.status) {
      case config::HealthStatus::UNKNOWN:
      case config::HealthStatus::UNHEALTHY:
        out.conditionType = "AgentUnhealthy";
        out.conditionStatus = ConditionStatus::StatusSubmitted;
        break;
      case config::HealthStatus::HEALTHY:
        out.conditionType = "AgentHealthy";
        out.conditionStatus = ConditionStatus::StatusOK;
        break;
      case config::HealthStatus::INACTIVE:
        out.conditionType = "AgentInactive";
        out.conditionStatus = ConditionStatus::StatusOK;
        break;
      default: break;
    }
    out.lastUpdated = HubTime(h.lastUpdated);
    out.reason = h.comment;
  }
  if (!s.artifactFiles.empty()) {
    out.extra.emplace().files = MapList<commonpb::File>(s.artifactFiles, [](const config::File& f) {
      commonpb::File file;
      file.name = f.name;
      file.data = f.payload;
      return file;
    });
  }
  return out;
}

// Both sides have the same shape: a same-named copy into a new record, none for none.
template <class To, class From>
::tkctl::record::Ptr<To> copyConfig(const From* from) {
  if (from == nullptr) return {};
  To to;
  CopySameNamed(*from, to);
  return to;
}

// The metadata rule of agents and pools: the pipeline bookkeeping key is dropped too.
void ToAgentMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md) {
  MetaToHub(s, md, false);
  md.annotations.erase(std::string(kPipelineMetaKey));
}

}  // namespace

Result<void> agentConvertor::To(gitopspb::Agent& hub, StorageAgent& w) {
  const config::Agent& s = *w.Object;
  auto& spec = *hub.spec.get();
  MergeSameNamed(s, hub, NotCarried<agentConvertor>());
  ToAgentMeta(s.metadata, *hub.metadata.get());
  if (s.spec.agentType == config::AgentType::ClusterAgent) spec.type = "Cluster";
  else if (s.spec.agentType == config::AgentType::DockerAgent) spec.type = "Docker";
  if (!s.spec.clusterName.empty()) spec.cluster.emplace().name = s.spec.clusterName;
  spec.active = !s.spec.inactive;
  if (auto sharing = resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  else spec.sharing.reset();
  spec.config = copyConfig<gitopspb::AgentConfig>(s.spec.config.get());
  hub.status = toStatus(s.status);
  return {};
}

Result<void> agentConvertor::From(const gitopspb::Agent& hub, StorageAgent& w) {
  config::Agent& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, s, NotCarried<agentConvertor>());
  MetaFromHub(md, s.metadata);
  if (spec.type == "Docker") s.spec.agentType = config::AgentType::DockerAgent;
  else if (spec.type == "Cluster") s.spec.agentType = config::AgentType::ClusterAgent;
  if (spec.cluster) s.spec.clusterName = spec.cluster->name;
  s.spec.inactive = !spec.active;
  FromAgentSharing(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  s.spec.config = copyConfig<config::AgentConfig>(spec.config.get());
  return {};
}

Result<void> agentPoolConvertor::To(gitopspb::AgentPool& hub, StorageAgentPool& w) {
  const config::AgentPool& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  MergeSameNamed(s, hub, NotCarried<agentPoolConvertor>());
  ToAgentMeta(s.metadata, md);
  md.createdAt = HubTime(s.metadata.createdAt);
  if (auto sharing = resourceutil::SharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  else spec.sharing.reset();
  auto& status = hub.status.emplace();
  status.healthyAgents = s.status.healthyAgents;
  status.activeAgents = s.status.activeAgents;
  return {};
}

Result<void> agentPoolConvertor::From(const gitopspb::AgentPool& hub, StorageAgentPool& w) {
  config::AgentPool& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, s, NotCarried<agentPoolConvertor>());
  MetaFromHub(md, s.metadata);
  FromAgentSharing(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  s.status.healthyAgents = hub.status ? hub.status->healthyAgents : std::vector<std::string>();
  s.status.activeAgents = hub.status ? hub.status->activeAgents : std::vector<std::string>();
  return {};
}

}  // namespace tkctl::hub::storage::gitops
