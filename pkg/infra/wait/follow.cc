/*
 * Makes one poll of a cluster out of a look-up, a readiness test and a failure test, and hands the
 * verdict on as a Step. Fetch keeps the id from each good reply in the follower, so one follower
 * has to live through the whole wait. Look tests Provisioned before ProvisionFailure, so a ready
 * cluster goes to the caller's callback without its conditions being looked at here.
 */
#include "pkg/infra/wait/follow.h"

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/wait/waits.h"
#include "pkg/services/config/config.h"

namespace tkctl::wait {

utils::Error GetClusterError(const utils::Error& e) { return utils::Error("error while get cluster: " + e.Text()); }

bool EndsWith(const std::string& s, std::string_view suffix) { return s.ends_with(suffix); }

bool Provisioned(const models::ClusterDetails& c) {
  return c.Status == "READY" && EndsWith(c.Provision.Status, "COMPLETE");
}

utils::Result<models::ClusterDetails> ClusterFollower::Fetch() {
  auto rec = id_.empty() ? cluster::GetCluster(cfg_, name_, project_, "")
                         : cluster::GetClusterWithEdgeID(cfg_, id_, project_, "");
  if (!rec) return std::unexpected(GetClusterError(rec.error()));
  id_ = rec->ID;
  return rec;
}

Step ClusterFollower::Look(log::Logger& log, const std::function<Step(const models::ClusterDetails&)>& provisioned) {
  auto c = Fetch();
  if (!c) return Step::Retry(c.error());
  log.Debugf("Response from cluster GET request: %s", *c);
  if (Provisioned(*c)) {
    log.Info("Cluster provision completed");
    return provisioned(*c);
  }
  if (auto failed = ProvisionFailure(*c, log)) return Step::Fail(*failed);
  return Step::Continue();
}

std::optional<utils::Error> ProvisionFailure(const models::ClusterDetails& c, log::Logger& logger) {
  if (EndsWith(c.Status, "FAILED") || EndsWith(c.Provision.Status, "FAILED")) {
    return utils::Error("cluster provision failed");
  }
  // Conditions count only once provisioning is complete. With "CLUSTER_PROVISION_COMPLETE", a
  // cluster status other than READY and no failed condition, the result is empty and Look polls
  // again.
  if (EndsWith(c.Provision.Status, "COMPLETE") && hasAnyClusterConditionFailed(c, logger)) {
    return utils::Error("cluster provision succeeded, but post cluster creation activity failed");
  }
  return std::nullopt;
}

}  // namespace tkctl::wait
