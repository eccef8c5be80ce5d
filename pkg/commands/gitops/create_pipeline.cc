// `create pipeline -f <file>`: an older pipeline document checked and created; with --v3 a
// current-kind pipeline applied.
#include "pkg/apps/pipeline/document.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/gitops/pipeline_sample.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

class CreatePipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create a pipeline using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a pipeline. ",
                       kPipelineSample);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    if (V3Given(cmd)) return ::tkctl::pipeline::PipelineV3Apply(factory_.Call(cmd), file_);
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    return ::tkctl::pipeline::SendPipelineDocument(cfg, cfg.ProjectID, *bytes, ::tkctl::pipeline::DocumentUse::kCreate,
                                                   cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(CreatePipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
