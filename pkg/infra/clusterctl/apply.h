// The declarative apply of one older-form cluster (its Cluster document joined with its
// ClusterConfig documents): v2 types (vSphere, GKE, EKS Anywhere on bare metal) go encoded
// to the infrastructure service, every other type goes as YAML to the edge service's
// cluster-file endpoint, bare-metal (pelvo) clusters with their node work around it, and
// with wait the task set of the reply is followed to its end. Also the task-set status.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/clusterctl/node_runner.h"
#include "pkg/infra/wait/apply.h"
#include "pkg/infra/wait/ticker.h"
#include "utils/error.h"

namespace tkctl::clusterctl {

// The node work of bare-metal clusters: pre-validation of the document's new nodes over SSH
// and the distribution of the node installer after the apply.
class NodeWork {
 public:
  struct Copied {
    std::string text;
    bool all_succeeded = true;
    std::optional<utils::Error> error;
    // Why some node work did not succeed, when no node's own failure says so: the caller's
    // "Installer failed to run on nodes" wraps it.
    std::optional<utils::Error> detail = std::nullopt;
  };
  virtual ~NodeWork() = default;
  // The cluster look-ups are signed with the configuration's profile.
  virtual utils::Result<void> PreValidateConfig(const config::Config& config, const std::string& project,
                                                const std::string& document) = 0;
  // The credentials of the nodes are read with the configuration's profile.
  virtual Copied CopyFilesToNodes(const config::Config& config, const std::string& reply, const std::string& project,
                                  const std::string& document, bool force, bool pre_check, bool apply_failed,
                                  const std::optional<utils::Error>& apply_error) = 0;
};

struct ApplyFlags {
  bool dry_run = false;
  bool force = false;
  bool pre_checks = false;  // pelvo-pre-checks: only the node pre-checks run
  bool wait = false;
  std::string user_agent{};        // sent as the user_agent query value (also when empty)
  std::string external_sharing{};  // sent as cluster_sharing_external when not empty
};

// Where an apply runs, handed in by its command: the wait's clock and timing, and the node
// work (over SSH in the node environment when no other is given).
struct ApplyEnv {
  NodeWork* nodes = nullptr;
  wait::Options wait;
  NodeEnv node{};
};

// Applies one joined cluster text, printing on out; the outcome's text is the reply (or the
// wait's text).
// The multi-document apply calls it once per older-form cluster with the command's dry-run,
// force, pelvo-pre-checks and wait flags and empty user agent and sharing values, e.g.
//   auto out = clusterctl::Apply(logger, config, name, text,
//                                {.dry_run = dry, .force = force, .pre_checks = pre, .wait = wait}, out);
// and reports a failed status as "Error performing apply on cluster \"<name>\": <error>".
wait::Outcome Apply(log::Logger& logger, const config::Config& config, const std::string& cluster_name,
                    const std::string& document, const ApplyFlags& flags, std::ostream& out,
                    const ApplyEnv& env);

// Prints the task set with this id (in the configuration's project) on out and returns its
// text.
wait::Outcome Status(log::Logger& logger, const config::Config& config, const std::string& task_set_id,
                     std::ostream& out);

}  // namespace tkctl::clusterctl
