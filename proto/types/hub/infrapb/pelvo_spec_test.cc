// The Pelvo cluster configuration and status records: a whole configuration through JSON and
// YAML, texts that stay texts (ports), the deprecated switch kept as it stands, zero values
// left out, node taints in their Kubernetes form, independent kubelet argument maps, the status
// as the platform reports it, the binary form against protoc and the file's registration.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_pelvo_spec.rec.h"
#include "proto/types/hub/infrapb/infra_cluster_status.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using testing::Compact;
using testing::FromJson;
using testing::JsonText;

constexpr const char* kPelvoProto = "types/hub/infrapb/cluster_pelvo_spec.proto";

// A configuration that uses every record, keys in schema order, map keys ascending.
constexpr const char* kPelvoConfigJson = R"({
  "location": "sanjose-us",
  "autoApproveNodes": true,
  "dedicatedMastersEnabled": true,
  "dedicatedControlPlane": true,
  "kubernetesVersion": "v1.28.5",
  "highAvailability": true,
  "kubernetesUpgrade": {"strategy": "sequential", "params": {"workerConcurrency": "50%"}},
  "network": {
    "cni": {"name": "Calico", "version": "3.26.1"},
    "podSubnet": "10.244.0.0/16",
    "serviceSubnet": "10.96.0.0/12",
    "ipv6": {"podSubnet": "fd00:10:244::/56", "serviceSubnet": "fd00:10:96::/108"}
  },
  "nodes": [
    {"hostname": "cp-1", "operatingSystem": "Ubuntu22.04", "arch": "amd64", "interface": "eth0",
     "privateIP": "10.0.0.11", "roles": ["ControlPlane", "Worker"],
     "labels": {"rack": "r1", "zone": "a"},
     "taints": [{"key": "dedicated", "value": "infra", "effect": "NoSchedule"},
                {"key": "", "effect": "NoExecute", "timeAdded": "2024-05-01T08:00:00Z"}],
     "ssh": {"privateKeyPath": "/home/ops/.ssh/cp1", "username": "ubuntu", "port": "2222",
             "passphrase": "p", "ipAddress": "203.0.113.11"},
     "kubeletExtraArgs": {"max-pods": "150"}},
    {"hostname": "w-1", "operatingSystem": "Ubuntu22.04", "arch": "arm64", "privateIP": "10.0.0.21",
     "roles": ["Worker"]}
  ],
  "ssh": {"privateKeyPath": "/home/ops/.ssh/id_ed25519", "username": "ops", "port": "22", "passphrase": "q"},
  "installerTtl": 365,
  "kubeletExtraArgs": {"cpu-manager-policy": "static", "max-pods": "110"},
  "platformVersion": "v1.0.0"
})";

TEST(PelvoSpec, WholeConfigurationRoundTripsThroughJson) {
  auto config = FromJson<PelvoV3ConfigObject>(kPelvoConfigJson);
  EXPECT_EQ(config.GetInstallerTtl(), 365);
  EXPECT_EQ(config.GetSsh()->GetPort(), "22");
  ASSERT_EQ(config.GetNodes().size(), 2u);
  const auto& cp = config.GetNodes()[0];
  EXPECT_EQ(cp.GetInterface(), "eth0");
  EXPECT_EQ(cp.GetSsh()->GetIpAddress(), "203.0.113.11");
  ASSERT_EQ(cp.GetTaints().size(), 2u);
  EXPECT_EQ(cp.GetTaints()[0].GetEffect(), "NoSchedule");
  EXPECT_TRUE(cp.GetTaints()[1].GetTimeAdded().has_value());
  EXPECT_EQ(config.GetNetwork()->GetIpv6()->GetServiceSubnet(), "fd00:10:96::/108");
  EXPECT_EQ(config.GetKubernetesUpgrade()->GetParams()->GetWorkerConcurrency(), "50%");
  EXPECT_EQ(JsonText(config), Compact(kPelvoConfigJson));
}

TEST(PelvoSpec, WholeConfigurationRoundTripsThroughYaml) {
  constexpr const char* kYaml = R"(kubernetesVersion: v1.28.5
location: sanjose-us
highAvailability: true
installerTtl: 30
network:
  cni:
    name: Cilium
    version: "1.14"
  podSubnet: 10.244.0.0/16
ssh:
  privateKeyPath: ~/.ssh/id_ed25519
  username: ops
  port: "22"
nodes:
  - hostname: w-1
    arch: amd64
    operatingSystem: Ubuntu22.04
    privateIP: 10.0.0.21
    roles: [Worker]
    taints:
      - key: gpu
        effect: NoSchedule
    labels:
      zone: a
      rack: r1
kubeletExtraArgs:
  max-pods: "110"
)";
  std::string written;
  auto config = testing::ThroughYaml<PelvoV3ConfigObject>(kYaml, &written);
  EXPECT_EQ(config.GetInstallerTtl(), 30);
  EXPECT_TRUE(config.GetHighAvailability());
  EXPECT_EQ(config.GetNetwork()->GetCni()->GetVersion(), "1.14");
  EXPECT_EQ(config.GetSsh()->GetPort(), "22");
  EXPECT_EQ(config.GetNodes()[0].GetTaints()[0].GetKey(), "gpu");
  std::string again;
  auto back = testing::ThroughYaml<PelvoV3ConfigObject>(written, &again);
  EXPECT_TRUE(back == config) << written;
  EXPECT_EQ(again, written);
  // The taint is written in its Kubernetes form: key and effect, no empty value.
  EXPECT_EQ(JsonText(config.GetNodes()[0].GetTaints()[0]), R"({"key":"gpu","effect":"NoSchedule"})");
}

// A cluster document of type "pelvo" as the platform returns it from a get: the configuration
// with its nodes, and the status whose Pelvo part lists the nodes that already belong to the
// cluster.
constexpr const char* kPelvoDocumentYaml = R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: pelvo-1
  project: defaultproject
spec:
  type: pelvo
  blueprint:
    name: minimal
    version: latest
  proxy:
    enabled: true
    httpProxy: http://proxy:3128
  config:
    kubernetesVersion: v1.28.5
    location: sanjose-us
    network:
      cni:
        name: Calico
        version: "3.26.1"
      podSubnet: 10.244.0.0/16
    ssh:
      privateKeyPath: /home/ops/.ssh/id_ed25519
      username: ops
      port: "22"
    nodes:
      - hostname: cp-1
        arch: amd64
        operatingSystem: Ubuntu22.04
        privateIP: 10.0.0.11
        roles: [ControlPlane, Worker]
      - hostname: w-1
        arch: arm64
        operatingSystem: Ubuntu22.04
        privateIP: 10.0.0.21
        roles: [Worker]
        ssh:
          ipAddress: 203.0.113.21
status:
  pelvo:
    nodes:
      - hostname: cp-1
        status: READY
    conditions:
      - type: ClusterInstalled
        status: True
        lastUpdated: "2024-05-01T08:00:00Z"
)";
constexpr const char* kPelvoDocumentJson = R"({"apiVersion":"infra.plexora/v3","kind":"Cluster",
  "metadata":{"name":"pelvo-1","project":"defaultproject"},
  "spec":{"type":"pelvo",
    "config":{"location":"sanjose-us","kubernetesVersion":"v1.28.5",
      "network":{"cni":{"name":"Calico","version":"3.26.1"},"podSubnet":"10.244.0.0/16"},
      "nodes":[{"hostname":"cp-1","operatingSystem":"Ubuntu22.04","arch":"amd64","privateIP":"10.0.0.11","roles":["ControlPlane","Worker"]},
               {"hostname":"w-1","operatingSystem":"Ubuntu22.04","arch":"arm64","privateIP":"10.0.0.21","roles":["Worker"],
                "ssh":{"ipAddress":"203.0.113.21"}}],
      "ssh":{"privateKeyPath":"/home/ops/.ssh/id_ed25519","username":"ops","port":"22"}},
    "blueprint":{"name":"minimal","version":"latest"},
    "proxy":{"httpProxy":"http://proxy:3128","enabled":true}},
  "status":{"pelvo":{"nodes":[{"hostname":"cp-1","status":"READY"}],
    "conditions":[{"type":"ClusterInstalled","status":"true","lastUpdated":"2024-05-01T08:00:00Z"}]}}})";

TEST(PelvoDocument, ClusterDocumentRoundTripsThroughYamlAndJson) {
  std::string json, yaml;
  auto cluster = testing::DocumentThroughYaml<Cluster>(kPelvoDocumentYaml, &json, &yaml);
  ASSERT_TRUE(cluster.spec->pelvo) << json;
  EXPECT_EQ(cluster.GetSpec()->GetPelvo()->GetNodes()[1].GetSsh()->GetIpAddress(), "203.0.113.21");
  // The node installer's walk: the host names the status already knows.
  ASSERT_EQ(cluster.GetStatus()->GetPelvo()->GetNodes().size(), 1u);
  EXPECT_EQ(cluster.GetStatus()->GetPelvo()->GetNodes()[0].GetHostname(), "cp-1");
  // An unquoted True in the status (outside the spec) is taken as its text.
  EXPECT_EQ(cluster.GetStatus()->GetPelvo()->GetConditions()[0].GetStatus(), "true");
  EXPECT_EQ(json, Compact(kPelvoDocumentJson));
  std::string json_again, yaml_again;
  auto again = testing::DocumentThroughYaml<Cluster>(yaml, &json_again, &yaml_again);
  EXPECT_TRUE(again == cluster) << yaml;
  EXPECT_EQ(yaml_again, yaml);
  EXPECT_TRUE(FromJson<Cluster>(kPelvoDocumentJson) == cluster);
  EXPECT_EQ(JsonText(FromJson<Cluster>(kPelvoDocumentJson)), Compact(kPelvoDocumentJson));
}

TEST(PelvoDocument, StatusWalkOnAClusterWithoutStatus) {
  Cluster cluster = FromJson<Cluster>(R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","spec":{"type":"pelvo","config":{}}})");
  EXPECT_TRUE(cluster.GetStatus()->GetPelvo()->GetNodes().empty());
  cluster = FromJson<Cluster>(R"({"status":{"pelvo":{}}})");
  ASSERT_TRUE(cluster.status);
  ASSERT_TRUE(cluster.status->pelvo);
  EXPECT_TRUE(cluster.GetStatus()->GetPelvo()->GetNodes().empty());
  EXPECT_EQ(JsonText(cluster), R"({"status":{"pelvo":{}}})");
}

// Below the cluster spec a YAML value keeps its type: an unquoted port is a number and fails
// the whole document.
TEST(PelvoDocument, UnquotedPortFailsTheDocument) {
  std::string yaml = kPelvoDocumentYaml;
  std::string quoted = "port: \"22\"";
  yaml.replace(yaml.find(quoted), quoted.size(), "port: 22");
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  ASSERT_TRUE(doc.has_value());
  Cluster cluster;
  auto read = record::UnmarshalJSON(Cluster::kTable, &cluster, tkctl::utils::json::Dump(*doc),
                                    record::JsonReadOptions{.scalars_to_text = true});
  EXPECT_FALSE(read.has_value());
}

TEST(PelvoSpec, DeprecatedSwitchIsKeptAsItStands) {
  auto config = FromJson<PelvoV3ConfigObject>(R"({"dedicatedMastersEnabled":true})");
  EXPECT_TRUE(config.dedicatedMastersEnabled);
  EXPECT_FALSE(config.dedicatedControlPlane);
  EXPECT_EQ(JsonText(config), R"({"dedicatedMastersEnabled":true})");
}

TEST(PelvoSpec, ZeroValuesAreNotWrittenAndReadBackTheSame) {
  auto config = FromJson<PelvoV3ConfigObject>(
      R"({"autoApproveNodes":false,"highAvailability":false,"installerTtl":0,"kubernetesVersion":"v1"})");
  EXPECT_EQ(JsonText(config), R"({"kubernetesVersion":"v1"})");
  EXPECT_EQ(FromJson<PelvoV3ConfigObject>(JsonText(config)), config);
}

TEST(PelvoSpec, KubeletArgumentMapsAreIndependentAndSorted) {
  auto config = FromJson<PelvoV3ConfigObject>(
      R"({"kubeletExtraArgs":{"z":"1","a":"2"},"nodes":[{"kubeletExtraArgs":{"m":"3","b":"4"}}]})");
  EXPECT_EQ(config.kubeletExtraArgs.size(), 2u);
  EXPECT_EQ(config.nodes[0].kubeletExtraArgs.size(), 2u);
  EXPECT_EQ(JsonText(config), R"({"nodes":[{"kubeletExtraArgs":{"b":"4","m":"3"}}],"kubeletExtraArgs":{"a":"2","z":"1"}})");
}

TEST(PelvoSpec, TaintWithoutValue) {
  auto node = FromJson<PelvoNode>(R"({"taints":[{"key":"k","effect":"NoSchedule"},{}]})");
  // An empty taint still names its key and effect.
  EXPECT_EQ(JsonText(node), R"({"taints":[{"key":"k","effect":"NoSchedule"},{"key":"","effect":""}]})");
}

TEST(PelvoSpec, KeysMatchWithoutRegardToCase) {
  auto node = FromJson<PelvoNode>(R"({"HOSTNAME":"n1","privateip":"10.0.0.1","SSH":{"ipaddress":"1.2.3.4"}})");
  EXPECT_EQ(JsonText(node), R"({"hostname":"n1","privateIP":"10.0.0.1","ssh":{"ipAddress":"1.2.3.4"}})");
}

// Values of the wrong JSON type fail the record, and with it the cluster document.
TEST(PelvoSpec, WrongValueTypesFail) {
  const struct {
    const char* what;
    const char* json;
  } cases[] = {
      {"cluster port given as a number", R"({"ssh":{"port":22}})"},
      {"node port given as a number", R"({"nodes":[{"ssh":{"port":2222}}]})"},
      {"installerTtl given as text", R"({"installerTtl":"365"})"},
      {"roles given as one text", R"({"nodes":[{"roles":"Worker"}]})"},
      {"a switch given as text", R"({"highAvailability":"true"})"},
      {"installerTtl with a fraction", R"({"installerTtl":1.5})"},
  };
  for (const auto& c : cases) {
    PelvoV3ConfigObject config;
    EXPECT_FALSE(config.UnmarshalJSON(c.json).has_value()) << c.what;
  }
}

TEST(PelvoSpec, NullRecordGettersYieldZeroValues) {
  const PelvoV3ConfigObject config;
  EXPECT_EQ(config.GetSsh()->GetPort(), "");
  EXPECT_EQ(config.GetNetwork()->GetCni()->GetName(), "");
  EXPECT_EQ(config.GetKubernetesUpgrade()->GetParams()->GetWorkerConcurrency(), "");
  EXPECT_TRUE(config.GetNodes().empty());
  const PelvoNode node;
  EXPECT_EQ(node.GetSsh()->GetIpAddress(), "");
  EXPECT_TRUE(node.GetTaints().empty());
  const PelvoStatus status;
  EXPECT_TRUE(status.GetNodes().empty());
}

// The Pelvo part of a cluster status as the platform returns it.
TEST(PelvoStatus, StatusAsThePlatformReturnsIt) {
  constexpr const char* kStatus = R"({
    "nodes": [{"hostname": "cp-1", "status": "READY"}, {"hostname": "cp-1", "status": "READY"}, {"hostname": "w-1"}],
    "conditions": [
      {"type": "ClusterInstalled", "status": "True", "lastUpdated": "2024-05-01T08:00:00Z", "duration": "9m", "reason": "ok"},
      {"type": "NodesReady", "status": "False", "reason": "w-1 not ready"},
      {}
    ]})";
  auto status = FromJson<PelvoStatus>(kStatus);
  // Two entries of one host name are both kept, in order.
  ASSERT_EQ(status.GetNodes().size(), 3u);
  EXPECT_EQ(status.GetNodes()[1].GetHostname(), "cp-1");
  EXPECT_EQ(status.GetNodes()[2].GetStatus(), "");
  EXPECT_EQ(status.GetConditions()[0].GetLastUpdated()->GetSeconds(), 1714550400);
  EXPECT_FALSE(status.GetConditions()[1].GetLastUpdated());
  EXPECT_EQ(JsonText(status), Compact(kStatus));
  EXPECT_EQ(JsonText(PelvoStatus{}), "{}");
  EXPECT_EQ(JsonText(FromJson<PelvoStatus>(R"({"nodes":[],"conditions":null})")), "{}");
}

TEST(PelvoStatus, StatusFromYamlTakesScalarsAsText) {
  PelvoStatus status;
  auto read = testing::ReadFromYaml("nodes:\n  - hostname: 1234\n    status: true\nconditions:\n  - status: False\n",
                                    status);
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  EXPECT_EQ(status.GetNodes()[0].GetHostname(), "1234");
  EXPECT_EQ(status.GetNodes()[0].GetStatus(), "true");
  EXPECT_EQ(status.GetConditions()[0].GetStatus(), "false");
}

TEST(PelvoProtoc, FilledSamplesAgreeWithProtoc) {
  // Kubernetes times travel in whole seconds: the filled taint times keep no fraction.
  auto filled = testing::Filled<PelvoV3ConfigObject>(4);
  for (auto& node : filled.nodes)
    for (auto& taint : node.taints)
      if (taint.timeAdded) taint.timeAdded->nanos = 0;
  testing::ExpectProtocAgreement(kPelvoProto, filled);
  testing::ExpectProtocAgreement(kPelvoProto, testing::Filled<PelvoStatus>(3));
  std::string text = testing::ExpectProtocAgreement(kPelvoProto, FromJson<PelvoV3ConfigObject>(kPelvoConfigJson));
  // Node taints travel in the Kubernetes binary form.
  EXPECT_NE(text.find("taints {\n    key: \"dedicated\"\n    value: \"infra\"\n    effect: \"NoSchedule\"\n  }"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("timeAdded {\n      seconds: 1714550400\n    }"), std::string::npos) << text;
}

TEST(PelvoRegistration, RecordsInSchemaOrderWithTheirMapEntries) {
  testing::ExpectRegistration(
      PelvoV3ConfigObject::kTable, "corvane.hub.types.infra",
      {"PelvoV3ConfigObject", "KubernetesUpgrade", "KubernetesUpgradeParams", "PelvoClusterNetworking", "Cni",
       "PelvoSubnet", "PelvoClusterSshConfig", "PelvoNode", "PelvoNodeSshConfig", "PelvoStatus", "PelvoNodeStatus",
       "PelvoClusterCondition"},
      {"PelvoV3ConfigObject.KubeletExtraArgsEntry", "PelvoNode.LabelsEntry", "PelvoNode.KubeletExtraArgsEntry"});
  auto plain = record::Gunzip(record::Describe(PelvoStatus::kTable).gz);
  ASSERT_TRUE(plain.has_value()) << plain.error().Text();
  EXPECT_NE(plain->find("k8s.io/api/core/v1/generated.proto"), std::string::npos);
  EXPECT_NE(plain->find("types/hub/commonpb/timestamppb/timestamp.proto"), std::string::npos);
  // The taint type is the Kubernetes core record, registered by its own name.
  EXPECT_NE(record::FindMessage("k8s.io.api.core.v1.Taint"), nullptr);
}

TEST(PelvoRegistration, DescriptorIsTheCompilersOwn) {
  // The Kubernetes core file is registered under the name Kubernetes gives it.
  auto file = testing::ExpectDescriptorOfSchemaFile(PelvoV3ConfigObject::kTable, kPelvoProto,
                                                    {{"k8s/api/core/v1/generated.proto", "k8s.io/api/core/v1/generated.proto"}});
  EXPECT_EQ(file.message_type_size(), 12);
  // The deprecated switch carries its mark in the schema.
  ASSERT_GE(file.message_type(0).field_size(), 3);
  EXPECT_EQ(file.message_type(0).field(2).name(), "dedicatedMastersEnabled");
  EXPECT_TRUE(file.message_type(0).field(2).options().deprecated());
  EXPECT_EQ(file.message_type(7).field(7).type_name(), ".k8s.io.api.core.v1.Taint");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
