// The waits that follow reconciler conditions (conversion to a managed cluster) and the
// power state (stop and start).
#include <string_view>
#include <utility>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/wait/waits.h"
#include "pkg/runtime/errors/errors.h"
#include "pkg/services/config/config.h"
#include "proto/qorm/models/edge/reconciler_conditions_status.h"

namespace tkctl::wait {
namespace {

// The conditions a conversion to a managed cluster goes through, in order, by the names the
// platform stores them under.
const std::vector<std::string>& TakeoverConditions() {
  // Built once, on the first call, and then shared. The number of names has to agree with the 3
  // that the poll in WaitForTakeover counts down from.
  static const std::vector<std::string> names = {String(edge::ConditionsType::CloudInfoSynced),
                                                 String(edge::ConditionsType::ClusterConfigGenerated),
                                                 String(edge::ConditionsType::ClusterManaged)};
  return names;
}

// The optional passed in holds an error in each call, and the dereference relies on the helper
// giving one back.
utils::Error Managed(const utils::Error& e, const std::string& msg) {
  return *errors::AsErrorWithMsg(std::optional<utils::Error>(e), msg);
}

// The power operations and the prefix of the states they end in.
constexpr std::pair<std::string_view, std::string_view> kPowerOperations[] = {{"stop", "CLUSTER_STOP"},
                                                                              {"start", "CLUSTER_START"}};

}  // namespace

// Resolves the name to an id once, then polls the reconciler conditions by that id. A failed first
// look-up ends the wait at once with its own error, while a failed conditions read inside the loop
// is retried.
utils::Result<void> WaitForTakeover(const config::Config& cfg, const std::string& name, const std::string& project,
                                    const Options& o) {
  auto& log = o.Logger();
  log.Debug("Wait for convert to managed operation to complete");
  // Created before the look-up, so the time the look-up takes counts towards the limit.
  Ticker ticker(o.Clock(), o.timing.poll, o.timing.limit);
  auto rec = cluster::GetCluster(cfg, name, project, "");
  if (!rec) {
    log.Errorw("Error with GET cluster request", "err", rec.error().Text(), "name", name, "projId", project);
    return std::unexpected(rec.error());
  }
  const std::string id = rec->ID;
  const std::string edge_name = rec->Name;
  // The conditions are requested by id, so without one there is nothing to poll.
  if (id.empty()) {
    log.Errorw("EdgeID is empty in GetCluster response", "name", name, "projId", project);
    return utils::Fail("EdgeID is empty in GetCluster response");
  }
  // The callback adds the id and name to the log at the time limit; RunPolls itself only returns
  // the error text.
  Loop loop{Order::kTickFirst, "Timed out waiting for operation to complete", "",
            [&] { log.Errorw("Timed out waiting for operation to complete", "edgeId", id, "edgeName", edge_name); }};
  auto result = RunPolls(ticker, o, loop, [&] {
    auto conditions = cluster::GetEdgeReconcilerConditions(cfg, id, project);
    if (!conditions) {
      log.Errorw(conditions.error().Text(), "name", name, "projId", project);
      return Step::Retry(Managed(conditions.error(), "Failed to GET edge reconciler conditions"));
    }
    // This copy serves the debug line alone; the verdict below is read from the reply itself.
    models::ConditionsList dump;
    dump.Count = conditions->count;
    dump.Results = conditions->results;
    log.Debugw("Response from GET edge conditions request", "getEdgeConditionsResp", dump);
    // Set anew in each poll, so progress is not carried over and one single reply has to show the
    // conditions as True. Three True entries take it from 3 to 2 to 1, and the third one finds 1
    // and ends the wait.
    int remaining = 3;
    for (const auto& c : conditions->results) {
      // Skipped before the status is parsed, so an unreadable status on some other condition
      // cannot fail the conversion.
      if (!contains(TakeoverConditions(), c.Type)) continue;
      auto value = edge::GetConditionStatusType(c.Status);
      if (!value) {
        log.Errorw(value.error().Text(), "name", name, "projId", project);
        return Step::Fail(Managed(value.error(), "Convert To Managed operation failed"));
      }
      const std::string status = String(*value);
      // False has two meanings, told apart by the failure count: with 0 the condition has not
      // started and polling goes on, with 2 it has failed and the wait ends with its failure
      // reason. An Unknown status counts as in progress whatever the count.
      if (*value == edge::ConditionStatusType::False && c.FailureCount != 0) {
        log.Infow("Cluster condition has failed and is under exponential backoff with cooldown", "edgeId", id,
                  "edgeName", edge_name, "condition", c.Type, "status", status, "failureCount", c.FailureCount,
                  "failureReason", c.FailureReason);
        return Step::Fail(Managed(utils::Error(c.FailureReason), "Convert To Managed operation failed"));
      }
      const char* line = *value == edge::ConditionStatusType::False     ? "Cluster condition has not started yet"
                         : *value == edge::ConditionStatusType::Unknown ? "Cluster condition is in progress"
                                                                        : "Cluster condition has completed";
      log.Infow(line, "edgeId", id, "edgeName", edge_name, "condition", c.Type, "status", status);
      if (*value == edge::ConditionStatusType::True) {
        if (remaining == 1) {
          log.Info("All Convert to Managed conditions have completed");
          return Step::Success();
        }
        --remaining;
      }
    }
    // Reached when fewer than three entries were True, for example two True and one Unknown. As
    // the read itself worked, RunPolls also forgets an earlier read error.
    return Step::Continue();
  });
  // The time-out from RunPolls gets the conversion message here too, not only the failures found
  // in a poll.
  if (!result) return utils::Fail(Managed(result.error(), "Convert To Managed operation failed"));
  return result;
}

utils::Result<void> WaitForClusterStopStart(const config::Config& cfg, bool debug, const std::string& name,
                                            const std::string& project_name, const std::string& operation,
                                            const Options& o) {
  auto& log = o.Logger();
  log.Debugf("Wait for cluster %s to complete", operation);
  Ticker ticker(o.Clock(), o.timing.poll, o.timing.limit);
  // The pause comes after the ticker has started, so it counts towards the limit. With the default
  // 30 seconds for both pause and period, the first tick is already due when the pause ends, so
  // the first poll runs at 30 seconds, not at 60.
  o.Clock().Sleep(o.timing.settle);
  return RunPolls(ticker, o, {Order::kTickFirst, "create " + operation + " command timed out", "", {}}, [&] {
    auto info = cluster::GetClusterPowerInfo(cfg, debug, name, project_name);
    if (!info) return Step::Retry(utils::Error("error while get cluster power info: " + info.error().Text()));
    log.Debugw("Response from cluster power info request", "getClusterPowerInfo", *info);
    // A power operation ends in one of three states, named after it ("stop": CLUSTER_STOP_...).
    for (const auto& [op, prefix] : kPowerOperations) {
      // Only the row of the requested operation is compared, so a stop ignores CLUSTER_START
      // states. An operation that is in neither row would match nothing and poll until the time
      // limit.
      if (operation != op) continue;
      const std::string cluster_op = "Cluster " + std::string(op), state(prefix);
      if (info->Status == state + "_COMPLETE") {
        log.Info(cluster_op + " completed");
        return Step::Success();
      }
      if (info->Status == state + "_FAILED") return Step::Fail(utils::Error(cluster_op + " failed"));
      // The log line speaks of a retry, but this wait does not follow it: it ends here with an
      // error.
      if (info->Status == state + "_TIMED_OUT") {
        log.Info(cluster_op + " timed out and is under retry with backoff");
        return Step::Fail(utils::Error(cluster_op + " timed out"));
      }
    }
    // Other statuses land here, including one still left from before the operation took effect, so
    // they never count as a failure.
    log.Debugf("create %s command in progress, will check in %d seconds", operation, kProgressSeconds);
    return Step::Continue();
  });
}

}  // namespace tkctl::wait
