/*
 * Turns operations that the platform runs in the background into blocking calls built on Follow.
 * Each wait hands Follow a title, a time-out text, a progress text and a closure that makes one
 * poll and answers with a Step: Success or Fail ends the wait, while Continue and Retry lead to
 * another look, Retry carrying the poll's error along. The closures capture by reference, which
 * holds because Follow runs them before it returns. Only the cluster creation wait keeps an object
 * across polls, its follower; the others decide from each fresh reply alone.
 */
#include "pkg/infra/wait/waits.h"

#include <algorithm>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/wait/follow.h"
#include "pkg/services/config/config.h"
#include "utils/strings.h"

namespace tkctl::wait {
namespace {

// A group without a provision record gives an empty status, which WaitForCreateNodeGroup takes as
// still running, so a missing record cannot pass for a finished group.
std::string NodegroupStatus(const models::Nodegroup& ng) {
  return ng.Provision ? ng.Provision->EdgeProvisionData.Status : std::string();
}

}  // namespace

// Both sides are trimmed, so a listed " ng1 " matches a requested "ng1"; upper and lower case
// still differ, and an empty list matches nothing.
bool contains(const std::vector<std::string>& list, const std::string& text) {
  std::string_view want = utils::Trim(text);
  return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return utils::Trim(e) == want; });
}

bool hasAnyClusterConditionFailed(const models::ClusterDetails& cluster, log::Logger& logger) {
  for (const auto& cond : cluster.Cluster.ClusterStatus.Conditions) {
    // The first failed condition ends the search, so one call logs at most one warning even when
    // several conditions have failed.
    if (cond.Status == "Failed") {
      logger.Warnf("Cluster condition %s has failed with reason %s", cond.Type, cond.Reason);
      return true;
    }
  }
  return false;
}

utils::Result<void> WaitForCreateCluster(const config::Config& cfg, const std::string& name, const std::string& project,
                                         const Options& o) {
  auto& log = o.Logger();
  // Lives outside the closure so that what one reply teaches serves the next poll: the first
  // request goes by name, later ones by the id found in the reply.
  ClusterFollower follower(cfg, name, project);
  return Follow(
      o, "Wait for cluster create to complete",
      {Order::kPollFirst, "create cluster command timed out", "Provision in progress, will check in %d seconds", {}},
      [&] { return follower.Look(log, [](const models::ClusterDetails&) { return Step::Success(); }); });
}

utils::Result<void> WaitForCreateNodeGroup(const config::Config& cfg, const std::string& name,
                                           const std::string& project, const std::vector<std::string>& nodegroups,
                                           const Options& o) {
  auto& log = o.Logger();
  return Follow(
      o, "Wait for nodegroup create to complete",
      {Order::kPollFirst, "create nodegroup command timed out", "Provision in progress, will check in %d seconds", {}},
      [&] {
        auto rec = cluster::GetCluster(cfg, name, project, "");
        if (!rec) return Step::Retry(GetClusterError(rec.error()));
        // A requested group that the cluster does not list yet has not been created:
        // its creation is still to come, not finished.
        std::vector<std::string> listed;
        for (const auto& ng : rec->Nodegroups) listed.push_back(ng.NodegroupData.Name);
        // With no requested groups, this loop and the next reject nothing, and the first good
        // reply ends the wait with success.
        for (const auto& want : nodegroups) {
          if (!contains(listed, want)) {
            log.Debugf("Nodegroup %s is not listed yet", want);
            return Step::Continue();
          }
        }
        bool failed = false;
        for (const auto& ng : rec->Nodegroups) {
          if (!contains(nodegroups, ng.NodegroupData.Name)) continue;
          std::string status = NodegroupStatus(ng);
          // Returns even when a failed group has been seen: with ng1 FAILED and ng2 PENDING the
          // wait goes on, and the next poll judges both anew. A status that ends in none of the
          // three suffixes counts as finished.
          if (status.empty() || EndsWith(status, "PENDING") || EndsWith(status, "INPROGRESS")) {
            return Step::Continue();
          }
          if (EndsWith(status, "FAILED")) failed = true;
        }
        log.Debugf("Response from last cluster GET request: %s", *rec);
        if (failed) return Step::Fail(utils::Error("one of more node group creation has failed"));
        log.Info("Nodegroup provision completed");
        return Step::Success();
      });
}

utils::Result<void> WaitForDeleteCluster(const config::Config& cfg, const std::vector<std::string>& names,
                                         const std::string& project, const Options& o) {
  auto& log = o.Logger();
  return Follow(o, "Wait for cluster delete to complete",
                {Order::kPollFirst,
                 "delete cluster command timed out",
                 "Cluster deletion in progress, will check in %d seconds",
                 {}},
                [&] {
                  auto all = cluster::ListAllClusters(cfg, project, "", "");
                  // A failed listing must not pass for a listing without the names, which would
                  // report the deletion as done.
                  if (!all) return Step::Retry(utils::Error("error while listing clusters: " + all.error().Text()));
                  for (const auto& c : *all) {
                    if (contains(names, c.Name)) return Step::Continue();
                  }
                  log.Info("Cluster(s) are deleted");
                  return Step::Success();
                });
}

utils::Result<void> WaitForDeleteNodegroup(const config::Config& cfg, const std::string& nodegroup,
                                           const std::string& name, const std::string& project, const Options& o) {
  auto& log = o.Logger();
  return Follow(o, "Wait for nodegroup delete to complete",
                {Order::kPollFirst,
                 "delete nodegroup command timed out",
                 "NodeGroup deletion in progress, will check in %d seconds",
                 {}},
                [&] {
                  auto rec = cluster::GetCluster(cfg, name, project, "");
                  if (!rec) return Step::Retry(GetClusterError(rec.error()));
                  for (const auto& ng : rec->Nodegroups) {
                    // Compared without trimming, unlike the creation wait: a listed "ng1 " does
                    // not count as "ng1".
                    if (ng.NodegroupData.Name == nodegroup) return Step::Continue();
                  }
                  log.Info("Nodegroup deletion completed");
                  return Step::Success();
                });
}

utils::Result<void> WaitForUpgrade(const config::Config& cfg, const std::string& name, const std::string& project,
                                   const Options& o) {
  auto& log = o.Logger();
  // The tick comes before the first look, so UPGRADED and READY already showing when the wait
  // begins cannot end it at time zero.
  return Follow(
      o, "Wait for Upgrade to complete",
      {Order::kTickFirst, "upgrade cluster command timed out", "Upgrade in progress, will check in %d seconds", {}},
      [&] {
        auto rec = cluster::GetCluster(cfg, name, project, "");
        if (!rec) return Step::Retry(GetClusterError(rec.error()));
        log.Debugf("Response from last cluster GET request: %s", *rec);
        // Both fields must agree: UPGRADED on a cluster that is not READY yet keeps the wait
        // going, whereas a FAILED suffix in either one ends it.
        if (rec->UpgradeStatus == "UPGRADED" && rec->Status == "READY") {
          log.Info("Cluster upgrade completed");
          return Step::Success();
        }
        if (EndsWith(rec->UpgradeStatus, "FAILED") || EndsWith(rec->Status, "FAILED")) {
          return Step::Fail(utils::Error("cluster upgrade failed"));
        }
        return Step::Continue();
      });
}

}  // namespace tkctl::wait
