// `upgrade cluster` (the Kubernetes version of an EKS cluster's control plane and node
// groups, or an AKS cluster's node pools) and `update cluster endpoints` (public and
// private access to an EKS cluster's API endpoint).
#include <algorithm>
#include <string>
#include <vector>

#include "pkg/infra/cluster/eks/eks.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/wait_options.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

class UpgradeClusterEKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&version_, "version", "", "", "k8s version to upgrade to");
    f.StringVar(&mode_, "mode", "", "both",
                "k8s upgrade mode. Valid values are: \"both\", \"control-plane-only\", \"node-pools-only\", "
                "\"node-groups-only\"");
    f.StringSliceVar(&node_groups_, "node-groups", "", {}, "list of nodegroups to be upgraded");
    f.StringSliceVar(&node_pools_, "node-pools", "", {}, "list of nodepools to be upgraded");
    f.BoolVar(&retry_, "retry", "", false, "retry upgrade");
    (void)cmd.MarkFlagRequired("version");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>&) override {
    if (version_.empty()) return utils::Fail("version cannot be empty");
    if (cmd.Flags().Changed("node-groups") && cmd.Flags().Changed("node-pools"))
      return utils::Fail("either one of \"--node-pools\" or \"--node-groups\" must be specified");
    names_ = node_groups_;
    names_.insert(names_.end(), node_pools_.begin(), node_pools_.end());
    mode_ = utils::ToLowerAscii(std::move(mode_));
    if (mode_ == "both" || mode_ == "node-pools-only" || mode_ == "node-groups-only") return {};
    if (mode_ == "control-plane-only") {
      if (!names_.empty()) return utils::Fail("node pools/groups should not specified for control plane upgrade");
      return {};
    }
    return utils::Fail(Sprintf("invalid upgrade mode specified: %s. Valid values are: \"both\", "
                               "\"control-plane-only\", \"node-pools-only\", \"node-groups-only\"",
                               mode_));
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto wait = WaitFlag(cmd);
    if (!wait) return std::unexpected(wait.error());
    if (auto sent = cluster::eks::UpgradeClusterEks(factory_.Config(), args[0], version_, *project, mode_, retry_,
                                                    names_, factory_.Logger());
        !sent)
      return sent;
    if (*wait) return wait::WaitForUpgrade(factory_.Config(), args[0], *project, WaitOptions(factory_));
    return {};
  }

 private:
  std::string version_, mode_;
  std::vector<std::string> node_groups_, node_pools_, names_;
  bool retry_ = false;
};

class EndpointClusterEKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&private_, "private-access", "", false, "Set Cluster Endpoint to Private");
    cmd.Flags().BoolVar(&public_, "public-access", "", false, "Set Cluster Endpoint to Public");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (!private_ && !public_) return utils::Fail("PrivateAccess and PublicAccess both cannot be false");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    return cluster::eks::UpdateEndpointCluster(factory_.Config(), args[0], *project, private_, public_,
                                               factory_.Logger());
  }

 private:
  bool private_ = false, public_ = false;
};

TKCTL_REGISTER_OPTIONS(UpgradeClusterEKSOptions);
TKCTL_REGISTER_OPTIONS(EndpointClusterEKSOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
