// `get trigger-event --pipeline <name> --job-id <id>`: the event that started a run.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/views.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::gitops {
namespace {

using utils::gofmt::Sprintf;

// Fetches one trigger event by pipeline, project and job id and prints it. The two flags fill the
// members that Validate then checks, so Run can use them without testing again. Run resolves the
// project first, then makes the lookup, and returns the first error before anything is printed.
class GetTriggerEventOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&pipeline_, "pipeline", "", "",
                                    "Name of the pipeline. Providing this flag for filtering trigger-events by pipeline");
    cmd.PersistentFlags().Int64Var(&job_id_, "job-id", "", 0,
                                   "Job Id. Providing this flag for retrieving particular job's trigger-event details");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The pipeline check goes first, so when both flags are missing the user hears about the
    // pipeline and not the job id.
    if (auto named = RequirePipelineFlag(cmd, args, pipeline_); !named) return named;
    // Zero is also the flag's default, so an explicit --job-id 0 is refused just like a missing
    // one.
    if (job_id_ == 0) return utils::Fail(Sprintf("job-id is required. See examples: \n%s", cmd.Example));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto event = ::tkctl::pipeline::GetTriggerEvent(factory_.Config(), pipeline_, *project, job_id_);
    if (!event) return std::unexpected(event.error());
    return PrintRecords(cmd, factory_.Call(cmd).Out, *event, ::tkctl::pipeline::PrintTriggerEvent);
  }

 private:
  std::string pipeline_;
  std::int64_t job_id_ = 0;
};

TKCTL_REGISTER_OPTIONS(GetTriggerEventOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
