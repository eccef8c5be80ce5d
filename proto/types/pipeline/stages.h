// Finding a stage of a pipeline or of a pipeline run by its name, and replacing the status of
// one stage of a run. Names match byte for byte; the first stage in list order that carries
// the name is the one found.
#pragma once

#include <string_view>

#include "proto/types/pipeline/pipeline.rec.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::types::pipeline {

// A copy of the first stage of the pipeline's spec named `name`; an empty stage and
// "stage with name <name> not found" when none is.
utils::Result<PipelineStageSpec> GetStageByName(const Pipeline& pipeline, std::string_view name);

// The same over the stage statuses of a run.
utils::Result<PipelineStageStatus> GetStageByName(const PipelineInstance& instance, std::string_view name);

// Replaces the first stage status of the run named like `status` with a copy of it, then sets
// that stage's condition `lastUpdated` to the clock's time in the local time zone. When no
// stage carries the name the run is left unchanged and "stage with name <name> not found" is
// returned. A stage is never appended.
utils::Result<void> SetStageStatus(PipelineInstance& instance, const PipelineStageStatus& status,
                                   utils::Clock& clock);

}  // namespace tkctl::types::pipeline
