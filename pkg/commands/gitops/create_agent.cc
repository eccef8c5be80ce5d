// `create agent -f <file>`: a current-kind agent applied; with --download (or --run) a
// Docker agent's files downloaded as `download agent` does.
#include "pkg/apps/agent/download.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::gitops {
namespace {

class CreateAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&download_, "download", "", false, "Download standalone agent files");
    AddAgentDownloadFlags(cmd, output_dir_, run_);
    AddYamlConfigFlagVar(&file_, cmd, "Use this flag to create an agent using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!FileGiven(cmd)) return cli::ExactArgs(1)(cmd, args);
    if (auto alone = NoWordBesideFile(cmd, args, SeeExamples(cmd.Example)); !alone) return alone;
    if (download_) return ::tkctl::agent::ValidateFileWritePermissionsIn(output_dir_);
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto call = factory_.Call(cmd);
    auto agent = ::tkctl::agent::AgentV3Apply(call, file_);
    if (!agent) return std::unexpected(agent.error());
    if (!download_ && !run_) return {};
    if (!(*agent)->spec || (*agent)->spec->type != "Docker") return {};
    const std::string name = (*agent)->metadata ? (*agent)->metadata->name : "";
    return ::tkctl::agent::DownloadAgentFiles(call, name, output_dir_, run_);
  }

 private:
  std::string file_;
  bool download_ = false;
  std::string output_dir_ = ".";
  bool run_ = false;
};

TKCTL_REGISTER_OPTIONS(CreateAgentOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
