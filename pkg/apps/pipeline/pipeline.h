// The pipeline client on the signed REST transport: pipelines of a project below
// /v2/pipeline/project/<id>/pipeline, their activation, their runs and the trigger event that
// started a run. Names are looked up by listing the project's pipelines once (the first
// 10000). It prints nothing; the commands and the multi-document apply present the results.
#pragma once

#include <string>
#include <vector>

#include "proto/models/pipeline.rec.h"
#include "proto/models/trigger.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::pipeline {

utils::Result<void> CreatePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                   const models::PipelineSpec& spec);
// One page; "provided limit (%d) or offset (%d) cannot be negative" before any request.
utils::Result<std::vector<models::Pipeline>> ListPipelines(const config::Config& cfg, const std::string& project_id,
                                                           long long limit, long long offset);
utils::Result<std::vector<models::Pipeline>> ListAllPipelines(const config::Config& cfg,
                                                              const std::string& project_id);
// The first record whose name equals the name exactly; ResourceNotFound of type "pipeline".
utils::Result<models::Pipeline> GetPipeline(const config::Config& cfg, const std::string& name,
                                            const std::string& project_id);
// With create_or_replace the record sent holds the spec alone (the server creates or
// replaces the pipeline of that name); without, the pipeline must exist and only its spec
// is replaced.
utils::Result<void> UpdatePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                   bool create_or_replace, const models::PipelineSpec& spec);
utils::Result<void> DeletePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id);

utils::Result<void> ActivatePipeline(const config::Config& cfg, const std::string& name, const std::string& project_id);
utils::Result<void> DeactivatePipeline(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id);
utils::Result<void> StartPipeline(const config::Config& cfg, const std::string& name, const std::string& project_id);
utils::Result<void> StopPipeline(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                 long long job_id);

// Runs of a pipeline; a limit of -1 asks for all of them.
utils::Result<std::vector<models::PipelineInstance>> ListPipelineInstances(const config::Config& cfg,
                                                                           const std::string& name,
                                                                           const std::string& project_id,
                                                                           long long limit, long long offset);
utils::Result<models::PipelineInstance> GetPipelineInstance(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id, long long job_id);
utils::Result<models::TriggerEventResponseForPipelineInstance> GetTriggerEvent(const config::Config& cfg,
                                                                                const std::string& name,
                                                                                const std::string& project_id,
                                                                                long long job_id);

}  // namespace tkctl::pipeline
