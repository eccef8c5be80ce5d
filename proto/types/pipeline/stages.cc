/*
 * Finds stages by one linear scan shared by pipelines and runs, with a miss turned into an error
 * by the public functions. The look-ups hand out copies, while SetStageStatus writes into the
 * caller's run.
 */
#include "proto/types/pipeline/stages.h"

#include <fmt/format.h>

#include "pkg/runtime/record/local_time.h"

namespace tkctl::types::pipeline {
namespace {

// The result points into `stages`, so it holds only until that vector reallocates or ends.
template <class Stage>
const Stage* FindStage(const std::vector<Stage>& stages, std::string_view name) {
  for (const auto& s : stages)
    if (s.name == name) return &s;
  return nullptr;
}

utils::Error StageNotFound(std::string_view name) {
  return utils::Error(fmt::format("stage with name {} not found", name));
}

// The clock's time as a point in time shown in the local time zone.
record::Time LocalNow(utils::Clock& clock) { return record::LocalTime(clock.Now()); }

}  // namespace

utils::Result<PipelineStageSpec> GetStageByName(const Pipeline& pipeline, std::string_view name) {
  if (const auto* s = FindStage(pipeline.spec.stages, name)) return *s;
  return std::unexpected(StageNotFound(name));
}

utils::Result<PipelineStageStatus> GetStageByName(const PipelineInstance& instance, std::string_view name) {
  if (const auto* s = FindStage(instance.stages, name)) return *s;
  return std::unexpected(StageNotFound(name));
}

utils::Result<void> SetStageStatus(PipelineInstance& instance, const PipelineStageStatus& status,
                                   utils::Clock& clock) {
  const auto* found = FindStage(instance.stages, status.name);
  if (!found) return std::unexpected(StageNotFound(status.name));
  // The scan gives a const pointer; its distance from the first element is the index for writing,
  // 1 for a match on the second stage.
  auto& stage = instance.stages[static_cast<size_t>(found - instance.stages.data())];
  stage = status;
  // Must follow the copy, which would overwrite it with the caller's time.
  stage.condition.lastUpdated = LocalNow(clock);
  return {};
}

}  // namespace tkctl::types::pipeline
