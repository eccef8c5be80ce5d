// Whole-cluster lifecycle: `delete cluster` (with the Google Cloud cluster behind a GKE
// cluster), `start cluster`, `stop cluster` and `terminate cluster`.
#include <string>
#include <vector>

#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/v3/v3.h"
#include "pkg/infra/clustercreate/gke_delete.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/confirm.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/wait_options.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "pkg/infra/terminate/terminate.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

class DeleteClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&type_, "type", "t", "", "Cluster type [gke]");
    f.BoolVar(&yes_, "yes", "y", false, "Delete the cluster without confirmation");
    f.BoolVar(&force_, "force", "", false, "Force delete the cluster");
    f.StringVar(&gke_project_, "gkeproject", "", "", "Google cloud project name when cluster type is 'gke'");
    f.StringVar(&region_, "region", "", "", "Google cloud region when cluster type is 'gke'");
    f.StringVar(&zone_, "zone", "", "", "Google cloud zone when cluster type is 'gke'");
  }

  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto wait = WaitFlag(cmd);
    if (!wait) return std::unexpected(wait.error());
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (!type_.empty()) {
      if (type_ != "gke") return utils::Fail(Sprintf("Do not support delete cluster of type %s", type_));
      if (gke_project_.empty()) return utils::Fail("must specify gke project name");
      if (region_.empty() && zone_.empty()) return utils::Fail("must specify GKE region or zone");
    }
    if (!yes_ && !AskToGoOn(factory_, cmd)) return {};
    auto& log = factory_.Logger();
    std::vector<std::string> gke_failed;
    for (const auto& name : args) {
      if (auto deleted = cluster::DeleteCluster(factory_.Config(), name, *project, force_, ""); deleted) {
        log.Info(Sprintf("Deleted %s", name));
      } else if (type_.empty() || deleted.error().Text().find("cluster not found") == std::string::npos) {
        return deleted;
      }
      if (type_ != "gke") continue;
      auto gke = clustercreate::gkeDeleteCluster(log, factory_.Env(), name, gke_project_, zone_, region_, false, true);
      if (!gke) {
        factory_.Call(cmd).Out << "Failed to delete GKE cluster  " << name << " " << gke.error().Text() << "\n";
        gke_failed.push_back(name);
        continue;
      }
      log.Info(Sprintf("Deleted GKE cluster %s ", name));
    }
    // A Google Cloud cluster left behind is a failure of the command, reported after the
    // other names have had their turn.
    if (!gke_failed.empty()) {
      std::string names;
      for (const auto& n : gke_failed) names += (names.empty() ? "" : ", ") + n;
      return utils::Fail(Sprintf("failed to delete GKE cluster(s): %s", names));
    }
    if (*wait) return wait::WaitForDeleteCluster(factory_.Config(), args, *project, WaitOptions(factory_));
    return {};
  }

 private:
  std::string type_, gke_project_, region_, zone_;
  bool yes_ = false, force_ = false;
};

// Start and stop differ only in the request and the wait's operation text.
template <bool kStart>
class PowerOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto wait = WaitFlag(cmd);
    if (!wait) return std::unexpected(wait.error());
    const std::string project = factory_.Config().ProjectName;
    auto sent = kStart ? cluster::StartCluster(factory_.Call(cmd), args[0], project)
                       : cluster::StopCluster(factory_.Call(cmd), args[0], project);
    if (!sent) return sent;
    if (*wait)
      return wait::WaitForClusterStopStart(factory_.Config(), ReadGlobalOptions(cmd).Debug, args[0], project, kStart ? "start" : "stop", WaitOptions(factory_));
    return {};
  }
};

class StartClusterOptions : public PowerOptions<true> {
 public:
  using PowerOptions::PowerOptions;
};
class StopClusterOptions : public PowerOptions<false> {
 public:
  using PowerOptions::PowerOptions;
};

class TerminateClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    // The argument check lets no name through; the run needs one.
    if (args.empty()) return cli::ExactArgs(1)(cmd, args);
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto reply = terminate::TerminateClusterOperation(factory_.Logger(), factory_.Config(), args[0], *project);
    if (!reply) return std::unexpected(reply.error());
    if (auto printed = printer::PrintReply(printer::Form::kJson, *reply, {.as_sent = true}, factory_.Call(cmd).Out);
        !printed) {
      factory_.Logger().Error(
          Sprintf("error while print terminate cluster operation status for cluster (%s), error: %s", args[0],
                  printed.error().Text()));
      return utils::Fail(Sprintf("failed to print terminate cluster operation status for cluster %s, err: %v",
                                 args[0], printed.error().Text()));
    }
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DeleteClusterOptions);
TKCTL_REGISTER_OPTIONS(StartClusterOptions);
TKCTL_REGISTER_OPTIONS(StopClusterOptions);
TKCTL_REGISTER_OPTIONS(TerminateClusterOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
