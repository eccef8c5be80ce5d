// Changing settings of existing clusters: the blueprint and its version and the alert
// notifications of one cluster (`update cluster`), and the fleet membership of the clusters
// a label selector picks (`update bulk-clusters add-to-fleet|remove-from-fleet`).
#include <string>
#include <vector>

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

class UpdateClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&blueprint_, "blueprint", "b", "",
                "Blueprint to apply. Will cause the command to error out if the blueprint doesn't exist.");
    f.BoolVar(&enable_alerts_, "enable-alert-notifications", "", false, "Enable alerts notification for the cluster");
    f.BoolVar(&disable_alerts_, "disable-alert-notifications", "", false,
              "Disable alerts notification for the cluster");
    f.StringVar(&version_, "blueprint-version", "", "",
                "Blueprint version to apply. Will cause the command to error out if the blueprint version doesn't "
                "exist.");
    f.BoolVar(&force_sync_, "force-sync", "", false,
              "Force sync will start a new sync overriding the previous ongoing Blueprint sync if any.\nWarning: Force "
              "sync may leave add-ons of an ongoing sync, if any, in an unpredictable state");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    const auto& flags = cmd.Flags();
    const bool enable = flags.Changed("enable-alert-notifications");
    const bool disable = flags.Changed("disable-alert-notifications");
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto c = cluster::GetCluster(factory_.Config(), args[0], *project, "");
    if (!c) return std::unexpected(c.error());
    const bool blueprint_given = flags.Changed("blueprint");
    const bool force_sync = flags.Changed("force-sync");
    auto& cfg = factory_.Config();
    auto& log = factory_.Logger();
    if (blueprint_given) {
      const std::string version = flags.Changed("blueprint-version") ? version_ : "";
      log.Debug(Sprintf("check if blueprint %s is published and exists", blueprint_));
      // A failed listing of the global blueprints counts as a blueprint that is not global:
      // the published check decides.
      auto global = blueprint::IsGlobalBlueprint(cfg, blueprint_, *project);
      if (!global || !*global) {
        auto published = blueprint::CheckPublished(cfg, blueprint_, *project);
        if (!published) return std::unexpected(published.error());
        if (!*published) {
          log.Debug(Sprintf("blueprint %s is not published", blueprint_));
          return utils::Fail(Sprintf("blueprint %s is not published", blueprint_));
        }
        if (!version.empty()) {
          auto state = blueprint::CheckVersionPublishedAndEnabled(cfg, blueprint_, version, *project);
          if (!state) return std::unexpected(state.error());
          if (!state->found) return utils::Fail(Sprintf("blueprint %s version %s is not published", blueprint_, version));
          if (!state->enabled) return utils::Fail(Sprintf("blueprint %s version %s is not enabled", blueprint_, version));
        }
      }
      c->ClusterBlueprint = blueprint_;
      c->ClusterBlueprintVersion = version;
    }
    if (force_sync) c->ForceBlueprintSync = true;
    if (blueprint_given) {
      if (auto updated = cluster::UpdateCluster(cfg, *c, ""); !updated) return updated;
      if (auto published = cluster::PublishClusterBlueprint(cfg, c->Name, c->ProjectID, force_sync); !published)
        return published;
    }
    // The conflict is found only once the blueprint update is made: the command is not
    // atomic, and that update stays.
    if (enable && disable)
      return utils::Fail(
          Sprintf("cannot set both %s and %s flags", "enable-alert-notifications", "disable-alert-notifications"));
    if (disable) return cluster::UpdateClusterAlertNotification(cfg, *c, false, false);
    if (enable) return cluster::UpdateClusterAlertNotification(cfg, *c, true, false);
    return {};
  }

 private:
  std::string blueprint_, version_;
  bool enable_alerts_ = false, disable_alerts_ = false, force_sync_ = false;
};

template <bool kAdd>
class FleetOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return utils::Fail("failed to determine the project id");
    return kAdd ? cluster::AddClustersToFleet(factory_.Config(), args[0], args[1], *project)
                : cluster::RemoveClustersFromFleet(factory_.Config(), args[0], args[1], *project);
  }
};

class AddToFleetOptions : public FleetOptions<true> {
  using FleetOptions::FleetOptions;
};
class RemoveFromFleetOptions : public FleetOptions<false> {
  using FleetOptions::FleetOptions;
};

TKCTL_REGISTER_OPTIONS(UpdateClusterOptions);
TKCTL_REGISTER_OPTIONS(AddToFleetOptions);
TKCTL_REGISTER_OPTIONS(RemoveFromFleetOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
