// The bare-metal cluster status: the stored v2 cluster conditions of a bare-metal operation
// digested into the hub's common status and copied into the hub's eksabm status.
#include <array>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm.h"

namespace tkctl::hub::storage::infra::clusterconversion::eksabm {
namespace {

using CT = v2::ClusterConditionType;

// The condition types of a bare-metal cluster operation, with their hub names.
constexpr std::array<std::pair<CT, std::string_view>, 14> kOperationConditionTypes{{
    {CT::ClusterInitialized, "ClusterInitialized"},
    {CT::ClusterBootstrapNodeInitialized, "ClusterBootstrapNodeInitialized"},
    {CT::ClusterSpecApplied, "ClusterSpecApplied"},
    {CT::ClusterControlPlaneReady, "ClusterControlPlaneReady"},
    {CT::ClusterOperatorSpecApplied, "ClusterOperatorSpecApplied"},
    {CT::ClusterHealthy, "ClusterHealthy"},
    {CT::ClusterDeleted, "ClusterDeleted"},
    {CT::ClusterActive, "ClusterActive"},
    {CT::ClusterUpgraded, "ClusterUpgraded"},
    {CT::ClusterNodesScaled, "ClusterNodesScaled"},
    {CT::ClusterConfigCreated, "ClusterConfigCreated"},
    {CT::ClusterHardwareCSVCreated, "ClusterHardwareCSVCreated"},
    {CT::ClusterEKSCTLInstalled, "ClusterEKSCTLInstalled"},
    {CT::ClusterWorkerNodeGroupsReady, "ClusterWorkerNodeGroupsReady"},
}};

// Membership is read off the name lookup, so a type counts as part of the operation exactly when
// the table gives it a non-empty name. Adding a row to the table widens both status views at once.
bool InBareMetalOperation(CT t) { return !ConvertToHubEksaBmClusterConditionType(t).empty(); }

}  // namespace

// Scans the table in order and returns a copy of the name. A type without a row yields the empty
// string, which InBareMetalOperation relies on as its "not ours" answer.
std::string ConvertToHubEksaBmClusterConditionType(v2::ClusterConditionType type) {
  for (const auto& [t, name] : kOperationConditionTypes)
    if (t == type) return std::string(name);
  return "";
}

// Does no filtering itself: a type outside the table would come through with an empty type name,
// so ConvertToHubEksaBmStatus tests the type before calling.
void ConvertToHubEksaBmClusterCondition(infrapb::EksaBmClusterCondition* hub, const v2::ClusterCondition* stored) {
  if (hub == nullptr || stored == nullptr) return;
  FillCondition(*hub, ConvertToHubEksaBmClusterConditionType(stored->type), ConditionStatusText(stored->status), *stored);
}

void ConvertToHubEksaBmStatus(infrapb::EksaBmStatus* hub, const v2::ClusterStatus* stored) {
  if (hub == nullptr || stored == nullptr) return;
  // The test comes before emplace_back, so a skipped condition leaves no blank entry behind.
  // Entries are appended in stored order, and a second call on the same hub status would add them
  // again.
  for (const auto& c : stored->conditions)
    if (InBareMetalOperation(c.type)) ConvertToHubEksaBmClusterCondition(&hub->conditions.emplace_back(), &c);
}

void ConvertToHubCommonStatus(::tkctl::types::hub::commonpb::Status* hub, const v2::ClusterStatus* stored) {
  if (hub == nullptr || stored == nullptr) return;
  // Passes the same predicate that filters the eksabm conditions, so both views are built from the
  // same set of condition types.
  DigestOperation(*hub, *stored, InBareMetalOperation, /*node_pools=*/false);
}

// Null arguments are an error here, whereas the helpers above return silently and leave the target
// as it was.
utils::Result<void> ConvertToHubStatus(infrapb::ClusterStatus* hub, const v2::Cluster* stored) {
  if (hub == nullptr || stored == nullptr) return utils::Fail("convertor invoked with nil pointers");
  const v2::ClusterStatus& s = stored->status;
  hub->id = s.health.clusterID;
  hub->displayName = stored->metadata.displayName;
  hub->controPlane = infrapb::ControlPlaneStatus{.kubeVersion = s.controlPlaneK8sVersion};
  // The record has to exist before its pointer is handed on, because the helper does nothing when
  // given null. The same holds for eksabm below, where starting from an empty record also keeps
  // earlier conditions from piling up.
  hub->commonStatus = ::tkctl::types::hub::commonpb::Status{};
  ConvertToHubCommonStatus(hub->commonStatus.get(), &s);
  hub->eksabm = infrapb::EksaBmStatus{};
  ConvertToHubEksaBmStatus(hub->eksabm.get(), &s);
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::eksabm
