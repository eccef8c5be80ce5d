// `stop pipeline <name> [--job-id <id>]`: stops a run of a pipeline (job 0 when not given).
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class StopPipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().IntVar(
        &job_id_, "job-id", "", 0,
        "Job Id of the pipeline. Providing this flag for stopping a particular job of a given pipeline.");
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    return ::tkctl::pipeline::StopPipeline(cfg, args[0], cfg.ProjectID, job_id_);
  }

 private:
  int job_id_ = 0;
};

TKCTL_REGISTER_OPTIONS(StopPipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
