// The tables of the older pipeline road as view rows: pipelines, the runs of a pipeline and
// the trigger event that started a run. Each item is the record's JSON form; times are shown
// as "Mon Jan _2 15:04:05 MST 2006" in the zone the platform wrote them in.
#pragma once

#include <ostream>
#include <vector>

#include "pkg/services/printer/view.h"
#include "proto/models/pipeline.rec.h"
#include "proto/models/trigger.rec.h"

namespace tkctl::pipeline {

extern const printer::StaticViewRow kPipelineView;
extern const printer::StaticViewRow kPipelineInstanceView;
extern const printer::StaticViewRow kTriggerEventView;

void PrintPipelines(const std::vector<models::Pipeline>& pipelines, std::ostream& out);
void PrintInstances(const std::vector<models::PipelineInstance>& instances, std::ostream& out);
void PrintTriggerEvent(const models::TriggerEventResponseForPipelineInstance& event, std::ostream& out);

}  // namespace tkctl::pipeline
