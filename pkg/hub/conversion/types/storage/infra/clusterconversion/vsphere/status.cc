// The vSphere cluster status, stored to hub: the digest of the last cluster operation and the
// cluster, node-pool and machine-health-check conditions.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::infra::clusterconversion::vsphere {
namespace {

namespace commonpb = ::tkctl::types::hub::commonpb;
using CS = ::tkctl::types::common::TovikConditionStatus;
using CT = v2::ClusterConditionType;

// The cluster condition types that make up a cluster operation (ClusterInitialized ..
// ClusterNodesScaled), with their hub names.
constexpr std::array<std::string_view, 14> kOperationConditionNames = {
    "ClusterInitialized",        "ClusterBootstrapNodeInitialized", "ClusterProviderInfraInitialized",
    "ClusterSpecApplied",        "ClusterControlPlaneReady",        "ClusterCNISpecApplied",
    "ClusterOperatorSpecApplied", "ClusterHealthy",                 "ClusterPivoted",
    "ClusterBootstrapNodeDeleted", "ClusterDeleted",                "ClusterActive",
    "ClusterUpgraded",           "ClusterNodesScaled"};

// The size of the name table sets the range, so a true result also makes the type a valid index
// into it: 0 to 13 pass, 14 and above or a negative number do not. The table must therefore stay
// in the order of the enumeration's numbers.
bool IsOperationType(CT t) {
  auto v = static_cast<int>(t);
  return v >= 0 && v < static_cast<int>(kOperationConditionNames.size());
}

// The default conditions of a node pool and of a health check, each with the stored type it
// takes its values from.
struct NamedType {
  std::string_view name;
  // Number of the stored condition type, compared after a cast because node pools and health
  // checks use different enumerations.
  int type;
};
// The order here is the order of the hub's list, not that of the stored numbers. A stored
// condition of type 2 with status Success comes out as "Upgraded" with "True".
constexpr NamedType kNodePoolConditions[] = {{"Added", 0}, {"Upgraded", 2}, {"Scaled", 3}, {"Deleted", 1}, {"Updated", 4}};
// The numbers belong to another enumeration than the pool table's: 2 is "Updated" here but
// "Upgraded" there.
constexpr NamedType kMachineHealthCheckConditions[] = {{"Added", 0}, {"Updated", 2}, {"Deleted", 1}};

// The test for node-pool conditions; cluster conditions have a longer list in
// isClusterOperationSubmitted.
bool Running(CS s) { return s == CS::Pending || s == CS::InProgress || s == CS::Retry || s == CS::Submitted; }

record::Time Now(utils::Clock& clock) {
  // Whole seconds and the remainder are split from one count: 1500000000 ns becomes 1 s and
  // 500000000 ns.
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.Now().time_since_epoch()).count();
  return record::Time::Unix(ns / 1000000000, static_cast<int32_t>(ns % 1000000000));
}

// Status, reason (lower-cased), duration and time of a stored condition.
template <class C>
void ConditionValues(hubpb::VsphereClusterCondition& h, const C& s) {
  // The type is left alone, since the callers take it from different places: a name table, the
  // stored cluster type, or what the hub object already holds.
  h.status = ConditionStatusText(s.status);
  h.reason = utils::ToLowerAscii(s.reason);
  h.duration = s.duration;
  h.lastUpdated = ConditionTime(s.lastUpdated);
}

// One default condition per name, each overwritten by the stored conditions of its type in
// list order (the last match wins).
template <class C, size_t N>
std::vector<hubpb::VsphereClusterCondition> Defaulted(const NamedType (&names)[N], const std::vector<C>& stored,
                                                      utils::Clock& clock) {
  std::vector<hubpb::VsphereClusterCondition> out;
  // The clock is read once, so all defaults of one list carry the same time.
  const auto now = ConditionTime(Now(clock));
  for (const auto& n : names) {
    hubpb::VsphereClusterCondition c;
    c.type = n.name;
    // A name without a stored match keeps this status and the current time, with no reason or
    // duration set.
    c.status = "Unknown";
    c.lastUpdated = now;
    // Every match is applied without a break: Upgraded stored as InProgress and then as Success
    // ends as "True". Stored types that the table does not name are dropped.
    for (const auto& s : stored)
      if (static_cast<int>(s.type) == n.type) ConditionValues(c, s);
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

// A type outside the operation range gives an empty string and never reads the table.
std::string ConvertToHubVsphereClusterConditionType(v2::ClusterConditionType type) {
  return IsOperationType(type) ? std::string(kOperationConditionNames[static_cast<int>(type)]) : std::string();
}

void ConvertToHubVsphereClusterCondition(hubpb::VsphereClusterCondition* hub, const v2::ClusterCondition* stored) {
  if (!hub || !stored) return;
  hub->type = ConvertToHubVsphereClusterConditionType(stored->type);
  ConditionValues(*hub, *stored);
}

// Does not set hub->type, because the stored type is not translated here; the caller has to supply
// the name.
void ConvertToHubVsphereNodePoolConditions(hubpb::VsphereClusterCondition* hub, const v2::NodePoolCondition* stored) {
  if (!hub || !stored) return;
  ConditionValues(*hub, *stored);
}

// As for node pools, hub->type stays as the caller left it.
void ConvertToHubVsphereMHCConditions(hubpb::VsphereClusterCondition* hub, const v2::MachineHealthCheckCondition* stored) {
  if (!hub || !stored) return;
  ConditionValues(*hub, *stored);
}

void ConvertToHubVsphereNodePoolStatus(hubpb::VsphereNodePoolStatus* hub, const v2::NodePoolConditions* stored,
                                       utils::Clock& clock) {
  if (!hub || !stored) return;
  hub->name = stored->name;
  hub->kubernetesVersion = stored->k8sVersion;
  // The zero time is skipped so that the hub field stays unset; converted, it would appear as
  // -62135596800 seconds.
  if (!stored->k8sVersionLastSyncTime.IsZero()) hub->k8sVersionLastSyncTime = ConditionTime(stored->k8sVersionLastSyncTime);
  hub->conditions = Defaulted(kNodePoolConditions, stored->conditions, clock);
}

// The list holds Added, Updated and Deleted in that order even when nothing is stored, so its
// length does not depend on the input.
void ConvertToHubVsphereMHCStatus(hubpb::VsphereMHCStatus* hub, const v2::MachineHealthCheckStatus* stored,
                                  utils::Clock& clock) {
  if (!hub || !stored) return;
  hub->name = stored->name;
  hub->conditions = Defaulted(kMachineHealthCheckConditions, stored->conditions, clock);
}

// The flag is separate from the reason because a running condition may have an empty reason.
// Cluster conditions are searched before pools, and the first match in list order supplies the
// text.
std::pair<std::string, bool> isClusterOperationSubmitted(const v2::ClusterStatus& stored) {
  for (const auto& c : stored.conditions) {
    if (!IsOperationType(c.type)) continue;
    switch (c.status) {
      case CS::Pending:
      case CS::InProgress:
      case CS::Retry:
      case CS::Submitted:
      case CS::Paused:
      case CS::Resume:
      case CS::Rollingback:
      case CS::ResumeSubmitted:
        return {c.reason, true};
      default:
        break;
    }
  }
  // Pool conditions of any type count, but only in the four statuses of Running.
  for (const auto& pool : stored.nodepool_conditions)
    for (const auto& c : pool.conditions)
      if (Running(c.status)) return {c.reason, true};
  return {"", false};
}

// Follows the same rules and texts as DigestOperation with IsOperationType as its filter and node
// pools included, but in its own code, so a change to one does not reach the other.
void ConvertToHubCommonStatus(commonpb::Status* hub, const v2::ClusterStatus* stored) {
  if (!hub || !stored) return;
  auto set = [hub](const char* type, commonpb::ConditionStatus st, std::string reason) {
    hub->conditionType = type;
    hub->conditionStatus = st;
    hub->reason = std::move(reason);
  };
  const auto& conds = stored->conditions;
  // An empty list also ends here, and node pools are not consulted.
  if (std::none_of(conds.begin(), conds.end(), [](const auto& c) { return IsOperationType(c.type) && c.status != CS::NotSet; })) {
    set("ClusterOperationNotSet", commonpb::ConditionStatus::StatusNotSet, "Operation pending");
    return;
  }
  // Must come before the search for failures: with one condition Failed and another on Retry, the
  // operation is reported as submitted with the reason of the retry.
  if (auto [reason, running] = isClusterOperationSubmitted(*stored); running) {
    set("ClusterOperationSubmitted", commonpb::ConditionStatus::StatusSubmitted, "Operation inprogress or retrying - " + reason);
    return;
  }
  // Points into the stored record, and null means no failure found, so a failure with an empty
  // reason is still reported.
  const std::string* failed = nullptr;
  for (const auto& c : conds)
    if (IsOperationType(c.type) && c.status == CS::Failed) {
      failed = &c.reason;
      break;
    }
  for (const auto& pool : stored->nodepool_conditions) {
    // The break below leaves only the inner loop; this check ends the outer one, so a later pool
    // cannot replace the first failure.
    if (failed) break;
    for (const auto& c : pool.conditions)
      if (c.status == CS::Failed) {
        failed = &c.reason;
        break;
      }
  }
  if (failed) {
    set("ClusterOperationFailed", commonpb::ConditionStatus::StatusFailed, "Operation failed - " + *failed);
    return;
  }
  set("ClusterOperationApplied", commonpb::ConditionStatus::StatusOK, "Successfully applied");
}

// Entries are appended without clearing the lists, so a second call on the same hub object would
// add them again.
void ConvertToHubVsphereStatus(hubpb::VsphereStatus* hub, const v2::ClusterStatus* stored, utils::Clock& clock) {
  if (!hub || !stored) return;
  for (const auto& c : stored->conditions) {
    // Skipping other types here keeps conditions with an empty type name out of the hub list.
    if (!IsOperationType(c.type)) continue;
    ConvertToHubVsphereClusterCondition(&hub->conditions.emplace_back(), &c);
  }
  for (const auto& pool : stored->nodepool_conditions) {
    hubpb::VsphereNodePoolStatus p;
    ConvertToHubVsphereNodePoolStatus(&p, &pool, clock);
    // Works on the converted conditions, so it relies on the name "Deleted" in the pool table and
    // on Success becoming "True". A pool whose deletion is InProgress has "False" and stays
    // listed.
    bool deleted = std::any_of(p.conditions.begin(), p.conditions.end(),
                               [](const auto& c) { return c.type == "Deleted" && c.status == "True"; });
    if (!deleted) hub->nodepoolStatus.push_back(std::move(p));
  }
  // Health checks are not filtered: one whose "Deleted" condition is "True" is still listed.
  for (const auto& mhc : stored->machinehealthchecksStatus)
    ConvertToHubVsphereMHCStatus(&hub->machineHealthCheckStatus.emplace_back(), &mhc, clock);
}

// The null check is the only failure, and it comes before any write, so a refused call leaves the
// hub object unchanged. The clock only dates default conditions that have no stored match.
utils::Result<void> ConvertToHubStatus(hubpb::ClusterStatus* hub, const v2::Cluster* stored, utils::Clock& clock) {
  if (!hub || !stored) return utils::Fail("convertor invoked with nil pointers");
  const auto& s = stored->status;
  hub->id = s.health.clusterID;
  hub->displayName = stored->metadata.displayName;
  hub->controPlane.emplace().kubeVersion = s.controlPlaneK8sVersion;
  ConvertToHubCommonStatus(&hub->commonStatus.emplace(), &s);
  ConvertToHubVsphereStatus(&hub->vsphere.emplace(), &s, clock);
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::vsphere
