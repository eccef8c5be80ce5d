/*
 * Posts the migration request below the cluster, waits briefly, then follows the migration with
 * the messages and failure status given here, writing to `out`. An error from either part is
 * returned as it is, so a caller gets a reply only when both succeeded.
 */
#include "pkg/infra/podidentityassociation/podidentityassociation.h"

#include "pkg/infra/cluster/edge_request.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/wait/migration.h"

namespace tkctl::podidentityassociation {

utils::Result<std::string> Migrate(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                   bool remove_oidc, utils::Clock& clock, std::ostream& out) {
  // Approval is always sent; the caller chooses only whether the OIDC provider is removed.
  nlohmann::ordered_json body = {{"removeOIDC", remove_oidc}, {"approve", true}};
  auto reply = cluster::RequestBelowCluster(cfg, cluster, cfg.ProjectID, "podidentity/migrate", "POST", body);
  if (!reply) return std::unexpected(reply.error());
  // Without this pause the first look could still find the status from before the request.
  clock.Sleep(std::chrono::seconds(5));
  auto followed = wait::FollowMigration(cfg, cluster, cfg.ProjectID,
                                        {.failed = "MIGRATE_TO_POD_IDENTITY_FAILED",
                                         .success = "Successfully migrated IRSA to pod identity associations.",
                                         .failure = "\nMigrate to pod identity failed with error:\n %s",
                                         .pass = "Migrating IRSA to Pod Identity............",
                                         .failure_error = "migration of IRSA to pod identity associations failed"},
                                        out, wait::Options{.clock = &clock, .logger = &logger, .timing = {}});
  if (!followed) return std::unexpected(followed.error());
  // The start request's reply, not the final status.
  return reply;
}

}  // namespace tkctl::podidentityassociation
