// `start pipeline <name>`: starts a run of a pipeline.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class StartPipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    return ::tkctl::pipeline::StartPipeline(cfg, args[0], cfg.ProjectID);
  }
};

TKCTL_REGISTER_OPTIONS(StartPipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
