#include "pkg/governance/secretstore.h"

#include <chrono>
#include <functional>

#include "pkg/hub/client/road/rows.h"
#include "pkg/runtime/log/log.h"
#include "pkg/governance/facts.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/masked.h"
#include "proto/types/config/config.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/jsonpath/jsonpath.h"
#include "utils/url.h"

namespace tkctl::governance {
namespace {

using utils::gofmt::Sprintf;

// The Vault wait polls every 5 seconds for at most as long as the cluster waits (7201 s).
constexpr int kStorePollSeconds = 5;
constexpr int kVaultPolls = 7201 / kStorePollSeconds;
// The CSI AWS wait gives up after this many polls (100 seconds).
constexpr int kCsiAwsPolls = 20;

std::string StoreText(const Value& object, const char* path) { return utils::jsonpath::ValueText(object, path); }

// The list at the path; an empty one when there is none.
Value ListAt(const Value& object, const std::string& path) {
  auto found = utils::jsonpath::Get(object, path);
  return found && found->is_array() ? *found : Value::array();
}

// "a, b" of a list's member; the clusters of a Vault store, "-" for other providers.
std::string JoinMember(const Value& list, const char* member) {
  std::string out;
  if (list.is_array())
    for (const auto& e : list)
      if (e.is_object()) out += StoreText(e, member) + ", ";
  if (out.ends_with(", ")) out.resize(out.size() - 2);
  return out;
}
std::string StoreClusters(const Value& object) {
  if (StoreText(object, "spec.provider") != "Vault") return "-";
  auto clusters = utils::jsonpath::Get(object, "spec.config.vault.clusters");
  return clusters ? JoinMember(*clusters, "clusterName") : "";
}

constinit const printer::StaticViewRow kSecretStoreView{[] {
  return printer::ViewRow{{{"secret store name", "metadata.name"}, {"secret store provider", "spec.provider"},
                           {"clusters", "", StoreClusters}}}; }};
using VaultCluster = types::config::VaultClusterDetails;
using StoreSummary = types::config::SecretStoreSummary;
using StoreCondition = types::config::SecretStoreWorkloadCondition;

std::string VaultStatus(const VaultCluster& cluster) { return types::config::String(cluster.status); }
std::string ConditionType(const StoreCondition& c) { return types::config::String(c.type); }
std::string ConditionStatus(const StoreCondition& c) { return types::common::String(c.status); }

// A store's status extra data (a free object) read as the record of its provider's
// per-cluster state. What reads is used and the rest is left empty: a status without the
// data, or with data of another shape, gives no clusters.
template <class Details>
Details DetailsOf(const Value& status) {
  Details details;
  if (auto data = utils::jsonpath::Get(status, "status.extra.data"); data && data->is_object())
    (void)details.UnmarshalJSON(data->dump());
  return details;
}
template <class Details>
utils::Result<Details> StoreDetails(const Connection& conn, const Value& store) {
  auto status = FetchJSON(conn, SecretStoreKind(), StoreText(store, "metadata.name"),
                          StoreText(store, "metadata.project"), true);
  if (!status) return std::unexpected(status.error());
  return DetailsOf<Details>(*status);
}

// The Vault clusters of the store's status; the CSI AWS summaries.
utils::Result<std::vector<VaultCluster>> VaultClusters(const Connection& conn, const Value& store) {
  auto details = StoreDetails<types::config::SecretStoreProcessDetails>(conn, store);
  if (!details) return std::unexpected(details.error());
  if (!details->vault) return std::vector<VaultCluster>{};
  return std::move(details->vault->clusters);
}
utils::Result<std::vector<StoreSummary>> CsiAwsSummaries(const Connection& conn, const Value& store) {
  auto details = StoreDetails<types::config::SecretStoreSummaryViewList>(conn, store);
  if (!details) return std::unexpected(details.error());
  return std::move(details->items);
}

void PrintVaultClusterDetails(const VaultCluster& cluster, std::ostream& out) {
  // The token reviewer JWT lets its holder review the cluster's tokens: never shown whole.
  out << Sprintf("\nNOTE: vault integration successful for cluster %s:\n", cluster.clusterName)
      << Sprintf("\nKubernetes Host: %s\n", cluster.kubernetesHost)
      << Sprintf("\nToken Reviewer JWT: %s\n", config::MaskSecret(cluster.tokenReviewerJWT))
      << Sprintf("\nKubernetes CA Cert: %s\n", cluster.kubernetesCACert) << "\n";
}

void PrintCsiAwsClusterDetails(const Value& store, const std::string& cluster, std::ostream& out) {
  out << Sprintf("\nNOTE: csi aws integration successful for cluster %s:\n", cluster);
  for (const auto& c : ListAt(store, "spec.config.csiAws.clusters")) {
    if (!c.is_object() || StoreText(c, "clusterName") != cluster) continue;
    out << Sprintf("\nService Accounts - %s\n", JoinMember(ListAt(c, "irsa"), "serviceAccountName"))
        << Sprintf("\nService Provider Classes - %s\n", JoinMember(ListAt(c, "secretProviderClasses"), "name"))
        << "\n";
  }
}

// Reads the store's per-cluster records (read(), its error ending the wait) every
// kStorePollSeconds, at most `polls` times, and hands each reading to `step`, until it says
// the wait is done or fails; a failed step ends the wait with its error. True when a step
// said done, false when the polls ran out. `out` is flushed after each reading.
template <class Read, class Step>
utils::Result<bool> PollStore(utils::Clock& clock, int polls, Read&& read, Step&& step, std::ostream& out) {
  for (int poll = 0; poll < polls; ++poll) {
    clock.Sleep(std::chrono::seconds(kStorePollSeconds));
    auto details = read();
    if (!details) return std::unexpected(details.error());
    utils::Result<bool> done = step(poll, *details);
    out << std::flush;
    if (!done) return std::unexpected(done.error());
    if (*done) return true;
  }
  return false;
}

utils::Result<void> WaitForVault(const Connection& conn, const Value& store, utils::Clock& clock, std::ostream& out) {
  auto step = [&](int poll, const std::vector<VaultCluster>& clusters) -> utils::Result<bool> {
    bool done = true;
    for (const auto& cluster : clusters) {
      const std::string status = VaultStatus(cluster);
      if (conn.logger != nullptr) conn.logger->Debug(Sprintf("Status fetch count: %d, Status: %s\n", poll, status));
      if (status == "VaultIntegrationSuccess") {
        PrintVaultClusterDetails(cluster, out);
      } else if (status == "VaultIntegrationInProgress") {
        out << Sprintf("\nstatus[%d]: vault integration process in progress...\n", poll);
        done = false;
      } else if (status == "VaultIntegrationFailed") {
        if (conn.logger != nullptr) conn.logger->Debug(Sprintf("Vault integration failed reason: %s\n", cluster.reason));
        return utils::Fail("Vault integration failed for cluster " + cluster.clusterName + " with reason: " +
                           cluster.reason);
      } else if (poll >= 20) {
        done = true;
      }
    }
    return done;
  };
  auto waited = PollStore(clock, kVaultPolls, [&] { return VaultClusters(conn, store); }, step, out);
  if (!waited) return std::unexpected(waited.error());
  if (*waited) return {};
  return utils::Fail(Sprintf("timed out waiting for the vault integration of secret store %s",
                             StoreText(store, "metadata.name")));
}

bool AnyCondition(const std::vector<StoreCondition>& conditions, std::initializer_list<const char*> types,
                  const char* status) {
  for (const auto& c : conditions) {
    if (ConditionStatus(c) != status) continue;
    for (const char* t : types)
      if (ConditionType(c) == t) return true;
  }
  return false;
}

utils::Result<void> WaitForCsiAws(const Connection& conn, const Value& store, utils::Clock& clock,
                                  std::ostream& out) {
  const auto steps = {"SecretStoreWorkloadAssigned", "SecretStoreWorkloadDeployed", "SecretStoreWorkloadReady"};
  auto step = [&](int poll, const std::vector<StoreSummary>& summaries) -> utils::Result<bool> {
    bool done = false;
    for (const auto& summary : summaries) {
      const std::string& cluster = summary.clusterName;
      const auto& conditions = summary.conditions;
      if (AnyCondition(conditions, {"SecretStoreWorkloadReady"}, "Success")) {
        PrintCsiAwsClusterDetails(store, cluster, out);
        done = true;
      } else if (AnyCondition(conditions, steps, "Failed")) {
        std::string reason;
        for (const auto& c : conditions)
          if (ConditionStatus(c) == "Failed") {
            reason = c.reason;
            break;
          }
        // A cluster the store could not be set up on is a failed apply, not a finished one.
        return utils::Fail("csi aws integration failed for cluster " + cluster + " with reason - " + reason);
      } else if (AnyCondition(conditions, steps, "InProgress") ||
                 AnyCondition(conditions, {"SecretStoreWorkloadAssigned", "SecretStoreWorkloadDeployed",
                                           "SecretStoreWorkloadReady", "SecretStoreWorkloadDiverged",
                                           "SecretStoreWorkloadUnAssigned"},
                              "Pending")) {
        out << Sprintf("\nstatus[%d]: csi aws integration status for cluster %s: in progress", poll, cluster);
        done = false;
      } else {
        done = true;
      }
    }
    return done;
  };
  auto waited = PollStore(clock, kCsiAwsPolls, [&] { return CsiAwsSummaries(conn, store); }, step, out);
  if (!waited) return std::unexpected(waited.error());
  if (*waited) return {};
  // Polls that ran out leave the clusters unintegrated: the apply has not finished.
  return utils::Fail(Sprintf("timed out after %ds waiting for the csi aws integration of secret store %s",
                             kCsiAwsPolls * kStorePollSeconds, StoreText(store, "metadata.name")));
}

// Every token reviewer JWT of a store's printed form, wherever the status carries it.
void MaskReviewerTokens(Value& json) {
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.key() == "tokenReviewerJWT" && it->is_string()) *it = config::MaskSecret(it->get<std::string>());
      else MaskReviewerTokens(*it);
    }
  } else if (json.is_array()) {
    for (auto& e : json) MaskReviewerTokens(e);
  }
}

}  // namespace

const Kind& SecretStoreKind() {
  static const Kind kind = [] {
    return Kind{.facts = &hub::client::typed::SecretStoreFacts,
                .decode = {"secret store"},
                .view = &kSecretStoreView,
                .masks = {.json = &MaskReviewerTokens}};
  }();
  return kind;
}

const hub::client::road::RowRegistration kSecretStoreRow(SecretStoreKind);

utils::Result<std::unique_ptr<hub::Hub>> DecodeSecretStore(const std::string& path) {
  return DecodeFile(SecretStoreKind(), path);
}

utils::Result<void> ApplySecretStore(const Connection& conn, const hub::Hub& store, const StoreWait& wait,
                                     std::ostream& out) {
  Connection plain = conn;
  plain.context = hub::client::options::Context::Background();
  // A refused apply may be of a store the platform already holds, whose clusters are still
  // being integrated: the wait runs all the same, and its failure is the one reported.
  const auto applied = Apply(plain, store, out);
  // A store refused before any request (a printout's masked token sent back) has nothing to
  // wait for.
  if (!applied && applied.error().Payload<documents::MaskedValue>() != nullptr) return applied;
  if (!wait.wait || wait.clock == nullptr) return applied;
  auto json = ToJSON(store);
  if (!json) return std::unexpected(json.error());
  const std::string provider = StoreText(*json, "spec.provider");
  utils::Result<void> waited;
  if (provider == "Vault") waited = WaitForVault(conn, *json, *wait.clock, out);
  else if (provider == "CsiAws") waited = WaitForCsiAws(conn, *json, *wait.clock, out);
  if (!waited) return waited;
  return applied;
}

utils::Result<void> ApplySecretStoreFile(const Connection& conn, const std::string& path, const StoreWait& wait,
                                         std::ostream& out) {
  auto store = DecodeSecretStore(path);
  if (!store) return std::unexpected(store.error());
  return ApplySecretStore(conn, **store, wait, out);
}

utils::Result<void> GetSecretStore(const Connection& conn, const std::string& name, const std::string& project,
                                   const std::optional<std::string>& output, std::ostream& out) {
  if (auto got = Get(conn, SecretStoreKind(), name, project, output, out); !got || output) return got;
  auto status = FetchJSON(conn, SecretStoreKind(), name, project, true);
  if (!status) return std::unexpected(status.error());
  if (StoreText(*status, "spec.provider") != "Vault") return {};
  const auto details = DetailsOf<types::config::SecretStoreProcessDetails>(*status);
  const std::vector<VaultCluster> none;
  for (const auto& cluster : details.vault ? details.vault->clusters : none) {
    const std::string state = VaultStatus(cluster);
    if (state == "VaultIntegrationSuccess") {
      PrintVaultClusterDetails(cluster, out);
    } else if (state == "VaultIntegrationInProgress") {
      out << Sprintf("\nvault integration status for cluster %s: in progress", cluster.clusterName);
    } else if (state == "VaultIntegrationFailed") {
      out << std::flush;
      return utils::Fail("vault integration failed for cluster " + cluster.clusterName + " with reason: " +
                         cluster.reason);
    }
  }
  out << std::flush;
  return {};
}

utils::Result<void> ListSecretStores(const Connection& conn, const std::string& project,
                                     const std::optional<std::string>& output, std::ostream& out) {
  hub::client::options::ListOptions options;
  options.Project = project;
  if (auto listed = List(conn, SecretStoreKind(), options, output, out); !listed)
    return utils::Fail("failed to get secretstore list");
  return {};
}

utils::Result<void> DeleteSecretStore(const Connection& conn, const std::string& name, const std::string& project) {
  return Delete(conn, SecretStoreKind(), name, project);
}

utils::Result<void> UpgradeSecretStore(const authprofile::Profile& rest, const std::string& name,
                                       const std::string& project_id) {
  const std::string path =
      "/v2/config/project/" + utils::PathSegment(project_id) + "/secretStore/" + utils::PathSegment(name) + "/upgrade";
  auto reply = rest.AuthAndRequestWithHeadersFullResponse(path, "PUT", std::nullopt, {});
  if (!reply) return std::unexpected(reply.error());
  return {};
}

}  // namespace tkctl::governance
