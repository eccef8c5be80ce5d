// What the tests and the fuzz target's seeds of the vSphere document share: a valid document.
// No test framework here, so that the seeds, made outside the tests, can read it too.
#pragma once

#include <string_view>

namespace tkctl::types::infra::v2::vspherecommon::testing {

// A document that passes every check, written as the document's JSON writer writes it (keys in
// declaration order, empty members left out, the always-written ones kept).
inline constexpr std::string_view kValidJson =
    R"({"apiVersion":"infra.plexora/v3","kind":"Cluster",)"
    R"("metadata":{"name":"vs-1","project":"defaultproject","labels":{"env":"dev"}},)"
    R"("spec":{"blueprint":{"name":"default","version":"latest"},"cloudCredentials":"vs-cred",)"
    R"("type":"Vmware_vsphere","config":{"datacenter":"dc1","datastore":"ds1","resourcePool":"rp1",)"
    R"("vmTemplate":"ubuntu-2204","controlPlaneEndpointIP":"10.0.0.10",)"
    R"("network":{"cni":{"name":"cilium","version":"1.13"},"devices":[{"networkName":"VM Network","dhcp":true}],)"
    R"("podCidrBlocks":["192.168.0.0/16","fd00::/64"]},)"
    R"("controlPlane":{"machineCount":3,"version":"1.27","numCPUs":2,"memoryMiB":8192,"diskGiB":25,)"
    R"("kubeadmConfigSpec":{"files":[{"content":"hi","path":"/etc/motd"}],"preKubeadmCommands":["echo hi"]}},)"
    R"("workerNodes":{"machineCount":2,"version":"1.27","numCPUs":2,"memoryMiB":4096,"diskGiB":40.5},)"
    R"("nodePools":[{"name":"np-1","vmTemplate":"ubuntu-2204","machineCount":2,"version":"1.27",)"
    R"("numCPUs":4,"memoryMiB":4096,"diskGiB":50,"network":{"cni":null,"devices":[{"networkName":"VM Network"}]}}],)"
    R"("machineHealthChecks":[{"name":"mhc-1","maxUnhealthy":"40%","nodeStartupTimeout":"10m",)"
    R"("selector":{"matchLabels":{"pool":"np-1"}},"unhealthyConditions":[{"status":"False","timeout":"5m","type":"Ready"}],)"
    R"("unhealthyRange":"[1-3]","remediationStrategy":{"maxRetry":3,"minHealthyPeriod":"1h","retryPeriod":"30s"}}]}}})";

}  // namespace tkctl::types::infra::v2::vspherecommon::testing
