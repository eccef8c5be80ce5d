// `kubeconfig download`: the user's kubeconfig from the platform, printed or written to
// the file named by --to-file. The file holds credentials: it is written owner-only
// through the safe-file helper, and a file that exists already is never replaced.
#include "pkg/commands/clusterops/kubeconfig_fetch.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

class KubeconfigDownloadOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override { AddKubeconfigFlags(cmd, &namespace_, &cluster_, &to_file_); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto& logger = factory_.Logger();
    logger.Info(Sprintf("Start [%s]", cmd.CommandPath()));
    auto kubeconfig = FetchUserKubeconfig(factory_.Config(), namespace_, cluster_);
    if (!kubeconfig) {
      exit::SetExitWithError(kubeconfig.error(), 1, "Failed to get kubeconfig");
      return {};
    }
    if (to_file_.empty()) {
      factory_.Call(cmd).Out << *kubeconfig << "\n";
    } else if (auto written = WriteNewFile(to_file_, *kubeconfig); !written) {
      exit::SetExitWithError(written.error(), 1, "Failed to store the downloaded kubeconfig file ");
      return {};
    } else {
      factory_.Call(cmd).Out << "kubeconfig downloaded to file - " << to_file_ << "\n";
    }
    logger.Info(Sprintf("End [%s]", cmd.CommandPath()));
    return {};
  }

 private:
  std::string namespace_;
  std::string cluster_;
  std::string to_file_;
};

TKCTL_REGISTER_OPTIONS(KubeconfigDownloadOptions);

}  // namespace

}  // namespace tkctl::commands::clusterops
