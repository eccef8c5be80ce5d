// The GKE cluster status: the stored v2 conditions digested into the hub's common status and
// copied into the hub's GKE status (cluster, node-pool and firewall conditions).
#include <array>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke.h"
#include "proto/types/hub/commonpb/ops.h"

namespace tkctl::hub::storage::infra::clusterconversion::gke {
namespace {

using CT = v2::ClusterConditionType;

// The condition types that make up a cluster operation, with their hub names (the CNI step is
// shown as the nodes being ready).
struct OperationType {
  // Looked up by equality, so a type should appear in one row only: the search stops at the first
  // match.
  CT type;
  std::string_view name;
};
// Row order has no effect on the result, but the count matters: raising 14 without adding a row
// compiles and leaves a value-initialised row whose empty name reads as "not part of an
// operation".
constexpr std::array<OperationType, 14> kOperationConditionTypes{{
    {CT::ClusterInitialized, "ClusterInitialized"},
    {CT::ClusterBootstrapNodeInitialized, "ClusterBootstrapNodeInitialized"},
    {CT::ClusterProviderInfraInitialized, "ClusterProviderInfraInitialized"},
    {CT::ClusterSpecApplied, "ClusterSpecApplied"},
    {CT::ClusterControlPlaneReady, "ClusterControlPlaneReady"},
    {CT::ClusterCNISpecApplied, "ClusterNodesReady"},
    {CT::ClusterOperatorSpecApplied, "ClusterOperatorSpecApplied"},
    {CT::ClusterHealthy, "ClusterHealthy"},
    {CT::ClusterPivoted, "ClusterPivoted"},
    {CT::ClusterBootstrapNodeDeleted, "ClusterBootstrapNodeDeleted"},
    {CT::ClusterDeleted, "ClusterDeleted"},
    {CT::ClusterActive, "ClusterActive"},
    {CT::ClusterUpgraded, "ClusterUpgraded"},
    {CT::ClusterUpdated, "ClusterUpdated"},
}};

// Membership is having a non-empty hub name, so the table is the one place to edit. Both the GKE
// status and the common status take this predicate, which keeps them agreeing on which conditions
// belong to an operation.
bool InOperation(CT t) { return !ConvertToHubGkeClusterConditionType(t).empty(); }

// Success is "True"; the statuses of an operation under way, stopped or failed "False"; the
// rest "Unknown".
std::string StatusText(Status s) {
  // Tested ahead of the range below, so the answer for Success does not depend on where its number
  // falls.
  if (s == Status::Success) return "True";
  int v = static_cast<int>(s);
  // Relies on the numeric order of the Status enum: whatever is numbered from Pending to
  // ResumeSubmitted, both ends included, reads "False". A status added between those two joins the
  // range without any change here.
  if (v >= static_cast<int>(Status::Pending) && v <= static_cast<int>(Status::ResumeSubmitted)) return "False";
  return "Unknown";
}

// Default conditions of the given names (status "Unknown" at the clock's time), each then taken
// over by the last stored condition whose type matches it.
template <class H, class S, class T, size_t N>
std::vector<H> MatchedConditions(const std::vector<S>& stored, const std::array<std::pair<std::string_view, T>, N>& names,
                                 utils::Clock& clock) {
  // Read once, ahead of the loop, so the default conditions of one record share the same time.
  const auto at = ::tkctl::types::hub::commonpb::timestamppb::Now(clock);
  std::vector<H> out;
  // The names drive the outer loop, so the result has exactly N conditions in the order of the
  // table, whatever is stored. A stored condition whose type is not in the table is left out.
  for (const auto& [name, type] : names) {
    // The reference stays valid because the vector does not grow again until the next name.
    H& c = out.emplace_back();
    c.type = std::string(name);
    c.status = "Unknown";
    c.lastUpdated = at;
    // There is no break, since a later match must win: for an upgrade stored first as Pending and
    // then as Success, the fill runs with "False" and then with "True".
    for (const auto& s : stored)
      if (s.type == type) FillCondition(c, c.type, StatusText(s.status), s);
  }
  return out;
}

// Tells whether a converted pool or firewall has finished being deleted. Only "True" counts: the
// default "Unknown" and the "False" of a deletion still under way both keep the record visible.
// The name is compared exactly, so it must be spelled as in the kNames table that produced the
// conditions.
template <class H>
bool Gone(const std::vector<H>& conditions, std::string_view deleted) {
  for (const auto& c : conditions)
    if (c.type == deleted && c.status == "True") return true;
  return false;
}

}  // namespace

std::string ConvertToHubGkeClusterConditionType(v2::ClusterConditionType type) {
  // A linear search; running off the end gives the empty string that InOperation takes as "not in
  // the table".
  for (const auto& o : kOperationConditionTypes)
    if (o.type == type) return std::string(o.name);
  return "";
}

// Does not filter by itself: a type outside the table is filled in with an empty name, so
// ConvertToHubGkeStatus checks InOperation before calling it.
void ConvertToHubGkeClusterCondition(infrapb::GkeClusterCondition* hub, const v2::ClusterCondition* stored) {
  if (hub == nullptr || stored == nullptr) return;
  std::string type = ConvertToHubGkeClusterConditionType(stored->type);
  // Must be worked out before the next statement, which moves the name away.
  bool nodes_ready = utils::EqualFold(type, "ClusterNodesReady");
  FillCondition(*hub, std::move(type), StatusText(stored->status), *stored);
  // Comes after FillCondition so that this fixed text is the reason that stays.
  if (nodes_ready) hub->reason = "cluster nodes are ready";
}

void ConvertToHubGkeNodePoolStatus(infrapb::NodePoolStatus* hub, const v2::NodePoolConditions* stored,
                                   utils::Clock& clock) {
  if (hub == nullptr || stored == nullptr) return;
  using NT = v2::NodePoolConditionType;
  // The order here is the order of the hub conditions, and ConvertToHubGkeStatus looks for
  // "Deleted" by this spelling.
  static constexpr std::array<std::pair<std::string_view, NT>, 5> kNames{{{"Added", NT::NodePoolAdded},
                                                                          {"Upgraded", NT::NodePoolUpgraded},
                                                                          {"Scaled", NT::NodePoolScaled},
                                                                          {"Deleted", NT::NodePoolDeleted},
                                                                          {"Updated", NT::NodePoolUpdated}}};
  hub->name = stored->name;
  hub->kubernetesVersion = stored->k8sVersion;
  // A zero time means no sync was recorded; the hub field is then left as it was rather than given
  // a converted zero.
  if (!stored->k8sVersionLastSyncTime.IsZero()) hub->k8sVersionLastSyncTime = ConditionTime(stored->k8sVersionLastSyncTime);
  // Assigns the whole list, so conditions the hub record held before are replaced, not added to.
  hub->conditions = MatchedConditions<infrapb::NodePoolCondition>(stored->conditions, kNames, clock);
}

void ConvertToHubFirewallStatus(infrapb::FirewallStatus* hub, const v2::FirewallConditions* stored,
                                utils::Clock& clock) {
  if (hub == nullptr || stored == nullptr) return;
  using FT = v2::FirewallConditionType;
  // These names are the bare verbs, unlike the node-pool ones, which is why the deletion check for
  // firewalls asks for "Delete" and not "Deleted".
  static constexpr std::array<std::pair<std::string_view, FT>, 3> kNames{
      {{"Create", FT::FirewallCreate}, {"Update", FT::FirewallUpdate}, {"Delete", FT::FirewallDelete}}};
  hub->name = stored->name;
  hub->conditions = MatchedConditions<infrapb::FirewallCondition>(stored->conditions, kNames, clock);
}

// Appends to the three hub lists without clearing them, so the target should start out empty, as
// ConvertToHubStatus arranges; a second call on the same record would list everything twice.
void ConvertToHubGkeStatus(infrapb::GkeStatus* hub, const v2::ClusterStatus* stored, utils::Clock& clock) {
  if (hub == nullptr || stored == nullptr) return;
  // One hub condition per stored one, in stored order and with repeats kept, unlike the fixed
  // lists of pools and firewalls. The check comes first because emplace_back would otherwise leave
  // a blank record behind.
  for (const auto& c : stored->conditions)
    if (InOperation(c.type)) ConvertToHubGkeClusterCondition(&hub->conditions.emplace_back(), &c);
  for (const auto& p : stored->nodepool_conditions) {
    // Built in a local first, because whether the pool is listed depends on its converted
    // conditions.
    infrapb::NodePoolStatus s;
    ConvertToHubGkeNodePoolStatus(&s, &p, clock);
    if (!Gone(s.conditions, "Deleted")) hub->nodepools.push_back(std::move(s));
  }
  for (const auto& f : stored->firewall_conditions) {
    infrapb::FirewallStatus s;
    ConvertToHubFirewallStatus(&s, &f, clock);
    if (!Gone(s.conditions, "Delete")) hub->firewalls.push_back(std::move(s));
  }
}

void ConvertToHubCommonStatus(::tkctl::types::hub::commonpb::Status* hub, const v2::ClusterStatus* stored) {
  if (hub == nullptr || stored == nullptr) return;
  // Uses the same membership test as the GKE conditions, so the digest is drawn from the same
  // types.
  DigestOperation(*hub, *stored, InOperation, /*node_pools=*/true);
}

// The entry point that ties the others together. It alone reports an absent argument as an error;
// the helpers just return, which is harmless here since they are handed records made a line
// earlier.
utils::Result<void> ConvertToHubStatus(infrapb::ClusterStatus* hub, const v2::Cluster* stored, utils::Clock& clock) {
  if (hub == nullptr || stored == nullptr) return utils::Fail("convertor invoked with nil pointers");
  const v2::ClusterStatus& s = stored->status;
  hub->id = s.health.clusterID;
  hub->displayName = stored->metadata.displayName;
  auto& cp = hub->controPlane.emplace();
  cp = infrapb::ControlPlaneStatus{};
  cp.kubeVersion = s.controlPlaneK8sVersion;
  if (!s.controlPlaneK8sVersionLastSyncTime.IsZero()) cp.kubeVersionLastSyncTime = ConditionTime(s.controlPlaneK8sVersionLastSyncTime);
  // Starts from an empty record so that nothing from an earlier conversion survives in the digest.
  hub->commonStatus = ::tkctl::types::hub::commonpb::Status{};
  ConvertToHubCommonStatus(hub->commonStatus.get(), &s);
  // The fresh record is needed: ConvertToHubGkeStatus appends, so reusing an old one would keep
  // its conditions, pools and firewalls.
  hub->gke = infrapb::GkeStatus{};
  ConvertToHubGkeStatus(hub->gke.get(), &s, clock);
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::gke
