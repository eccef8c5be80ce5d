// Following an identity migration of an EKS cluster (IAM identities to access entries, IAM
// roles for service accounts to pod identity associations): the cluster's provisioning
// status is read every 10 seconds until it reports the migration complete or failed, for at
// most the waits' time limit.
#pragma once

#include <ostream>
#include <string>

#include "pkg/infra/wait/ticker.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::wait {

struct MigrationTexts {
  std::string failed;       // the status of a failed migration
  std::string success;      // printed with a line end when the cluster reports completion
  std::string failure;      // printed without a line end, "%s" the status comments
  std::string pass;         // printed with a line end before every read ("" for none)
  std::string failure_error;  // the error a failed migration ends with
};

// Reads the cluster (by name, in the project) until the status is "CLUSTER_PROVISION_COMPLETE"
// or the failure status; any other status keeps the loop going. Every read is followed by a
// 10-second pause. A failed read ends with its error, a failed migration with
// `failure_error`, and a migration still running at the time limit with "Timed out waiting
// for operation to complete".
utils::Result<void> FollowMigration(const config::Config& cfg, const std::string& cluster,
                                    const std::string& project_id, const MigrationTexts& texts, std::ostream& out,
                                    const Options& options);

}  // namespace tkctl::wait
