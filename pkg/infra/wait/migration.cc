/*
 * Polls one cluster in a plain loop of its own, without Ticker or RunPolls, so a failed read ends
 * the wait instead of being retried.
 */
#include "pkg/infra/wait/migration.h"

#include "pkg/infra/cluster/lookup.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::wait {

utils::Result<void> FollowMigration(const config::Config& cfg, const std::string& cluster,
                                    const std::string& project_id, const MigrationTexts& texts, std::ostream& out,
                                    const Options& options) {
  utils::Clock& clock = options.Clock();
  const auto deadline = clock.Now() + options.timing.limit;
  for (;;) {
    if (!texts.pass.empty()) out << texts.pass << "\n" << std::flush;
    auto details = cluster::GetCluster(cfg, cluster, project_id, "");
    if (!details) return std::unexpected(details.error());
    const std::string& status = details->Provision.Status;
    utils::Result<void> ended = utils::Fail("");
    bool done = false;
    if (status == "CLUSTER_PROVISION_COMPLETE") {
      out << texts.success << "\n" << std::flush;
      ended = {};
      done = true;
    } else if (status == texts.failed) {
      out << utils::gofmt::Sprintf(utils::gofmt::Runtime(texts.failure), details->Provision.Comments) << std::flush;
      ended = utils::Fail(texts.failure_error);
      done = true;
    }
    // The pause also follows a final status, so the result comes 10 seconds after its text is
    // printed. The limit is tested only after a pause: with 7201 seconds and instant reads, the
    // last read is at 7200 and the time-out is returned at 7210.
    clock.Sleep(std::chrono::seconds(10));
    if (done) return ended;
    if (clock.Now() >= deadline) return utils::Fail("Timed out waiting for operation to complete");
  }
}

}  // namespace tkctl::wait
