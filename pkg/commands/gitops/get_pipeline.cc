// `get pipeline [name]`: one pipeline or the first 50 of the project; with --v3 the current
// kind's get or list.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/pipeline/views.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/commands/gitops/common.h"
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
      if (args.size() == 1) return ::tkctl::delivery::Get(factory_.Call(cmd), ::tkctl::pipeline::kPipelineRoad, args[0]);
      return ::tkctl::delivery::ListAll(factory_.Call(cmd), ::tkctl::pipeline::kPipelineRoad);
    }
    auto& cfg = factory_.Config();
    return GetOneOrPage(
        cmd, args,
        [&](const std::string& name, const std::string& project) {
          return ::tkctl::pipeline::GetPipeline(cfg, name, project);
        },
        [&](const std::string& project) { return ::tkctl::pipeline::ListPipelines(cfg, project, kPipelinePage, 0); },
        ::tkctl::pipeline::PrintPipelines);
  }
};

TKCTL_REGISTER_OPTIONS(GetPipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
