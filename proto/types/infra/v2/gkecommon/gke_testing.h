// What the tests and the fuzz target's seeds of the GKE document share: a valid document and
// the ways into its members. No test framework here, so that the seeds, made outside the tests,
// can read it too.
#pragma once

#include <string_view>

#include "proto/types/infra/v2/gkecommon/gkecommon.rec.h"

namespace tkctl::types::infra::v2::gkecommon::testing {

// A document that passes every check, written as the document's JSON writer writes it (keys
// in declaration order, empty members left out, the always-written ones kept): a regional,
// private cluster with one firewall rule and two node pools, the second with a GPU and a taint.
inline constexpr std::string_view kValidJson =
    R"({"apiVersion":"infra.plexora/v2","kind":"Cluster","metadata":{"name":"gke-1","project":"defaultproject",)"
    R"("labels":{"team":"infra"}},"spec":{"blueprint":{"name":"default","version":"latest"},"cloudCredentials":"gcp-cred",)"
    R"("type":"Gke","config":{"name":"gke-1","project":"my-gcp-project",)"
    R"("location":{"type":"regional","region":{"region":"us-central1","zone":"us-central1-a"}},)"
    R"("controlPlaneVersion":"1.30","network":{"name":"default","nodeSubnetName":"default",)"
    R"("networkAccess":{"privacy":"private","privateCluster":{"controlPlaneIPRange":"172.16.0.0/28",)"
    R"("enableAccessControlPlaneExternalIP":true,"firewallRules":[{"action":"ALLOW",)"
    R"("rules":[{"protocol":"tcp","ports":["443","8000-8080"]}],"direction":"INGRESS","name":"allow-https",)"
    R"("priority":1000,"sourceRanges":["10.0.0.0/8"]}]}},"enableVPCNativeTraffic":true,"maxPodsPerNode":110,)"
    R"("enableControlPlaneAuthorizedNetworks":[{"authorizedNetworkName":"office","authorizedNetworkCIDR":"203.0.113.0/24"}],)"
    R"("podAddrRange":"/14","serviceAddrRange":"10.96.0.0/20","dataPlaneV2":"ADVANCED_DATAPATH","enableDataPlaneV2Metrics":true},)"
    R"("security":{"enableWorkloadIdentity":true},"feature":{"enableCloudLogging":true,)"
    R"("cloudLoggingComponents":["SYSTEM_COMPONENTS","WORKLOADS"],"enableCloudMonitoring":true,)"
    R"("cloudMonitoringComponents":["SYSTEM_COMPONENTS"],"enableBackupforGKE":true,)"
    R"("enableComputeEnginePersistentDiskCSIDriver":true},"nodePools":[)"
    R"({"name":"pool-1","nodeVersion":"1.30","size":3,"autoScaling":{"minNodes":1,"maxNodes":5},)"
    R"("machineConfig":{"imageType":"COS_CONTAINERD","machineType":"e2-standard-4","bootDiskType":"pd-standard",)"
    R"("bootDiskSize":100,"reservationAffinity":{"consumeReservationType":"any"}},)"
    R"("nodeNetworking":{"maxPodsPerNode":64,"networkTags":["web"]},)"
    R"("nodeMetadata":{"kubernetesLabels":[{"key":"tier","value":"web"}],"gceInstanceMetadata":[{"key":"team","value":"infra"}]},)"
    R"("management":{"autoUpgrade":true},"upgradeSettings":{"strategy":"SURGE","surgeSettings":{"maxSurge":1,"maxUnavailable":0}},)"
    R"("resourceLabels":{"cost-center":"web"}},)"
    R"({"name":"gpu-pool","nodeVersion":"1.31","size":1,"machineConfig":{"imageType":"COS_CONTAINERD",)"
    R"("machineType":"n1-standard-4","bootDiskType":"pd-ssd","reservationAffinity":{},"accelerators":[)"
    R"({"type":"nvidia-tesla-t4","count":4,"acceleratorSharing":{"strategy":"TIME_SHARING","maxSharedClients":2},)"
    R"("driverInstallation":{"type":"google-managed","googleManagedDriverInstallation":{"version":"DEFAULT"}}}]},)"
    R"("nodeMetadata":{"nodeTaints":[{"effect":"NoSchedule","key":"gpu","value":"true"}]},)"
    R"("upgradeSettings":{"strategy":"BLUE_GREEN","blueGreenSettings":{"nodePoolSoakDuration":"3600s",)"
    R"("batchNodeCount":1,"batchSoakDuration":"60s"}}}],"resourceLabels":{"env":"prod"}}}})";

// The members of a document read from kValidJson.
inline GkeConfig& Cfg(GkeClusterConfig& d) { return *d.spec.mutable_get()->config.mutable_get(); }
inline GkeNetwork& Net(GkeClusterConfig& d) { return *Cfg(d).network.mutable_get(); }
inline GkePrivateCluster& Private(GkeClusterConfig& d) {
  return *Net(d).networkAccess.mutable_get()->privateCluster.mutable_get();
}
inline GkeFirewallRule& Rule(GkeClusterConfig& d) { return Private(d).firewallRules[0]; }
inline GkeNodePool& Pool(GkeClusterConfig& d) { return Cfg(d).nodePools[0]; }
inline GkeNodePool& GpuPool(GkeClusterConfig& d) { return Cfg(d).nodePools[1]; }
inline GkeNodeMachineConfig& Machine(GkeClusterConfig& d) { return *GpuPool(d).machineConfig.mutable_get(); }
inline GkeNodeAccelerator& Gpu(GkeClusterConfig& d) { return Machine(d).accelerators[0]; }

}  // namespace tkctl::types::infra::v2::gkecommon::testing
