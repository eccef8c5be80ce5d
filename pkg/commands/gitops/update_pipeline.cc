// `update pipeline -f <file>`: the spec of an existing pipeline replaced from an older
// pipeline document; with --v3 a current-kind pipeline applied.
#include "pkg/apps/pipeline/document.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::gitops {
namespace {

// Updates a pipeline from a file, choosing the current-kind apply or the older document send by
// --v3. The path set by the flag is the only state carried from parsing through Validate to Run.
class UpdatePipelineOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update a pipeline using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return RequireFile(cmd, args, "please provide config file for creating a pipeline. ",
                       cmd.Example);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    if (V3Given(cmd)) return ::tkctl::pipeline::PipelineV3Apply(factory_.Call(cmd), file_);
    // Only the older road needs the contents in memory. A failed read returns here, before the
    // configuration is fetched or anything is sent.
    auto bytes = ReadResourceFile(factory_.Logger(), file_);
    if (!bytes) return std::unexpected(bytes.error());
    auto& cfg = factory_.Config();
    // Create and update share this sender, and kUpdate is what selects the update; passing kCreate
    // would turn the command into a create. The last argument is the stream for the result
    // message.
    return ::tkctl::pipeline::SendPipelineDocument(cfg, cfg.ProjectID, *bytes, ::tkctl::pipeline::DocumentUse::kUpdate,
                                                   cmd.OutOrStderr());
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(UpdatePipelineOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
