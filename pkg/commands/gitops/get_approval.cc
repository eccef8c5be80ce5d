// `get approval [name]`: one approval, or the first 50 approvals filtered by pipeline, stage
// and job.
#include "pkg/apps/approval/approval.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "proto/models/tovik_id.h"

namespace tkctl::commands::gitops {
namespace {

// A listing shows one page of this many approvals.
constexpr long long kApprovalPage = 50;

class GetApprovalOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    auto& flags = cmd.PersistentFlags();
    flags.StringVar(&type_, "type", "", "", "Type of the approval. Providing this flag to filter approval type");
    flags.StringVar(&pipeline_, "pipeline", "", "", "pipeline name. Providing this flag for pipeline details");
    flags.StringVar(&stage_, "stage", "", "", "stage name. Providing this flag for stage details in the pipeline");
    flags.Int64Var(&job_id_, "job-id", "", 0, "Instance Id. Providing this flag for instance id");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    if (args.size() == 1) {
      auto one = ::tkctl::approval::GetApprovalById(cfg, args[0], *project);
      if (!one) return std::unexpected(one.error());
      return PrintOneRecord(cmd, factory_.Call(cmd).Out, *one, ::tkctl::approval::PrintApprovals);
    }
    ::tkctl::approval::ApprovalFilters filters{.limit = kApprovalPage, .offset = 0, .pairs = {}};
    if (Given(cmd, "pipeline")) {
      auto found = ::tkctl::pipeline::GetPipeline(cfg, pipeline_, *project);
      if (!found) return std::unexpected(found.error());
      filters.pairs.emplace_back("pipelineId", models::IDText(found->PipelineStatus.PipelineID));
    }
    if (Given(cmd, "stage")) filters.pairs.emplace_back("stageRef", stage_);
    if (Given(cmd, "job-id")) filters.pairs.emplace_back("instanceID", std::to_string(job_id_));
    auto page = ::tkctl::approval::ListApprovals(cfg, *project, filters);
    if (!page) return std::unexpected(page.error());
    return PrintRecords(cmd, factory_.Call(cmd).Out, *page, ::tkctl::approval::PrintApprovals);
  }

 private:
  std::string type_, pipeline_, stage_;
  std::int64_t job_id_ = 0;
};

TKCTL_REGISTER_OPTIONS(GetApprovalOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
