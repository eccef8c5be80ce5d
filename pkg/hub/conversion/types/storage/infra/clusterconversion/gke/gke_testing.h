// The hub cluster the GKE conversion tests start from, in its JSON form: every record of the GKE
// configuration set. The fuzz target of the stored documents writes it through the conversion
// as one of its seeds, so that what the tests convert is what the fuzzer starts from.
#pragma once

namespace tkctl::hub::storage::infra::clusterconversion::gke::gketesting {

// A single cluster document held as a raw string literal, so its quotes need no escaping; the
// literal ends at the first closing parenthesis followed directly by a double quote, a pair that
// no value inside may contain. The two node pools differ on purpose in shape: "default" fills the
// nested blocks and uses the blue_green strategy, while "surge" has size 0, a maxUnavailable of 0
// and little else. The accelerators differ too, one with sharing and a driver config, the other
// with neither. One taint effect, " NoSchedule ", carries surrounding spaces that belong to the
// data, so tidying them changes the input.
inline constexpr const char* kHubCluster = R"({
  "apiVersion": "infra.plexora/v3", "kind": "Cluster",
  "metadata": {"name": "c1", "description": "demo", "project": "p1", "labels": {"env": "dev"}},
  "spec": {
    "type": "Gke", "cloudCredentials": "gcp-creds",
    "blueprint": {"name": "default", "version": "latest"},
    "sharing": {"enabled": true, "projects": [{"name": "a"}, {"name": "b"}]},
    "proxy": {"enabled": true, "httpProxy": "http://p:3128", "httpsProxy": "https://p:3129", "noProxy": "10.0.0.0/8",
              "proxyAuth": "user:secret", "allowInsecureBootstrap": true, "bootstrapCA": "CA"},
    "config": {
      "gcpProject": "demo-project", "controlPlaneVersion": "1.29", "preBootstrapCommands": ["echo hi"],
      "resourceLabels": {"owner": "team-a"},
      "location": {"type": "regional", "defaultNodeLocations": {"enabled": true, "zones": ["z-a", "z-b"]},
                   "config": {"region": "us-central1", "zone": "z-a"}},
      "network": {
        "name": "default", "subnetName": "sub", "enableVPCNativetraffic": true, "maxPodsPerNode": 110,
        "podAddressRange": "10.4.0.0/14", "serviceAddressRange": "/20", "podSecondaryRangeName": "pods",
        "serviceSecondaryRangeName": "svc", "dataPlaneV2": "ADVANCED", "enableDataPlaneV2Metrics": true,
        "enableDataPlaneV2Observability": true, "networkPolicyConfig": true, "networkPolicy": "CALICO",
        "controlPlaneAuthorizedNetwork": {"enabled": true, "authorizedNetwork": [{"name": "office", "cidr": "198.51.100.0/24"}]},
        "access": {"type": "private", "config": {
          "controlPlaneIPRange": "172.16.0.0/28", "enableAccessControlPlaneExternalIP": true,
          "enableAccessControlPlaneGlobal": true, "disableSNAT": true, "enablePrivateNodes": true,
          "privateEndpointSubnetworkName": "cp",
          "firewallRules": [{"action": "ALLOW", "rules": [{"protocol": "tcp", "ports": ["9443"]}], "description": "d",
                             "destinationRanges": ["10.0.0.0/8"], "direction": "INGRESS", "name": "fw", "network": "default",
                             "priority": 1000, "sourceRanges": ["172.16.0.0/28"], "targetTags": ["node"]}]}}
      },
      "security": {"enableWorkloadIdentity": true, "enableGoogleGroupsForRbac": true, "securityGroup": "g@example.com",
                   "enableLegacyAuthorization": true, "issueClientCertificate": true},
      "features": {"enableCloudLogging": true, "cloudLoggingComponents": ["SYSTEM"], "enableCloudMonitoring": true,
                   "cloudMonitoringComponents": ["WORKLOADS"], "enableManagedServicePrometheus": true,
                   "enableApplicationManagerBeta": true, "enableBackupForGke": true,
                   "enableComputeEnginePersistentDiskCSIDriver": true, "enableFilestoreCSIDriver": true,
                   "enableImageStreaming": true},
      "nodePools": [
        {"name": "default", "nodeVersion": "1.29", "size": 3, "nodeLocations": {"enabled": true, "zones": ["z-c"]},
         "autoScaling": {"minNodes": 1, "maxNodes": 5},
         "machineConfig": {"imageType": "COS", "machineType": "e2", "bootDiskType": "pd", "bootDiskSize": 100,
                           "reservationAffinity": {"consumeReservationType": "specific", "reservationName": "r1"},
                           "accelerators": [
                             {"type": "t4", "count": 1, "gpuPartitionSize": "1g",
                              "acceleratorSharing": {"strategy": "Time-Sharing", "maxSharedClients": 2},
                              "gpuDriverInstallation": {"type": "google-managed", "config": {"version": "LATEST"}}},
                             {"type": "l4", "count": 2, "gpuDriverInstallation": {"type": "user-managed"}}]},
         "networking": {"maxPodsPerNode": 64, "networkTags": ["web"]},
         "security": {"enableIntegrityMonitoring": true, "enableSecureBoot": true},
         "metadata": {"kubernetesLabels": [{"key": "team", "value": "infra"}],
                      "nodeTaints": [{"effect": " NoSchedule ", "key": "gpu", "value": "true"},
                                     {"effect": "NoExecute", "key": "k", "value": "v"}],
                      "gceInstanceMetadata": [{"key": "startup", "value": "echo a"}]},
         "management": {"autoUpgrade": true},
         "upgradeSettings": {"strategy": "blue_green", "config": {"nodePoolSoakDuration": "600s", "batchNodeCount": 1,
                                                                  "batchSoakDuration": "60s"}},
         "resourceLabels": {"pool": "default"}},
        {"name": "surge", "size": 0, "upgradeSettings": {"strategy": "surge", "config": {"maxSurge": 1, "maxUnavailable": 0}}}
      ]
    }
  }
})";

}  // namespace tkctl::hub::storage::infra::clusterconversion::gke::gketesting
