// `update agent -f <file>`: a current-kind agent applied.
#include "pkg/apps/agent/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

// Applies an agent from a YAML file through the current-kind apply, with no --v3 test and no older
// road to fall back on. The -f path is stored at flag parsing and handed on unread, so opening the
// file is left to the apply.
class UpdateAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to update an agent using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(cmd.Example));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto agent = ::tkctl::agent::AgentV3Apply(factory_.Call(cmd), file_);
    // The apply's result type differs from Run's, so the error is rewrapped and a successful value
    // is dropped.
    if (!agent) return std::unexpected(agent.error());
    return {};
  }

 private:
  std::string file_;
};

TKCTL_REGISTER_OPTIONS(UpdateAgentOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
