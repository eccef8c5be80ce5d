/*
 * Starts a cluster's move to access entries with one request and then follows it to its end,
 * writing progress to the given stream. Connecting, building the body, sending and following run
 * in that order, and the first error ends the call and is returned.
 */
#include "pkg/infra/accessentry/accessentry.h"

#include "pkg/services/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/infra/wait/migration.h"
#include "utils/json/json.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"

namespace tkctl::accessentry {

utils::Result<std::string> MigrateToAccessEntry(bool debug, log::Logger& logger, const config::Config& cfg,
                                                const std::string& cluster, const std::string& target_mode,
                                                utils::Clock& clock, std::ostream& out) {
  auto made = hub::client::factory::Connect(hub::client::factory::ConnectionOf(cfg, {.debug = debug}));
  if (!made) return std::unexpected(made.error());
  // The request addresses the project by name, while the follow-up below uses the project ID. An
  // empty name stops here, before anything is sent.
  const std::string project = cfg.ProjectName;
  if (project.empty()) return utils::Fail("projectname found empty");
  // Approval is always sent as true, so any question to the user has to be asked before this
  // function is called.
  utils::json::Value request = {{"targetAuthenticationMode", target_mode}, {"approve", true}};
  auto body = utils::json::Marshal(request);
  if (!body) return std::unexpected(body.error());
  hub::client::options::ExtOptions opts;
  opts.Name = cluster;
  opts.Project = project;
  opts.Body = *body;
  auto reply = hub::client::typed::ClusterExtOf(*made->client).MigrateToAccessEntry(made->context, opts);
  if (!reply) return std::unexpected(reply.error());
  // Waits only after the request has been accepted. The pause goes through the caller's clock,
  // which the follow-up also receives, so one clock governs both.
  clock.Sleep(std::chrono::seconds(5));
  out << "Migrating IAM identities to Access Entries............\n";
  auto followed = wait::FollowMigration(cfg, cluster, cfg.ProjectID,
                                        {.failed = "MIGRATE_TO_ACCESS_ENTRY_FAILED",
                                         .success = "Successfully migrated IAM identities to Access Entries",
                                         .failure = "Failed to migrate IAM identities to Access Entries: %s",
                                         .pass = "",
                                         .failure_error = "migration of IAM identities to access entries failed"},
                                        out, wait::Options{.clock = &clock, .logger = &logger, .timing = {}});
  if (!followed) return std::unexpected(followed.error());
  // Reached only when following returned no error; an accepted request alone does not count as
  // completed.
  return std::string("Completed");
}

}  // namespace tkctl::accessentry
