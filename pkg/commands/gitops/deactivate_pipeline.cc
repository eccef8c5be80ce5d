// `deactivate pipeline <name>`: switches a pipeline off.
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class DeactivatePipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    return ::tkctl::pipeline::DeactivatePipeline(cfg, args[0], cfg.ProjectID);
  }
};

TKCTL_REGISTER_OPTIONS(DeactivatePipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
