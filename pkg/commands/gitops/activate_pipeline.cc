// `activate pipeline <name>`: switches a pipeline on.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class ActivatePipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    return ::tkctl::pipeline::ActivatePipeline(cfg, args[0], cfg.ProjectID);
  }
};

TKCTL_REGISTER_OPTIONS(ActivatePipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
