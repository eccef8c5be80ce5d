// Pipeline <-> the stored pipeline record and its triggers: metadata, stages and the stage graph,
// pipeline variables, sharing, triggers, the active flag and the webhook status.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/pipeline_parts.h"

namespace tkctl::hub::storage::gitops {

Result<void> pipelineConvertor::To(gitopspb::Pipeline& hub, StoragePipeline& w) {
  const pipeline::Pipeline& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The same-named fields but the lists appended to below and the trigger status, then the
  // metadata.
  MergeSameNamed(s, hub, NotCarried<pipelineConvertor>(), {"spec.stages", "spec.variables", "status"});
  MetaToHub(s.metadata, md, false);
  // The stages.
  for (const auto& stage : s.spec.stages) spec.stages.push_back(ToStageSpec(stage));
  // Each edge, in order, to every stage of its source's name.
  for (const auto& e : s.spec.edges) {
    for (auto& stage : spec.stages) {
      if (stage.name != e.source) continue;
      gitopspb::NextStage next;
      next.name = e.target;
      next.weight = e.weight;
      stage.next.push_back(std::move(next));
    }
  }
  // The variables.
  for (const auto& v : s.spec.variables) spec.variables.push_back(ToVariable(v));
  // The sharing, from the share mode and the projects.
  if (auto sharing = resourceutil::SharingOf(static_cast<config::ShareMode>(s.spec.shareMode),
                                             s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  // The triggers that convert.
  for (const auto& t : w.Triggers)
    if (auto trigger = ToTriggerSpec(t)) spec.triggers.push_back(std::move(*trigger));
  // Active when the stored pipeline is activated.
  if (s.status.status == pipeline::PipelineStatusType::Activated) spec.active = true;
  // The trigger status.
  auto status = ToTriggerStatus(w.Triggers);
  if (!status) return std::unexpected(status.error());
  hub.status = std::move(*status);
  return {};
}

Result<void> pipelineConvertor::From(const gitopspb::Pipeline& hub, StoragePipeline& w) {
  pipeline::Pipeline& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The same-named fields but the lists appended to below, then the metadata.
  MergeSameNamed(hub, s, NotCarried<pipelineConvertor>(), {"spec.stages", "spec.variables"});
  MetaFromHub(md, s.metadata);
  // The stages.
  for (const auto& stage : spec.stages) s.spec.stages.push_back(FromStageSpec(stage));
  // The edges, from each stage's next stages.
  for (const auto& stage : spec.stages) {
    for (const auto& next : stage.next) {
      pipeline::PipelineStageEdge e;
      e.source = stage.name;
      e.target = next.name;
      e.weight = next.weight;
      s.spec.edges.push_back(std::move(e));
    }
  }
  // The sharing.
  FromPipelineSharing(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  // The variables.
  for (const auto& v : spec.variables) s.spec.variables.push_back(FromVariable(v));
  // The triggers.
  for (const auto& t : spec.triggers) w.Triggers.push_back(FromTriggerSpec(t));
  // Activated when the hub pipeline is active.
  if (spec.active) s.status.status = pipeline::PipelineStatusType::Activated;
  return {};
}

}  // namespace tkctl::hub::storage::gitops
