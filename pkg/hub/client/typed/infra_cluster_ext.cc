#include "pkg/hub/client/typed/infra_cluster_ext.h"

#include <string>

#include <fmt/format.h>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/kind.h"
#include "proto/types/hub/infrapb/infra.clients.h"

namespace tkctl::hub::client::typed {
namespace {

constexpr const char* kCluster = "Cluster";

constexpr std::array<ClusterSubEndpoint, 40> kRows = {{
    {"Bootstrap", "GET", "/bootstrap"},
    {"Kubeconfig", "GET", "/kubeconfig"},
    {"PatchWithCallback", "POST", "/patchwithcallback"},
    {"ApplyWithDryRun", "POST", "/applydryrun"},
    {"ApplyWithNamespaces", "GET", "/namespaces"},
    {"NodegroupCloudEvents", "GET", "/nodegroup/{ng_name}/cloudevents"},
    {"AddonCloudEvents", "GET", "/addons/{addon_name}/cloudevents"},
    {"ClusterCloudEvents", "GET", "/cloudevents"},
    {"ClusterProvisionCloudEvents", "GET", "/provision/cloudevents"},
    {"ClusterPowerControl", "POST", "/powermanagement"},
    {"GetClusterPowerInfo", "GET", "/powermanagement"},
    {"ClusterUpgradeInsights", "GET", "/upgradeinsights"},
    {"ClusterInsightDetails", "GET", "/upgradeinsights/{insight_id}"},
    {"InstallerCmds", "GET", "/installer"},
    {"ClusterEncryptSecrets", "POST", "/encryptsecrets"},
    {"AksControlPlaneEdit", "PUT", "/akscontrolplane"},
    {"PerformVersionSync", "PUT", "/versionsync"},
    {"ListAksWorkloadIdentities", "GET", "/aksworkloadidentities"},
    {"GetAksWorkloadIdentity", "GET", "/aksworkloadidentities/{identity_name}"},
    {"ApplyAksWorkloadIdentity", "POST", "/aksworkloadidentities/{identity_name}"},
    {"DeleteAksWorkloadIdentity", "DELETE", "/aksworkloadidentities/{identity_name}"},
    {"ListAksWorkloadIdentityRoleAssignment", "GET", "/aksworkloadidentities/{identity_name}/roleassignments"},
    {"CreateAksWorkloadIdentityRoleAssignment", "POST",
     "/aksworkloadidentities/{identity_name}/roleassignments/{role_assignment_name}"},
    {"DeleteAksWorkloadIdentityRoleAssignment", "DELETE",
     "/aksworkloadidentities/{identity_name}/roleassignments/{role_assignment_name}"},
    {"ListAksWorkloadIdentityServiceAccount", "GET", "/aksworkloadidentities/{identity_name}/serviceaccounts"},
    {"ApplyAksWorkloadIdentityServiceAccount", "POST", "/aksworkloadidentities/{identity_name}/serviceaccounts"},
    {"DeleteAksWorkloadIdentityServiceAccount", "DELETE", "/aksworkloadidentities/{identity_name}/serviceaccounts"},
    {"PELVOClusterNodeManagement", "POST", "/nodes/{node_name}/actions/{action_name}"},
    {"PELVOClusterQuillopCertConfigure", "POST", "/installerconfig"},
    {"CreateAccessEntry", "POST", "/createaccessentry"},
    {"DeleteAccessEntry", "DELETE", "/deleteaccessentry/{principal_arn}"},
    {"UpdateClusterAuthMode", "PUT", "/updateclusterauthmode"},
    {"PELVOClusterKubeletExtraArgs", "POST", "/kubeletextraargs"},
    {"PELVOClusterNodeKubeletExtraArgs", "POST", "/nodes/{node_name}/kubeletextraargs"},
    {"MigrateToAccessEntry", "POST", "/migratetoaccessentry"},
    {"ClusterEKSAutoMode", "POST", "/automode"},
    {"ClusterEditNodeGroup", "PUT", "/editnodegroup/{node_group_name}"},
    {"PELVOClusterPlatformVersion", "POST", "/platformversion"},
    {"PELVOClusterPlatformOptions", "GET", "/platformoptions"},
    {"ClusterUpdatePELVOScripts", "POST", "/updatepelvoscripts"},
}};

}  // namespace

const std::array<ClusterSubEndpoint, 40>& ClusterSubEndpoints() { return kRows; }

ClusterExtClient::Reply ClusterExtClient::Send(std::size_t row, const Ctx& ctx, const Opts& o) const {
  const ClusterSubEndpoint& r = kRows[row];
  return ExtCall(*dynamic_, ctx, std::string(InfraClient::kAPIVersion), kCluster, std::string(r.method),
                 std::string(r.suffix), o);
}

ClusterExtClient::Reply ClusterExtClient::Call(std::string_view name, const Ctx& ctx, const Opts& o) const {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].name == name) return Send(i, ctx, o);
  }
  return std::unexpected(utils::Error(fmt::format("cluster has no sub-endpoint {}", name)));
}

#define TK_CLUSTER_EXT(Row, Name) \
  ClusterExtClient::Reply ClusterExtClient::Name(const Ctx& ctx, const Opts& o) const { return Send(Row, ctx, o); }

TK_CLUSTER_EXT(0, Bootstrap)
TK_CLUSTER_EXT(1, Kubeconfig)
TK_CLUSTER_EXT(2, PatchWithCallback)
TK_CLUSTER_EXT(3, ApplyWithDryRun)
TK_CLUSTER_EXT(4, ApplyWithNamespaces)
TK_CLUSTER_EXT(5, NodegroupCloudEvents)
TK_CLUSTER_EXT(6, AddonCloudEvents)
TK_CLUSTER_EXT(7, ClusterCloudEvents)
TK_CLUSTER_EXT(8, ClusterProvisionCloudEvents)
TK_CLUSTER_EXT(9, ClusterPowerControl)
TK_CLUSTER_EXT(10, GetClusterPowerInfo)
TK_CLUSTER_EXT(11, ClusterUpgradeInsights)
TK_CLUSTER_EXT(12, ClusterInsightDetails)
TK_CLUSTER_EXT(13, InstallerCmds)
TK_CLUSTER_EXT(14, ClusterEncryptSecrets)
TK_CLUSTER_EXT(15, AksControlPlaneEdit)
TK_CLUSTER_EXT(16, PerformVersionSync)
TK_CLUSTER_EXT(17, ListAksWorkloadIdentities)
TK_CLUSTER_EXT(18, GetAksWorkloadIdentity)
TK_CLUSTER_EXT(19, ApplyAksWorkloadIdentity)
TK_CLUSTER_EXT(20, DeleteAksWorkloadIdentity)
TK_CLUSTER_EXT(21, ListAksWorkloadIdentityRoleAssignment)
TK_CLUSTER_EXT(22, CreateAksWorkloadIdentityRoleAssignment)
TK_CLUSTER_EXT(23, DeleteAksWorkloadIdentityRoleAssignment)
TK_CLUSTER_EXT(24, ListAksWorkloadIdentityServiceAccount)
TK_CLUSTER_EXT(25, ApplyAksWorkloadIdentityServiceAccount)
TK_CLUSTER_EXT(26, DeleteAksWorkloadIdentityServiceAccount)
TK_CLUSTER_EXT(27, PELVOClusterNodeManagement)
TK_CLUSTER_EXT(28, PELVOClusterQuillopCertConfigure)
TK_CLUSTER_EXT(29, CreateAccessEntry)
TK_CLUSTER_EXT(30, DeleteAccessEntry)
TK_CLUSTER_EXT(31, UpdateClusterAuthMode)
TK_CLUSTER_EXT(32, PELVOClusterKubeletExtraArgs)
TK_CLUSTER_EXT(33, PELVOClusterNodeKubeletExtraArgs)
TK_CLUSTER_EXT(34, MigrateToAccessEntry)
TK_CLUSTER_EXT(35, ClusterEKSAutoMode)
TK_CLUSTER_EXT(36, ClusterEditNodeGroup)
TK_CLUSTER_EXT(37, PELVOClusterPlatformVersion)
TK_CLUSTER_EXT(38, PELVOClusterPlatformOptions)
TK_CLUSTER_EXT(39, ClusterUpdatePELVOScripts)
#undef TK_CLUSTER_EXT

ClusterExtClient NewClusterExtClient(std::shared_ptr<dynamic::Client> dynamic) {
  return ClusterExtClient(std::move(dynamic));
}

std::string_view InfraAPIVersion() { return InfraClient::kAPIVersion; }

ClusterExtClient ClusterExtOf(const Client& client) { return client.InfraV3().Cluster().ExtApi(); }

}  // namespace tkctl::hub::client::typed
