// `download agent <name>`: the files of a standalone Docker agent, and with --run its
// docker-compose file started.
#include "pkg/apps/agent/download.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::gitops {
namespace {

using utils::gofmt::Sprintf;

class DownloadAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override { AddAgentDownloadFlags(cmd, output_dir_, run_); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (args.empty())
      return utils::Fail(Sprintf("please enter an agent name, %s", cli::MinimumNArgs(1)(cmd, args).error().Text()));
    if (args.size() > 1)
      return utils::Fail(
          Sprintf("please enter only one agent name, %s", cli::MaximumNArgs(1)(cmd, args).error().Text()));
    return ::tkctl::agent::ValidateFileWritePermissionsIn(output_dir_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return ::tkctl::agent::DownloadAgentFiles(factory_.Call(cmd), args[0], output_dir_, run_);
  }

 private:
  std::string output_dir_ = ".";
  bool run_ = false;
};

TKCTL_REGISTER_OPTIONS(DownloadAgentOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
