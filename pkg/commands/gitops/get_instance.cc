// `get instance --pipeline <name> [--job-id <id>]`: one run of a pipeline, or all of them.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/views.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/common/ids.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::gitops {
namespace {

using utils::gofmt::Sprintf;

class GetPipelineInstanceOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&pipeline_, "pipeline", "", "",
                                    "Name of the pipeline. Providing this flag for filtering jobs by pipeline");
    cmd.PersistentFlags().StringVar(&job_id_, "job-id", "", "0",
                                    "Job Id. Providing this flag for retrieving particular job details");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequirePipelineFlag(cmd, args, pipeline_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto job = common::ParseColumnInt(job_id_);
    if (!job) {
      // The help first, then the error through the command's normal exit: the run ends
      // with exit code 1 like any failed command.
      cmd.Help();
      return utils::Fail(Sprintf("invalid argument %q for \"--job-id\" flag: %s", job_id_, job.error().Text()));
    }
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    if (*job != 0) {
      auto one = ::tkctl::pipeline::GetPipelineInstance(cfg, pipeline_, *project, *job);
      if (!one) return std::unexpected(one.error());
      return PrintOneRecord(cmd, factory_.Call(cmd).Out, *one, ::tkctl::pipeline::PrintInstances);
    }
    // A limit of -1 asks for every run of the pipeline.
    auto all = ::tkctl::pipeline::ListPipelineInstances(cfg, pipeline_, *project, -1, 0);
    if (!all) return std::unexpected(all.error());
    return PrintRecords(cmd, factory_.Call(cmd).Out, *all, ::tkctl::pipeline::PrintInstances);
  }

 private:
  std::string pipeline_;
  std::string job_id_ = "0";
};

TKCTL_REGISTER_OPTIONS(GetPipelineInstanceOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
