// Pipeline <-> the stored pipeline record and its triggers: metadata, stages and the stage graph,
// pipeline variables, sharing, triggers, the active flag and the webhook status.
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/pipeline_parts.h"

namespace tkctl::hub::storage::gitops {

Result<void> pipelineConvertor::To(gitopspb::Pipeline& hub, StoragePipeline& w) {
  const pipeline::Pipeline& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // 1-6
  MetaToHub(s.metadata, md, false);
  // 7
  for (const auto& stage : s.spec.stages) spec.stages.push_back(ToStageSpec(stage));
  // 8: each edge, in order, to every stage of its source's name
  for (const auto& e : s.spec.edges) {
    for (auto& stage : spec.stages) {
      if (stage.name != e.source) continue;
      gitopspb::NextStage next;
      next.name = e.target;
      next.weight = e.weight;
      stage.next.push_back(std::move(next));
    }
  }
  // 9
  for (const auto& v : s.spec.variables) spec.variables.push_back(ToVariable(v));
  // 10
  if (auto sharing = resourceutil::SharingOf(static_cast<config::ShareMode>(s.spec.shareMode),
                                             s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  // 11
  for (const auto& t : w.Triggers)
    if (auto trigger = ToTriggerSpec(t)) spec.triggers.push_back(std::move(*trigger));
  // 12
  if (s.status.status == pipeline::PipelineStatusType::Activated) spec.active = true;
  // 13
  auto status = ToTriggerStatus(w.Triggers);
  if (!status) return std::unexpected(status.error());
  hub.status = std::move(*status);
  return {};
}

Result<void> pipelineConvertor::From(const gitopspb::Pipeline& hub, StoragePipeline& w) {
  pipeline::Pipeline& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // 1-3
  MetaFromHub(md, s.metadata);
  // 4
  for (const auto& stage : spec.stages) s.spec.stages.push_back(FromStageSpec(stage));
  // 5
  for (const auto& stage : spec.stages) {
    for (const auto& next : stage.next) {
      pipeline::PipelineStageEdge e;
      e.source = stage.name;
      e.target = next.name;
      e.weight = next.weight;
      s.spec.edges.push_back(std::move(e));
    }
  }
  // 6
  FromPipelineSharing(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  // 7
  for (const auto& v : spec.variables) s.spec.variables.push_back(FromVariable(v));
  // 8
  for (const auto& t : spec.triggers) w.Triggers.push_back(FromTriggerSpec(t));
  // 9
  if (spec.active) s.status.status = pipeline::PipelineStatusType::Activated;
  return {};
}

}  // namespace tkctl::hub::storage::gitops
