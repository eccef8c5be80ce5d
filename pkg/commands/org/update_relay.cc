// `update relay`: add, remove or replace the clusters of a relay network.
#include <algorithm>

#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;

// Works by read, change and write back: the relay is fetched, its cluster labels are edited in
// memory, and the record is sent whole.
class UpdateRelayOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringSliceVar(&addClusters, "add-clusters", "", {}, "Add associated clusters");
    cmd.PersistentFlags().StringSliceVar(&deleteClusters, "del-clusters", "", {}, "Delete associated clusters");
    cmd.PersistentFlags().StringSliceVar(
        &overrideClusters, "override-cluster-list", "", {},
        Sprintf("Set new list of associated clusters; cannot use if --%s or --%s is specified", "add-clusters",
                "del-clusters"));
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    // Tests whether the flags were given, not whether their lists hold anything, so an override
    // with an empty list is still an override and leaves the relay without cluster labels.
    const bool add = cmd.Flags().Changed("add-clusters"), del = cmd.Flags().Changed("del-clusters");
    if (cmd.Flags().Changed("override-cluster-list") && (add || del))
      return utils::Fail(Sprintf("cannot use --%s if --%s or --%s is specified", "override-cluster-list",
                                 "add-clusters", "del-clusters"));
    if (add && del) {
      // An overlap is found whichever list is walked; the choice only decides which shared name is
      // reported. With a, b, c to add and c, b to delete, the add list is walked and b is named.
      const bool add_longer = addClusters.size() >= deleteClusters.size();
      const auto& walk = add_longer ? addClusters : deleteClusters;
      const auto& other = add_longer ? deleteClusters : addClusters;
      for (const auto& c : walk)
        if (std::ranges::find(other, c) != other.end())
          return utils::Fail(Sprintf("%s appears in add-clusters and delete-clusters list, can only appear in one", c));
    }
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const config::Config& cfg = factory_.Config();
    auto relay = ::tkctl::org::GetRelay(cfg, args[0]);
    if (!relay) return std::unexpected(relay.error().Wrap(Sprintf("could fetch relay %s", args[0])));
    // A reference into the fetched record, so edits made through it are part of what UpdateRelay
    // sends.
    auto& labels = relay->RelayNetworkSpec.Placement.ClusterLabels;
    if (cmd.Flags().Changed("override-cluster-list")) {
      labels.clear();
      for (const auto& c : overrideClusters) ::tkctl::org::AddRelayCluster(*relay, c);
    }
    // After an override both this loop and the one for additions have nothing to do, because
    // Validate refuses the flags together. Deletions run before additions, so the check for
    // existing clusters sees the shortened list.
    for (const auto& c : deleteClusters) {
      // Key and value must both match, so a label with another key is kept even if its value
      // equals the cluster name.
      auto it = std::ranges::find_if(labels, [&](const models::PlacementLabel& l) {
        return l.Key == ::tkctl::org::kRelayClusterLabel && l.Value == c;
      });
      // A cluster that is not associated is skipped without a message.
      if (it == labels.end()) continue;
      *it = labels.back();  // the last pair moves into the freed place
      // Order is not kept: removing a from a, b, c leaves c, b. When the match is itself the last
      // pair, it is assigned to itself and then dropped.
      labels.pop_back();
    }
    const std::string& name = relay->TovikMeta.Name;
    for (const auto& c : addClusters) {
      if (std::ranges::any_of(labels, [&](const models::PlacementLabel& l) { return l.Value == c; })) {
        // A cluster already present draws a warning, not an error, and the remaining ones are
        // still handled.
        factory_.Logger().Warnf("network %s already has cluster %s associated", name, c);
        continue;
      }
      ::tkctl::org::AddRelayCluster(*relay, c);
    }
    // Sent even when the loops changed nothing.
    auto updated = ::tkctl::org::UpdateRelay(cfg, args[0], *relay);
    if (!updated) return std::unexpected(updated.error());
    return {};
  }

 private:
  std::vector<std::string> addClusters, deleteClusters, overrideClusters;
};

TKCTL_REGISTER_OPTIONS(UpdateRelayOptions);

}  // namespace
}  // namespace tkctl::commands::org
