// What the tests and the fuzz target's seeds of the bare-metal document share: a valid
// template and a valid document. No test framework here, so that the seeds, made outside the
// tests, can read them too.
#pragma once

#include <string>

#include "utils/json/json.h"

namespace tkctl::types::infra::v2::eksabmcommon::testing {

// A valid template as YAML: one task of two actions, 100 + 200 of a global 6000.
inline constexpr const char* kTemplateYaml =
    "template:\n"
    "  global_timeout: 6000\n"
    "  id: \"\"\n"
    "  name: bm-1\n"
    "  tasks:\n"
    "  - name: bm-1\n"
    "    worker: '{{.device_1}}'\n"
    "    volumes: [\"/dev:/dev\"]\n"
    "    actions:\n"
    "    - name: stream-image\n"
    "      image: quay.io/tinkerbell-actions/image2disk:v1.0.0\n"
    "      timeout: 100\n"
    "      environment: {DEST_DISK: /dev/sda}\n"
    "    - name: reboot\n"
    "      image: public.ecr.aws/l0g8r8j6/tinkerbell/hub/reboot-action\n"
    "      timeout: 200\n"
    "  version: \"0.1\"\n";

// A document that passes every check with the built-in supported versions, written the way
// the document's JSON writer writes it (keys in declaration order, empty optional keys left
// out, absent always-written members as null).
inline std::string ValidDocumentJson() {
  return std::string(R"({"apiVersion":"infra.plexora/v3","kind":"Cluster",)") +
         R"("metadata":{"name":"bm-1","labels":{"env":"prod"}},)" +
         R"("spec":{"blueprint":{"name":"minimal","version":"latest"},"type":"Eksa_bm","config":{)" +
         R"("eksaClusterConfig":{"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"Cluster",)" +
         R"("metadata":{"name":"bm-1"},"spec":{"kubernetesVersion":"1.24","clusterNetwork":{)" +
         R"("cniConfig":{"cilium":{}},"pods":{"cidrBlocks":["192.168.0.0/16"]},"services":{"cidrBlocks":["10.96.0.0/12"]}},)" +
         R"("controlPlaneConfiguration":{"count":1,"endpoint":{"host":"10.0.0.100"},)" +
         R"("machineGroupRef":{"kind":"TinkerbellMachineConfig","name":"cp"}},)" +
         R"("workerNodeGroupConfigurations":[{"count":1,"name":"md-0",)" +
         R"("machineGroupRef":{"kind":"TinkerbellMachineConfig","name":"workers"}}],)" +
         R"("managementCluster":{"name":"bm-1"},"datacenterRef":{"kind":"TinkerbellDatacenterConfig","name":"dc"}}},)" +
         R"("tinkerbellDatacenterConfig":{"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1",)" +
         R"("kind":"TinkerbellDatacenterConfig","metadata":{"name":"dc"},"spec":{"tinkerbellIP":"10.0.0.50"}},)" +
         R"("tinkerbellMachineConfig":[{"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1",)" +
         R"("kind":"TinkerbellMachineConfig","metadata":{"name":"cp"},"spec":{"hardwareSelector":{"type":"cp"},)" +
         R"("osFamily":"bottlerocket","templateRef":{"kind":"TinkerbellTemplateConfig","name":"bm-1"},)" +
         R"("users":[{"name":"ec2-user","sshAuthorizedKeys":["ssh-ed25519 AAAA"]}]}}],)" +
         R"("tinkerbellHardwareConfig":[)" +
         R"({"hostname":"node-1","bmc_ip":"10.0.1.1","bmc_username":"admin","bmc_password":"s3cr3t-bmc",)" +
         R"("mac":"00:00:00:00:00:01","ip_address":"10.0.0.11","netmask":"255.255.255.0","gateway":"10.0.0.1",)" +
         R"("nameservers":"8.8.8.8","labels":"type=cp","disk":"/dev/sda"},)" +
         R"({"hostname":"node-2","mac":"00:00:00:00:00:02","ip_address":"10.0.0.12","netmask":"255.255.255.0",)" +
         R"("gateway":"10.0.0.1","nameservers":"8.8.8.8","labels":"type=worker","disk":"/dev/sda"}],)" +
         R"("tinkerbellTemplateConfig":[{"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1",)" +
         R"("kind":"TinkerbellTemplateConfig","metadata":{"name":"bm-1"},"spec":)" +
         utils::json::Quote(kTemplateYaml) + "}]}}}";
}

}  // namespace tkctl::types::infra::v2::eksabmcommon::testing
