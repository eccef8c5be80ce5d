// `cordon node`, `drain node` and `uncordon node` of a bare-metal cluster: one request, the
// action named by the verb; drain also takes its eviction flags.
#include <cstdint>
#include <string>

#include "pkg/commands/registry.h"
#include "pkg/infra/pelvo/node_action.h"

namespace tkctl::commands {
namespace {

class createCordonOptions : public FactoryOptions {
 public:
  explicit createCordonOptions(Factory& factory, std::string action = "cordon")
      : FactoryOptions(factory), action_(std::move(action)) {}
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&cluster_name, "cluster", "", "", "Cluster name");
    if (action_ == "drain") {
      f.BoolVar(&ignore_daemonsets, "ignore-daemonsets", "", false,
                "By default, this is set to false. Use this option to ignore DaemonSet-managed pods during the drain "
                "operation.");
      f.BoolVar(&delete_emptydir_data, "delete-emptydir-data", "", false,
                "By default, this is set to false. Use this option to continue the drain operation even if there are "
                "pods using emptyDir.");
      f.Int64Var(&grace_period, "grace-period", "", -1,
                 "By default, this is set to -1. Use this option to give pods a specific amount of time (e.g., 30 "
                 "seconds) to shut down cleanly before they are forcefully killed.");
      f.BoolVar(&force, "force", "", false,
                "By default, this is set to false. Use this option to forcefully evict such pods, which may not be "
                "automatically rescheduled, but are necessary to remove when draining the node.");
    }
    (void)cmd.MarkFlagRequired("cluster");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    pelvo::NodeActionRequest req;
    req.cluster = cluster_name;
    req.node = args[0];
    req.action = action_;
    req.ignore_daemonsets = ignore_daemonsets;
    req.delete_emptydir_data = delete_emptydir_data;
    req.force = force;
    req.grace_period = grace_period;
    return pelvo::CreateNodeAction(ReadGlobalOptions(cmd).Debug, factory_.Logger(), factory_.Config(), req, factory_.Call(cmd).Out);
  }

 private:
  std::string action_;
  std::string cluster_name;
  bool ignore_daemonsets = false, delete_emptydir_data = false, force = false;
  int64_t grace_period = -1;
};

class createDrainOptions : public createCordonOptions {
 public:
  explicit createDrainOptions(Factory& factory) : createCordonOptions(factory, "drain") {}
};

class createUnCordonOptions : public createCordonOptions {
 public:
  explicit createUnCordonOptions(Factory& factory) : createCordonOptions(factory, "uncordon") {}
};

TKCTL_REGISTER_OPTIONS(createCordonOptions);
TKCTL_REGISTER_OPTIONS(createDrainOptions);
TKCTL_REGISTER_OPTIONS(createUnCordonOptions);

}  // namespace
}  // namespace tkctl::commands
