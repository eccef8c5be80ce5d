/*
 * Follows an apply from its first reply to the end. The reply names a task set, which is polled
 * until its status ends in COMPLETE or FAILED; if that task set created a cluster, a second poll
 * watches the cluster until it is ready. For clusters of type "manual", being ready also requires
 * the blueprint steps to have succeeded, which is judged from the cluster's conditions. The
 * outcome pairs the last reply text with the result, so callers can show the text even on failure.
 */
#include "pkg/infra/wait/apply.h"

#include <array>
#include <map>

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/wait/follow.h"
#include "proto/models/tovik_id.h"

namespace tkctl::wait {
namespace {

struct BlueprintStep {
  const char* type;
  // The format is tied to one string argument, the reason.
  utils::gofmt::CheckedFormat<std::string> sentence;
};
// This order is also the order of the sentences in the failure message, whatever order the
// conditions arrive in.
constexpr std::array<BlueprintStep, 5> kBlueprintSteps = {{
    {"ClusterRegister", "Register step failed with reason: %s."},
    {"ClusterCheckIn", "CheckIn step failed with reason: %s."},
    {"ClusterNamespaceSync", "NamespaceSync step failed with reason: %s."},
    {"ClusterBlueprintSync", "BlueprintSync step failed with reason: %s."},
    {"ClusterReady", "ClusterReady step failed with reason: %s."},
}};

}  // namespace

// Reduces the conditions to one of three states; only SYNC_FAILED carries an error. Conditions of
// other types are ignored.
std::pair<std::string, utils::Result<void>> getEdgeBlueprintStatus(const models::ClusterDetails& cluster) {
  std::map<std::string, std::pair<std::string, std::string>> seen;  // type -> status, reason
  for (const auto& c : cluster.Cluster.ClusterStatus.Conditions) {
    for (const auto& step : kBlueprintSteps) {
      // When a type occurs more than once, the later condition replaces the earlier one.
      if (c.Type == step.type) seen[c.Type] = {c.Status, c.Reason};
    }
  }
  bool all_success = true;
  bool any_failed = false;
  for (const auto& step : kBlueprintSteps) {
    // Indexing adds an empty entry for a step not reported yet. That is neither "Success" nor
    // "Failed", so four successes and one absent step give SYNC_INPROGRESS.
    const std::string& status = seen[step.type].first;
    all_success = all_success && status == "Success";
    any_failed = any_failed || status == "Failed";
  }
  if (all_success) return {"SYNCED", {}};
  // One failed step is enough for SYNC_FAILED, even while others are still unreported.
  if (!any_failed) return {"SYNC_INPROGRESS", {}};
  std::string message = "Blueprint Sync failed. ";
  for (const auto& step : kBlueprintSteps) {
    const auto& [status, reason] = seen[step.type];
    if (status == "Failed") message += utils::gofmt::Sprintf(step.sentence, reason);
  }
  return {"SYNC_FAILED", utils::Fail(message)};
}

Outcome WaitForApply(const config::Config& config, const std::string& reply, const Options& o) {
  auto& log = o.Logger();
  log.Debug("Wait for Apply to complete");
  // One ticker serves both polls, so the wait for the cluster does not start with a fresh one.
  Ticker ticker(o.Clock(), o.timing.poll, o.timing.limit);
  models::ClusterCTLResponse rec;
  if (auto r = rec.UnmarshalJSON(reply); !r) return {reply, std::unexpected(r.error())};
  log.Debugf("Apply clusterCTLResponse %s", rec);
  // No task set id means there is nothing to follow, which counts as success; an id that is
  // present but empty is an error.
  if (!rec.TaskSetID) {
    log.Info("Exiting apply because of no change in apply config file");
    return {reply, {}};
  }
  std::string task_set = models::IDText(*rec.TaskSetID);
  if (task_set.empty()) return {reply, utils::Fail("empty HashId in apply clusterCTLResponse TaskSetID")};

  std::string text = reply;
  std::string created;  // the cluster the task set created
  auto profile = config.GetAppAuthProfile();
  std::string path =
      "/edge/v1/projects/" + cluster::Seg(config.ProjectID) + "/clusterctl/taskset/" + cluster::Seg(task_set) + "/";
  auto task_sets =
      RunPolls(ticker, o,
               {Order::kPollFirst,
                "clusterctl apply command timed out",
                "clustertctl apply in progress, will check in %d seconds",
                {}},
               [&] {
                 auto got = profile.AuthAndRequest(path, "GET", std::nullopt);
                 if (!got) {
                   // Cleared so that a wait ending after a failed request does not return an older
                   // reply as if it were current. The request itself is tried again at the next
                   // poll.
                   text.clear();
                   return Step::Retry(utils::Error("error while getting taskset status: " + got.error().Text()));
                 }
                 text = *got;
                 // Members absent from a reply keep what an earlier reply said.
                 (void)rec.UnmarshalJSON(*got);
                 // Matched by ending, so a prefixed status counts as well as the bare word.
                 if (EndsWith(rec.Status, "COMPLETE")) {
                   log.Info("ClusterCTL Apply command completed");
                   // The first creation operation gives the name to follow; further ones are not
                   // looked at.
                   for (const auto& op : rec.Operations) {
                     if (op.Operation == "ClusterCreation") {
                       created = op.ResourceName;
                       break;
                     }
                   }
                   if (created.empty()) log.Info("Apply operation completed");
                   return Step::Success();
                 }
                 if (EndsWith(rec.Status, "FAILED")) {
                   return Step::Fail(utils::Error("clusterctl apply command failed: " + rec.Comments));
                 }
                 return Step::Continue();
               });
  // The second wait needs a finished task set and a created cluster; otherwise the first result is
  // final.
  if (!task_sets || created.empty()) return {text, task_sets};

  log.Info("Checking if provisioned cluster is READY");
  ClusterFollower follower(config, created, config.ProjectID);
  auto ready = RunPolls(ticker, o,
                        {Order::kPollFirst,
                         "create cluster apply command timed out",
                         "Create Cluster Apply in progress, will check in %d seconds",
                         {}},
                        [&] {
                          return follower.Look(log, [&](const models::ClusterDetails& c) {
                            // Other cluster types need no blueprint check and succeed as soon as
                            // this callback is reached.
                            if (c.ClusterType != "manual") return Step::Success();
                            auto [state, err] = getEdgeBlueprintStatus(c);
                            if (state == "SYNCED") {
                              log.Info("Blueprint sync completed");
                              return Step::Success();
                            }
                            if (state == "SYNC_FAILED") return Step::Done(err);
                            return Step::Continue();
                          });
                        });
  // The text is still the task set's last reply; the cluster poll changes only the result.
  return {text, ready};
}

}  // namespace tkctl::wait
