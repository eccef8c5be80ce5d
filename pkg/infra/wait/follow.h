// The cluster poll shared by the creation wait and the cluster phase of the apply wait:
// the look-up by name until a reply carries the cluster's id, then by id; and the verdict
// on a provisioning cluster that is not ready yet.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pkg/infra/wait/ticker.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::wait {

class ClusterFollower {
 public:
  ClusterFollower(const config::Config& cfg, std::string name, std::string project)
      : cfg_(cfg), name_(std::move(name)), project_(std::move(project)) {}
  // The cluster's record; a failed look-up is "error while get cluster: <error>".
  utils::Result<models::ClusterDetails> Fetch();
  // One poll of a provisioning cluster: a failed look-up is tried again, a reply is logged at
  // debug level; a completed provisioning is logged ("Cluster provision completed") and ends as
  // `provisioned` says, one that ended badly fails (ProvisionFailure); else the next poll.
  Step Look(log::Logger& log, const std::function<Step(const models::ClusterDetails&)>& provisioned);

 private:
  const config::Config& cfg_;  // signs the look-ups; outlives the follower
  std::string name_;
  std::string project_;
  std::string id_;  // of the last reply
};

// The provisioning has ended badly: "cluster provision failed" when the cluster or its
// provisioning failed; "cluster provision succeeded, but post cluster creation activity
// failed" when provisioning completed and a cluster condition failed. None otherwise.
std::optional<utils::Error> ProvisionFailure(const models::ClusterDetails& cluster, log::Logger& logger);

// A failed cluster look-up as every wait reports it: "error while get cluster: <error>".
utils::Error GetClusterError(const utils::Error& e);

bool EndsWith(const std::string& s, std::string_view suffix);
bool Provisioned(const models::ClusterDetails& cluster);  // READY and provisioning COMPLETE

}  // namespace tkctl::wait
