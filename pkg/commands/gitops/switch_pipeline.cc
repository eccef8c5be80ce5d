// `activate|deactivate|start pipeline <name>`: a pipeline of the configured project switched
// on or off, or a run of it started.
#include <string>

#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// What the verbs on one pipeline differ in: the call of the pipeline client.
struct PipelineSwitchRow {
  utils::Result<void> (*act)(const config::Config& cfg, const std::string& name, const std::string& project);
};

// The tree row declares the count (exactly one name).
class SwitchPipelineOptions : public FactoryOptions {
 public:
  SwitchPipelineOptions(Factory& factory, const PipelineSwitchRow& row) : FactoryOptions(factory), row_(row) {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    return row_.act(cfg, args[0], cfg.ProjectID);
  }

 private:
  const PipelineSwitchRow& row_;
};

constexpr PipelineSwitchRow kActivatePipeline{::tkctl::pipeline::ActivatePipeline};
using ActivatePipelineOptions = OfKind<SwitchPipelineOptions, kActivatePipeline>;
TKCTL_REGISTER_OPTIONS(ActivatePipelineOptions);
constexpr PipelineSwitchRow kDeactivatePipeline{::tkctl::pipeline::DeactivatePipeline};
using DeactivatePipelineOptions = OfKind<SwitchPipelineOptions, kDeactivatePipeline>;
TKCTL_REGISTER_OPTIONS(DeactivatePipelineOptions);
constexpr PipelineSwitchRow kStartPipeline{::tkctl::pipeline::StartPipeline};
using StartPipelineOptions = OfKind<SwitchPipelineOptions, kStartPipeline>;
TKCTL_REGISTER_OPTIONS(StartPipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
