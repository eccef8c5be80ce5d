// The hub cluster the vSphere conversion tests start from: a configuration that uses every
// record of the tree, with metadata, blueprint and credentials around it. The fuzz target of
// the vSphere documents writes it through the conversion as one of its seeds, so that what the
// tests convert is what the fuzzer starts from.
#pragma once

#include "pkg/runtime/record/record.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_vsphere_spec.rec.h"
#include "utils/error.h"

namespace tkctl::hub::storage::infra::clusterconversion::vsphere::vspheretesting {

// A configuration that uses every record of the tree (hub JSON form).
inline constexpr const char* kHubConfig = R"({
  "dataCenter": "dc-east", "dataStore": "ds-fast", "resourcePool": "/dc/Resources",
  "vmTemplate": "ubuntu-2004", "vmFolder": "/dc/vm", "vCenterCaTLSThumbprint": "AB:CD",
  "controlPlaneEndpointIP": "10.20.0.10",
  "vsphereNetwork": {"cni": {"name": "calico", "version": "3.26.1"},
                     "devices": [{"networkName": "VM Network", "dhcp": true}, {"networkName": "Storage"}],
                     "podCidrBlocks": ["192.168.0.0/16"]},
  "proxy": {"allowInsecureBootstrap": true, "enabled": true, "httpProxy": "http://p:3128",
            "httpsProxy": "http://p:3129", "noProxy": ".svc", "bootstrapCA": "CA", "proxyAuth": "user:hunter2"},
  "controlPlane": {"machineCount": 3, "version": "v1.28.3", "numCPUs": 4, "memoryMiB": 8192, "diskGiB": 50,
    "sshAuthorizedKeys": ["ssh-ed25519 A admin"],
    "kubeadmConfigSpec": {"files": [{"content": "x=1", "path": "/etc/x", "encoding": "plain", "owner": "root",
                                     "permissions": "0644"},
                                    {"append": true, "path": "/etc/ca.pem",
                                     "contentFrom": {"secret": {"name": "ca", "key": "ca.pem"}}},
                                    {"path": "/etc/empty", "contentFrom": {}}],
                          "preKubeadmCommands": ["swapoff -a"]}},
  "workerNodes": {"machineCount": 2, "version": "v1.28.3", "numCPUs": 8, "memoryMiB": 16384, "diskGiB": 100},
  "vsphereNodePools": [{"name": "gpu", "dataCenter": "dc2", "dataStore": "ds2", "resourcePool": "rp", "vmTemplate": "t",
                        "machineCount": 1, "version": "v1", "os": "ubuntu", "numCPUs": 16, "memoryMiB": 65536,
                        "diskGiB": 200, "network": {"devices": [{"networkName": "GPU"}]},
                        "sshAuthorizedKeys": ["k"], "kubeadmConfigSpec": {"preKubeadmCommands": ["nvidia-smi"]}},
                       {"name": "bare"}],
  "machineHealthChecks": [{"name": "workers", "maxUnHealthy": "40%", "NodeStartupTimeout": "10m",
    "remediationTemplate": {"apiVersion": "v1beta1", "fieldPath": "spec", "kind": "T", "name": "reboot",
                            "namespace": "ns", "resourceVersion": "42", "uID": "6f1c"},
    "selector": {"matchExpressions": [{"key": "tier", "operator": "In", "values": ["a", "b"]}],
                 "matchLabels": {"app": "web"}},
    "unhealthyConditions": [{"status": "Unknown", "type": "Ready", "timeout": "5m"}],
    "UnhealthyRange": "[1-3]",
    "remediationStrategy": {"maxRetry": 5, "minHealthyPeriod": "1h", "retryPeriod": "2m"}}]
})";

// The hub cluster holding kHubConfig; `read` gets the result of reading the configuration.
inline ::tkctl::types::hub::infrapb::Cluster GoodHub(utils::Result<void>& read) {
  ::tkctl::types::hub::infrapb::Cluster h;
  h.apiVersion = "infra.plexora/v3";
  h.kind = "Cluster";
  auto& md = h.metadata.emplace();
  md.name = "vc1";
  md.description = "edge site";
  md.project = "p1";
  md.labels = {{"env", "prod"}};
  md.annotations = {{"team", "edge"}};
  auto& spec = h.spec.emplace();
  spec.type = "Vmware_vsphere";
  spec.cloudCredentials = "vc-creds";
  spec.blueprint.emplace() = {"bp", "v1"};
  read = record::UnmarshalJSON(::tkctl::types::hub::infrapb::VsphereV3ConfigObject::kTable, &spec.vsphere.emplace(),
                               kHubConfig);
  return h;
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::vsphere::vspheretesting
