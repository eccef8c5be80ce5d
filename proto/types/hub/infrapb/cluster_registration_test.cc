// Registration of the cluster schema file (57 records and 8 nested ones, map entries
// included, each by its full name at its index path) and the order in which the infra
// group's schema files are registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

// The position of a name in these lists is part of the check, so a new record has to be entered
// where the schema declares it and not at the end. Nested names are given relative to the package,
// with dots between the levels.
TEST(ClusterRegistration, RecordsInDeclarationOrder) {
  testing::ExpectRegistration(
      Cluster::kTable, "corvane.hub.types.infra",
      {"Cluster", "ClusterList", "ClusterSpec", "ConfigObject", "BlueprintConfig", "ClusterBlueprint",
       "ClusterGateway", "ProxyConfig", "ClusterProxy", "SystemComponentsPlacement", "DaemonSetOverride", "Sharing",
       "Projects", "ImportedV3ConfigObject", "ClusterPowerControl", "ClusterPowerInfo", "UpgradeInsights",
       "InsightDetails", "CloudEvents", "AwsCloudFormationEvents", "AwsHealthIssueEvents", "AwsASGEvents",
       "NodeInstallerCmd", "ClusterInstallerCmds", "QuillopCertConfigure", "NodeAction", "NodeActionDrain",
       "ClusterKubeletExtraArgs", "NodeKubeletExtraArgs", "ClusterPlatformVersion", "ClusterPlatformOptions",
       "AksControlPlaneEditRequest", "AksControlPlaneEditResponse", "EncryptSecrets", "EnableAutoMode",
       "DeleteAccessEntry", "UpdateClusterAuthMode", "MigrateToAccessEntry", "ClusterVersionSyncResponse",
       "CreateAccessEntry", "AccessEntry", "AccessPolicy", "AccessScope", "EksNodegroupEditRequest",
       "AksV3ConfigObject", "AksV3ConfigMetadata", "AksV3Spec", "AKSMaintenanceConfig",
       "AKSMaintenanceConfigProperties", "AKSMaintenanceWindow", "AKSMaintenanceSchedule",
       "AKSMaintenanceAbsoluteMonthlySchedule", "AKSMaintenanceDailySchedule",
       "AKSMaintenanceRelativeMonthlySchedule", "AKSMaintenanceWeeklySchedule", "AKSMaintenanceTimeSpan",
       "AKSMaintenanceTimeInWeek"},
      {"SystemComponentsPlacement.NodeSelectorEntry", "ClusterKubeletExtraArgs.KubeletExtraArgsEntry",
       "NodeKubeletExtraArgs.KubeletExtraArgsEntry", "AksControlPlaneEditRequest.SecurityProfile",
       "AksControlPlaneEditRequest.SecurityProfile.WorkloadIdentityProfile",
       "AksControlPlaneEditRequest.OidcIssuerProfile", "AccessEntry.TagsEntry", "EksNodegroupEditRequest.TagsEntry"});
  // The total counts both lists: 57 top-level records and 8 nested ones. It has to be raised
  // together with them.
  EXPECT_EQ(Cluster::kTable.file()->message_count, 65);
}

// The extra pair gives two spellings of the path of one Kubernetes schema file, which differ only
// in `k8s` and `k8s.io`.
TEST(ClusterRegistration, DescriptorIsTheCompilersOwn) {
  testing::ExpectDescriptorOfSchemaFile(Cluster::kTable, "types/hub/infrapb/cluster.proto",
                                        {{"k8s/api/core/v1/generated.proto", "k8s.io/api/core/v1/generated.proto"}});
}

// Picks the group's files out of the whole registry and checks that they form a subsequence of the
// list below: gaps are allowed, but a swapped, repeated or unlisted file is not.
TEST(InfraRegistration, GroupFilesInTheGroupsOrder) {
  // The group's schema files, in the order they are registered; files not built yet are skipped.
  const std::vector<std::string_view> order = {
      "addon", "addon_override", "blueprint", "cluster", "cluster_aks_spec", "cluster_eksabm_spec",
      "cluster_gke_spec", "cluster_pelvo_spec", "cluster_vsphere_spec", "clusterquota_override", "common",
      "credentials", "eks_pod_identity", "fleetplan", "gateway", "infra_cluster_status", "namespace",
      "workload_identity", "workload_identity_status"};
  const std::string_view prefix = "types/hub/infrapb/";
  std::vector<std::string> seen;
  for (const record::FileTable* f : record::Files()) {
    std::string_view path = f->proto_path;
    // The registry also holds files from outside this directory, and those have no place in the
    // order.
    if (!path.starts_with(prefix) || !path.ends_with(".proto")) continue;
    // The 6 is the length of ".proto". For "types/hub/infrapb/cluster.proto" that is 31 - 18 - 6 =
    // 7 characters, which gives "cluster".
    seen.emplace_back(path.substr(prefix.size(), path.size() - prefix.size() - 6));
  }
  // A lower bound, so further files of the group can be added without a change here. It also keeps
  // the loop below from passing on an empty list.
  ASSERT_GE(seen.size(), 9u);  // the cluster file and the eight it builds on
  std::size_t next = 0;
  for (const auto& name : seen) {
    // The search starts behind the last match. After "blueprint" at index 2 it begins at 3 and
    // finds "cluster" at once; an "addon" coming later would not be found any more.
    auto at = std::find(order.begin() + next, order.end(), name);
    ASSERT_NE(at, order.end()) << name << " out of order or not a file of the group";
    // One past the match, so that a file registered twice fails as well.
    next = static_cast<std::size_t>(at - order.begin()) + 1;
  }
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
