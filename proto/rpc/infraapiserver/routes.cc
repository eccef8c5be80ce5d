// The infrastructure API's route table (routes.h).
#include "proto/rpc/infraapiserver/routes.h"

namespace tkctl::rpc::infraapiserver {

namespace {

// clang-format off
constexpr route::Binding kBindings[] = {
    {"Cluster", "CreateCluster", "POST", "/v2/infra/cluster", "*", false},
    {"Cluster", "CreateCluster", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster", "*", false},
    {"Cluster", "GetCluster", "GET", "/v2/infra/cluster/{metadata.name}", "", true},
    {"Cluster", "GetCluster", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}", "", true},
    {"Cluster", "GetClusters", "GET", "/v2/infra/cluster", "", true},
    {"Cluster", "GetClusters", "GET", "/v2/infra/{urlScope=project/*}/cluster", "", true},
    {"Cluster", "UpdateCluster", "PUT", "/v2/infra/cluster/{metadata.name}", "*", false},
    {"Cluster", "UpdateCluster", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}", "*", false},
    {"Cluster", "DeleteCluster", "DELETE", "/v2/infra/cluster/{metadata.name}", "", true},
    {"Cluster", "DeleteCluster", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}", "", true},
    {"Cluster", "DownloadCluster", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/download", "", true},
    {"Cluster", "UpdateSharing", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/updatesharing", "*", false},
    {"Cluster", "GetCapiConfig", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{capiConfig.clusterID}/getcapiconfig", "", true},
    {"Cluster", "UpdateCapiConfig", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{capiConfig.clusterID}/updatecapiconfig", "*", false},
    {"Cluster", "GetKubeConfig", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{kubeConfig.clusterName}/getkubeconfig", "", true},
    {"Cluster", "UpdateKubeConfig", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{kubeConfig.clusterName}/updatekubeconfig", "*", false},
    {"Cluster", "ProvisionCluster", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/provisioncluster", "*", false},
    {"Cluster", "UpgradeCluster", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/upgrade", "*", false},
    {"Cluster", "UpgradeEksaBmCluster", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/eksabmupgrade", "*", false},
    {"Cluster", "ScaleCluster", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/scale", "*", false},
    {"Cluster", "ScaleEksaBmCluster", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/eksabm/scale", "*", false},
    {"Cluster", "AddWorkerNodeGroup", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/workernodegroup", "*", false},
    {"Cluster", "GetWorkerNodeGroup", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/workernodegroup/{metadata.name}", "", true},
    {"Cluster", "DeleteWorkerNodeGroup", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/workernodegroup/{metadata.name}", "", true},
    {"Cluster", "UpdateWorkerNodeGroup", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/workernodegroup/{metadata.name}", "*", false},
    {"Cluster", "AddNodePool", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool", "*", false},
    {"Cluster", "DeleteNodePool", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}", "", true},
    {"Cluster", "ScaleNodePool", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/scale", "*", false},
    {"Cluster", "UpgradeNodePool", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/upgrade", "*", false},
    {"Cluster", "IsV2ClusterUpgradeAvailable", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/upgradeavailable", "", true},
    {"Cluster", "IsNodepoolUpgradeAvailable", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/upgradeavailable", "*", false},
    {"Cluster", "Pause", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/pause", "*", false},
    {"Cluster", "Resume", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/resume", "*", false},
    {"Cluster", "ClusterCtlApply", "POST", "/v2/infra/{metadata.urlScope=project/*}/clusterctl", "*", false},
    {"Cluster", "ApplyDryRun", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/applywithdryrun", "*", false},
    {"Cluster", "GetGkeProjectId", "GET", "/v2/infra/project/{projectID}/provider/{providerName}/gkeprojectid", "", false},
    {"Cluster", "CreateHardwareConfig", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/hardware", "*", false},
    {"Cluster", "GetHardwareConfig", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware/{metadata.name}", "", true},
    {"Cluster", "GetHardwareConfig", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware", "", true},
    {"Cluster", "DeleteHardwareConfig", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware/{metadata.name}", "", true},
    {"Cluster", "UpdateHardwareConfig", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware/{metadata.name}", "*", false},
    {"Cluster", "UpdateDataCenterConfig", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/datacenter", "*", false},
    {"Cluster", "GetDataCenterConfig", "GET", "/v2/infra/{urlScope=project/*}/cluster/{name}/datacenter", "", true},
    {"Cluster", "GetMachineConfig", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/machine/{metadata.name}", "", true},
    {"Cluster", "AddMachineConfig", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/machine", "*", false},
    {"Cluster", "UpdateMachineConfig", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/machine/{metadata.name}", "*", false},
    {"Cluster", "DeleteMachineConfig", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/machine/{metadata.name}", "", true},
    {"Cluster", "GetTemplateConfig", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/template/{metadata.name}", "", true},
    {"Cluster", "AddTemplateConfig", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/template", "*", false},
    {"Cluster", "UpdateTemplateConfig", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/template/{metadata.name}", "*", false},
    {"Cluster", "DeleteTemplateConfig", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/template/{metadata.name}", "", true},
    {"Cluster", "GenerateTemplateConfig", "POST", "/v2/infra/cluster/tbtemplateconfig/generate", "*", false},
    {"Cluster", "GetTinkerbellTemplateDefaults", "GET", "/v2/infra/cluster/tbtemplateconfig/defaults/{platform}", "", false},
    {"Cluster", "GetSupportedK8sVersions", "GET", "/v2/infra/cluster/eksabm/k8sversions", "", false},
    {"Cluster", "GetVmwareCloudResource", "GET", "/v2/infra/project/{projectID}/provider/{providerName}/vmwareresources", "", true},
    {"Cluster", "TerminateClusterOperation", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/terminate", "*", false},
    {"Cluster", "AddMachineHealthCheck", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{cluster}/machinehealthcheck", "*", false},
    {"Cluster", "DeleteMachineHealthCheck", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/cluster/{cluster}/machinehealthcheck/{metadata.name}", "", true},
    {"Cluster", "UpdateMachineHealthCheck", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{cluster}/machinehealthcheck/{metadata.name}", "*", false},
    {"Cluster", "SynchronizeNodeVersion", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/versionsync", "*", false},
    {"Cluster", "SynchronizeControlPlaneVersion", "PUT", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/versionsync", "*", false},
    {"Cluster", "AddMHCRemediationSkip", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/machinehealthcheck/remediationskip", "*", false},
    {"Cluster", "DeleteMHCRemediationSkip", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/machinehealthcheck/remediationskip/delete", "*", false},
    {"DebugClusterProvision", "GetClusterConditionStatus", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/conditionstatus", "", true},
    {"DebugClusterProvision", "DownloadSupportBundle", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/downloadsupportbundle", "", true},
    {"DebugClusterProvision", "ExecuteDebugCommand", "POST", "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/debug", "*", false},
    {"InspectCluster", "FetchAdminNodeHostNames", "GET", "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/admin/{gatewayId}/ips", "", true},
    {"Gateway", "CreateGateway", "POST", "/v2/infra/gateway", "*", false},
    {"Gateway", "CreateGateway", "POST", "/v2/infra/{metadata.urlScope=project/*}/gateway", "*", false},
    {"Gateway", "GetGateway", "GET", "/v2/infra/gateway/{metadata.name}", "", true},
    {"Gateway", "GetGateway", "GET", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}", "", true},
    {"Gateway", "GetGateways", "GET", "/v2/infra/gateway", "", true},
    {"Gateway", "GetGateways", "GET", "/v2/infra/{urlScope=project/*}/gateway", "", true},
    {"Gateway", "UpdateGateway", "PUT", "/v2/infra/gateway/{metadata.name}", "*", false},
    {"Gateway", "UpdateGateway", "PUT", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}", "*", false},
    {"Gateway", "DeleteGateway", "DELETE", "/v2/infra/gateway/{metadata.name}", "", true},
    {"Gateway", "DeleteGateway", "DELETE", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}", "", true},
    {"Gateway", "RegisterGateway", "POST", "/v2/infra/gateway/register", "*", false},
    {"Gateway", "DownloadGateway", "GET", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/download", "", true},
    {"Gateway", "ExecuteGatewayDebugCommand", "GET", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/health", "", true},
    {"Gateway", "AssignProjectForGateway", "POST", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/assignproject", "*", false},
    {"Gateway", "UnassignProjectForGateway", "POST", "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/unassignproject", "*", false},
};
// clang-format on

}  // namespace

std::span<const route::Binding> Bindings() { return kBindings; }

const route::RouteTable& Routes() {
  static const route::RouteTable table = route::RouteTable::MustCompile(kBindings);
  return table;
}

}  // namespace tkctl::rpc::infraapiserver
