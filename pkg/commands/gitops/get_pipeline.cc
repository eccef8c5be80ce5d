// `get pipeline [name]`: one pipeline or the first 50 of the project; with --v3 the current
// kind's get or list.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/pipeline/views.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// The older road's list shows one page of this many pipelines.
constexpr long long kPipelinePage = 50;

class GetPipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return cli::MaximumNArgs(1)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) {
      if (args.size() == 1) return ::tkctl::pipeline::PipelineV3Get(factory_.Call(cmd), args[0]);
      return ::tkctl::pipeline::PipelineV3List(factory_.Call(cmd));
    }
    auto project = GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    if (args.size() == 1) {
      auto one = ::tkctl::pipeline::GetPipeline(factory_.Config(), args[0], *project);
      if (!one) return std::unexpected(one.error());
      return PrintOneRecord(cmd, *one, ::tkctl::pipeline::PrintPipelines);
    }
    auto page = ::tkctl::pipeline::ListPipelines(factory_.Config(), *project, kPipelinePage, 0);
    if (!page) return std::unexpected(page.error());
    return PrintRecords(cmd, *page, ::tkctl::pipeline::PrintPipelines);
  }
};

TKCTL_REGISTER_OPTIONS(GetPipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
