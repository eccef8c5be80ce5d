// The vSphere cluster configuration and status records: a whole configuration through JSON
// and YAML, the irregular keys, omitted zero values and present empty records, the status as
// the platform reports it, the binary form against protoc and the file's registration.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_vsphere_spec.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using testing::Compact;
using testing::FromJson;
using testing::JsonText;

// The path is relative to the import root, without the leading proto/ of the source tree. The
// registration test below expects the same path in the file table.
constexpr const char* kProtoFile = "types/hub/infrapb/cluster_vsphere_spec.proto";

// A configuration that uses every record of the configuration tree, keys in schema order.
constexpr const char* kConfigJson = R"({
  "dataCenter": "dc-east",
  "dataStore": "ds-fast",
  "resourcePool": "/dc-east/host/cluster-1/Resources",
  "vmTemplate": "ubuntu-2004-kube-v1.22.8",
  "vmFolder": "/dc-east/vm/edge",
  "vCenterCaTLSThumbprint": "AB:CD:EF:01",
  "controlPlaneEndpointIP": "10.20.0.10",
  "vsphereNetwork": {
    "cni": {"name": "calico", "version": "3.26.1"},
    "devices": [{"networkName": "VM Network", "dhcp": true}, {"networkName": "Storage"}],
    "podCidrBlocks": ["192.168.0.0/16"]
  },
  "proxy": {"allowInsecureBootstrap": true, "enabled": true, "httpProxy": "http://proxy:3128",
            "httpsProxy": "http://proxy:3129", "noProxy": "10.0.0.0/8,.svc", "bootstrapCA": "-----BEGIN CERTIFICATE-----",
            "proxyAuth": "basic"},
  "controlPlane": {
    "machineCount": 3, "version": "v1.28.3", "numCPUs": 4, "memoryMiB": 8192, "diskGiB": 50,
    "sshAuthorizedKeys": ["ssh-ed25519 AAAAC3Nz admin"],
    "kubeadmConfigSpec": {
      "files": [
        {"content": "net.ipv4.ip_forward=1", "path": "/etc/sysctl.d/99-fwd.conf", "encoding": "plain",
         "owner": "root:root", "permissions": "0644"},
        {"append": true, "path": "/etc/ca.pem", "contentFrom": {"secret": {"name": "ca-bundle", "key": "ca.pem"}}}
      ],
      "preKubeadmCommands": ["swapoff -a", "modprobe br_netfilter"]
    }
  },
  "workerNodes": {"machineCount": 2, "version": "v1.28.3", "numCPUs": 8, "memoryMiB": 16384, "diskGiB": 100,
                  "sshAuthorizedKeys": ["ssh-ed25519 AAAAC3Nz admin"]},
  "vsphereNodePools": [
    {"name": "gpu", "dataCenter": "dc-east", "dataStore": "ds-gpu", "resourcePool": "gpu-pool",
     "vmTemplate": "ubuntu-2004-kube-v1.28.3", "machineCount": 1, "version": "v1.28.3", "os": "ubuntu",
     "numCPUs": 16, "memoryMiB": 65536, "diskGiB": 200,
     "network": {"devices": [{"networkName": "GPU Net"}]},
     "sshAuthorizedKeys": ["ssh-rsa AAAAB3Nz ops"],
     "kubeadmConfigSpec": {"preKubeadmCommands": ["nvidia-smi"]}}
  ],
  "machineHealthChecks": [
    {"name": "workers", "maxUnHealthy": "40%", "NodeStartupTimeout": "10m",
     "remediationTemplate": {"apiVersion": "infrastructure.cluster.x-k8s.io/v1beta1", "fieldPath": "spec",
                             "kind": "VSphereRemediationTemplate", "name": "reboot", "namespace": "eksa-system",
                             "resourceVersion": "42", "uID": "6f1c-77"},
     "selector": {"matchExpressions": [{"key": "tier", "operator": "In", "values": ["a", "b"]}],
                  "matchLabels": {"app": "web", "role": "worker"}},
     "unhealthyConditions": [{"status": "Unknown", "type": "Ready", "timeout": "5m"},
                             {"status": "False", "type": "Ready", "timeout": "300s"}],
     "UnhealthyRange": "[1-3]",
     "remediationStrategy": {"maxRetry": 5, "minHealthyPeriod": "1h", "retryPeriod": "2m"}}
  ]
})";

// The last check compares text, so the fixture has to keep the schema's key order and hold no zero
// value. A "dhcp": false in it would be read but not written, and the texts would differ.
TEST(VsphereSpec, WholeConfigurationRoundTripsThroughJson) {
  auto config = FromJson<VsphereV3ConfigObject>(kConfigJson);
  EXPECT_EQ(config.GetControlPlane()->GetMachineCount(), 3);
  // The second file takes its content from a secret and the first has it inline, so the two ways
  // of giving content are both covered.
  EXPECT_EQ(config.GetControlPlane()->GetKubeadmConfigSpec()->GetFiles()[1].GetContentFrom()->GetSecret()->GetKey(),
            "ca.pem");
  ASSERT_EQ(config.GetMachineHealthChecks().size(), 1u);
  // The getters below follow fields whose JSON keys break the usual lower-case start, such as
  // NodeStartupTimeout, UnhealthyRange and uID.
  const auto& mhc = config.GetMachineHealthChecks()[0];
  EXPECT_EQ(mhc.GetNodeStartupTimeout(), "10m");
  EXPECT_EQ(mhc.GetUnhealthyRange(), "[1-3]");
  EXPECT_EQ(mhc.GetRemediationTemplate()->GetUID(), "6f1c-77");
  EXPECT_EQ(mhc.GetSelector()->GetMatchExpressions()[0].GetOperator(), "In");
  EXPECT_EQ(config.GetVsphereNodePools()[0].GetNetwork()->GetDevices()[0].GetNetworkName(), "GPU Net");
  // Written back key for key in schema order; zero values (dhcp false, no append) stay out.
  EXPECT_EQ(JsonText(config), Compact(kConfigJson));
}

TEST(VsphereSpec, WholeConfigurationRoundTripsThroughYaml) {
  // Keys as a user writes them; the YAML road reads them into the JSON form unchanged.
  constexpr const char* kYaml = R"(dataCenter: dc-east
vCenterCaTLSThumbprint: "AB:CD:EF:01"
controlPlane:
  machineCount: 3
  version: v1.28.3
  kubeadmConfigSpec:
    files:
      - path: /etc/motd
        content: |
          hello
          world
        permissions: "0644"
    preKubeadmCommands:
      - swapoff -a
workerNodes:
  machineCount: 2
  numCPUs: 8
vsphereNetwork:
  cni:
    name: cilium
    version: "1.14"
  devices:
    - networkName: VM Network
      dhcp: true
machineHealthChecks:
  - name: workers
    NodeStartupTimeout: 10m
    UnhealthyRange: "[1-3]"
    selector:
      matchLabels:
        role: worker
        app: web
    remediationTemplate:
      uID: abc
)";
  std::string written;
  // ThroughYaml reads without the switch that turns scalars into text, so text fields need real
  // YAML strings. That is why values such as "1.14" and "0644" are quoted above.
  auto config = testing::ThroughYaml<VsphereV3ConfigObject>(kYaml, &written);
  // The YAML block form "|" keeps the inner line break and one final line break, and both have to
  // reach the record.
  EXPECT_EQ(config.GetControlPlane()->GetKubeadmConfigSpec()->GetFiles()[0].GetContent(), "hello\nworld\n");
  EXPECT_EQ(config.GetVsphereNetwork()->GetCni()->GetVersion(), "1.14");
  EXPECT_TRUE(config.GetVsphereNetwork()->GetDevices()[0].GetDhcp());
  EXPECT_EQ(config.GetWorkerNodes()->GetNumCPUs(), 8);
  // The written YAML reads back into the same record.
  std::string again;
  // The first writing may differ from the hand-written text in key order and quoting: role comes
  // before app above, for example, but labels are written sorted. So the written form is read and
  // written once more, and this second writing must equal the first.
  auto back = testing::ThroughYaml<VsphereV3ConfigObject>(written, &again);
  EXPECT_TRUE(back == config) << written;
  EXPECT_EQ(again, written);
  // The irregular keys keep their spelling in the written file.
  EXPECT_NE(written.find("NodeStartupTimeout: 10m"), std::string::npos) << written;
  // Only the key is searched for, which leaves the quoting to the writer. The value does need
  // quotes, because a bare [1-3] would be a YAML list.
  EXPECT_NE(written.find("UnhealthyRange:"), std::string::npos) << written;
  EXPECT_NE(written.find("uID: abc"), std::string::npos) << written;
  EXPECT_NE(written.find("vCenterCaTLSThumbprint:"), std::string::npos) << written;
}

// A cluster document of type "vmware_vsphere" as a user writes it, and its JSON form (spec keys
// in the document form's order, config as the vSphere record).
constexpr const char* kDocumentYaml = R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: vsphere-edge
  project: defaultproject
spec:
  type: vmware_vsphere
  cloudCredentials: vsphere-creds
  blueprint:
    name: minimal
    version: latest
  config:
    dataCenter: dc-east
    dataStore: ds-fast
    vmTemplate: ubuntu-2004-kube-v1.28.3
    vCenterCaTLSThumbprint: "AB:CD:EF:01"
    controlPlaneEndpointIP: 10.20.0.10
    vsphereNetwork:
      cni:
        name: calico
        version: "3.26.1"
      devices:
        - networkName: VM Network
          dhcp: true
    controlPlane:
      machineCount: 3
      version: v1.28.3
      numCPUs: 4
      memoryMiB: 8192
    workerNodes:
      machineCount: 2
      version: v1.28.3
    machineHealthChecks:
      - name: workers
        NodeStartupTimeout: 10m
        selector:
          matchLabels:
            role: worker
)";
// The line breaks are for the reader and Compact removes them, but the key order counts:
// cloudCredentials comes before type and config before blueprint, unlike in the YAML above.
constexpr const char* kDocumentJson = R"({"apiVersion":"infra.plexora/v3","kind":"Cluster",
  "metadata":{"name":"vsphere-edge","project":"defaultproject"},
  "spec":{"cloudCredentials":"vsphere-creds","type":"vmware_vsphere",
    "config":{"dataCenter":"dc-east","dataStore":"ds-fast","vmTemplate":"ubuntu-2004-kube-v1.28.3",
      "vCenterCaTLSThumbprint":"AB:CD:EF:01","controlPlaneEndpointIP":"10.20.0.10",
      "vsphereNetwork":{"cni":{"name":"calico","version":"3.26.1"},"devices":[{"networkName":"VM Network","dhcp":true}]},
      "controlPlane":{"machineCount":3,"version":"v1.28.3","numCPUs":4,"memoryMiB":8192},
      "workerNodes":{"machineCount":2,"version":"v1.28.3"},
      "machineHealthChecks":[{"name":"workers","NodeStartupTimeout":"10m","selector":{"matchLabels":{"role":"worker"}}}]},
    "blueprint":{"name":"minimal","version":"latest"}}})";

TEST(VsphereDocument, ClusterDocumentRoundTripsThroughYamlAndJson) {
  std::string json, yaml;
  auto cluster = testing::DocumentThroughYaml<Cluster>(kDocumentYaml, &json, &yaml);
  // The spec's type decides which record the config is read into. If it went elsewhere this member
  // would be empty, so the test stops here and prints the JSON it got.
  ASSERT_TRUE(cluster.spec->vsphere) << json;
  EXPECT_EQ(cluster.GetSpec()->GetVsphere()->GetControlPlane()->GetMachineCount(), 3);
  // The text is compared as a whole, so this also shows that the config lands under the spec's
  // config key and not under a key named after the record.
  EXPECT_EQ(json, Compact(kDocumentJson));
  // The written YAML reads back to the same document.
  std::string json_again, yaml_again;
  // The input is now the YAML written by the first pass. Reading it must give an equal document,
  // and writing that must give the same text again.
  auto again = testing::DocumentThroughYaml<Cluster>(yaml, &json_again, &yaml_again);
  EXPECT_TRUE(again == cluster) << yaml;
  EXPECT_EQ(yaml_again, yaml);
  // And the JSON document reads back to it too.
  EXPECT_TRUE(FromJson<Cluster>(kDocumentJson) == cluster);
  // Plain JSON is read here without the YAML switch. It needs no conversion, since its text fields
  // already hold strings.
  EXPECT_EQ(JsonText(FromJson<Cluster>(kDocumentJson)), Compact(kDocumentJson));
}

// Below the cluster spec values keep the type YAML gives them: an unquoted 1.14 is a number
// and cannot fill a text field, while the same value in a status would be taken as text.
TEST(VsphereDocument, UnquotedNumberForATextFieldInTheConfigFailsTheDocument) {
  std::string yaml = kDocumentYaml;
  // The quotes make the pattern fit just the network plugin's version, as the Kubernetes versions
  // in the document are unquoted. The text must be present in kDocumentYaml, or replace would
  // throw on the position npos.
  std::string quoted = "version: \"3.26.1\"";
  yaml.replace(yaml.find(quoted), quoted.size(), "version: 1.14");
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  // The changed YAML is still valid. This check makes sure that the failure expected below comes
  // from filling the record and not from parsing.
  ASSERT_TRUE(doc.has_value());
  Cluster cluster;
  // The switch is on for the document as a whole, yet the read must fail, because the cluster spec
  // reads what lies below it without the switch.
  auto read = record::UnmarshalJSON(Cluster::kTable, &cluster, tkctl::utils::json::Dump(*doc),
                                    record::JsonReadOptions{.scalars_to_text = true});
  EXPECT_FALSE(read.has_value());
}

TEST(VsphereDocument, TypeWithoutAConfigOfThatTypeWritesNull) {
  ClusterSpec spec;
  spec.type = "vmware_vsphere";
  // The type alone brings out the config key. With no vSphere record to write, its value is null
  // instead of the key being left out.
  EXPECT_EQ(JsonText(spec), R"({"type":"vmware_vsphere","config":null})");
  // The type is matched without regard to case but kept as it was given. A null config still
  // creates the vSphere record, so it is written back as {} and not as null.
  auto read = FromJson<ClusterSpec>(R"({"type":"VMWARE_VSPHERE","config":null})");
  ASSERT_TRUE(read.vsphere);
  EXPECT_EQ(JsonText(read), R"({"type":"VMWARE_VSPHERE","config":{}})");
}

TEST(VsphereSpec, OnlyTheGivenKeysAreWritten) {
  VsphereV3ConfigObject config;
  config.dataCenter = "dc1";
  // emplace makes the control plane present and returns it, so the count can be set in the same
  // statement.
  config.controlPlane.emplace().machineCount = 3;
  EXPECT_EQ(JsonText(config), R"({"dataCenter":"dc1","controlPlane":{"machineCount":3}})");
  EXPECT_EQ(JsonText(VsphereV3ConfigObject{}), "{}");
}

TEST(VsphereSpec, PresentEmptyRecordsAreWrittenAsEmptyObjects) {
  VsphereV3ConfigObject config;
  // The proxy is now present with all its fields at zero. Presence alone decides whether the key
  // is written, so {} must appear.
  config.proxy.emplace();
  EXPECT_EQ(JsonText(config), R"({"proxy":{}})");
  auto back = FromJson<VsphereV3ConfigObject>(R"({"proxy":{}})");
  EXPECT_TRUE(back.proxy);
  // Zero values read back give the same record as leaving them out.
  auto zeros = FromJson<VsphereV3ConfigObject>(
      R"({"proxy":{"enabled":false,"httpProxy":""},"controlPlane":{"machineCount":0,"sshAuthorizedKeys":[]}})");
  // Both records stay because their keys were given, while the zero fields and the empty key list
  // inside them are dropped.
  EXPECT_EQ(JsonText(zeros), R"({"proxy":{},"controlPlane":{}})");
}

TEST(VsphereSpec, KeysMatchWithoutRegardToCaseAndAreWrittenAsDeclared) {
  auto mhc = FromJson<VsphereMachineHealthChecks>(
      R"({"nodestartuptimeout":"10m","unhealthyrange":"[0-2]","MAXUNHEALTHY":"2","remediationTemplate":{"uid":"u1"}})");
  // The members are read directly here, so their C++ names show the irregular capitals of the
  // schema.
  EXPECT_EQ(mhc.NodeStartupTimeout, "10m");
  EXPECT_EQ(mhc.UnhealthyRange, "[0-2]");
  EXPECT_EQ(mhc.maxUnHealthy, "2");
  // The output follows schema order and not input order: maxUnHealthy came third in the input but
  // is written first.
  EXPECT_EQ(JsonText(mhc),
            R"({"maxUnHealthy":"2","NodeStartupTimeout":"10m","remediationTemplate":{"uID":"u1"},"UnhealthyRange":"[0-2]"})");
  auto config = FromJson<VsphereV3ConfigObject>(R"({"vcentercatlsthumbprint":"t","DataCenter":"d"})");
  EXPECT_EQ(JsonText(config), R"({"dataCenter":"d","vCenterCaTLSThumbprint":"t"})");
}

TEST(VsphereSpec, AFieldGivenTwiceTakesTheLaterValue) {
  // Both spellings select the one field; the reader takes the members in order.
  auto pool = FromJson<VsphereNodePools>(R"({"NUMCPUS":2,"numCPUs":4})");
  EXPECT_EQ(pool.numCPUs, 4);
  // FromJson returns a fresh record, so nothing remains from the first reading. With the order
  // swapped the result is 2, which shows that position decides and not the exact spelling.
  pool = FromJson<VsphereNodePools>(R"({"numCPUs":4,"NUMCPUS":2})");
  EXPECT_EQ(pool.numCPUs, 2);
}

TEST(VsphereSpec, UnknownKeysAreIgnored) {
  // machineCount is a known key of the control plane but not of the configuration's top level, so
  // it is ignored here. The unknown "extra" is skipped together with all that is nested in it.
  auto config = FromJson<VsphereV3ConfigObject>(R"({"dataCenter":"d","machineCount":3,"extra":{"a":[1,2]}})");
  EXPECT_EQ(JsonText(config), R"({"dataCenter":"d"})");
}

TEST(VsphereSpec, MatchLabelsAreWrittenInKeyOrder) {
  // The labels are given with role first and must come out with app first. Sorted keys keep the
  // written text stable, and fixtures compared as text have to list their labels in that order.
  auto selector = FromJson<VsphereMhcSelector>(R"({"matchLabels":{"role":"worker","app":"web"}})");
  EXPECT_EQ(JsonText(selector), R"({"matchLabels":{"app":"web","role":"worker"}})");
}

TEST(VsphereSpec, SixtyFourBitNumbersAreJsonNumbers) {
  VsphereControlPlane cp;
  // The value is 2^53 + 1. A trip through a double would turn it into 9007199254740992, so this
  // catches a reader or writer that uses one.
  cp.memoryMiB = 9007199254740993;  // beyond a double's exact range: kept as digits
  cp.diskGiB = -1;
  // Protobuf's standard JSON mapping puts 64-bit integers in quotes. These records write them
  // bare, and a negative value keeps its sign.
  EXPECT_EQ(JsonText(cp), R"({"memoryMiB":9007199254740993,"diskGiB":-1})");
  EXPECT_EQ(FromJson<VsphereControlPlane>(JsonText(cp)), cp);
}

// The vSphere part of a cluster status as the platform returns it.
constexpr const char* kStatusJson = R"({
  "conditions": [
    {"type": "ClusterProvisioned", "status": "True", "lastUpdated": "2024-05-01T08:00:00Z",
     "duration": "12m3s", "reason": "provisioned"},
    {"type": "ControlPlaneReady", "status": "Unknown"}
  ],
  "nodepoolStatus": [
    {"name": "gpu", "kubernetesVersion": "v1.28.3",
     "conditions": [{"type": "NodepoolReady", "status": "False", "reason": "scaling"}],
     "k8sVersionLastSyncTime": "2024-05-01T09:30:00Z"},
    {"name": "md-0"}
  ],
  "machineHealthCheckStatus": [{"name": "workers", "conditions": [{}]}]
})";

TEST(VsphereStatus, StatusAsThePlatformReturnsIt) {
  auto status = FromJson<VsphereStatus>(kStatusJson);
  ASSERT_EQ(status.GetConditions().size(), 2u);
  EXPECT_EQ(status.GetConditions()[0].GetStatus(), "True");
  // 1714550400 is 2024-05-01T08:00:00Z. The sync time checked below, 09:30, is 5400 seconds later:
  // 1714555800.
  EXPECT_EQ(status.GetConditions()[0].GetLastUpdated()->GetSeconds(), 1714550400);
  EXPECT_FALSE(status.GetConditions()[1].GetLastUpdated());
  EXPECT_EQ(status.GetNodepoolStatus()[0].GetK8SVersionLastSyncTime()->GetSeconds(), 1714555800);
  EXPECT_FALSE(status.GetNodepoolStatus()[1].GetK8SVersionLastSyncTime());
  // The single condition is {}. An empty element still counts as an element of the list; dropping
  // it would change the list's length.
  EXPECT_EQ(status.GetMachineHealthCheckStatus()[0].GetConditions().size(), 1u);
  // An absent sync time is left out; a present one is a quoted RFC 3339 text; an empty
  // condition stays an empty object.
  EXPECT_EQ(JsonText(status), Compact(kStatusJson));
  EXPECT_EQ(JsonText(VsphereStatus{}), "{}");
}

// A status in a YAML resource file: unquoted YAML bools and numbers in text fields (a status
// of True, a duration of 300) are taken as their text, as the resource codec reads them.
TEST(VsphereStatus, StatusFromYamlTakesScalarsAsText) {
  constexpr const char* kYaml = R"(conditions:
  - type: ClusterProvisioned
    status: True
    duration: 300
    lastUpdated: "2024-05-01T08:00:00Z"
nodepoolStatus:
  - name: 1
    kubernetesVersion: 1.28
    conditions:
      - status: false
machineHealthCheckStatus:
  - name: workers
)";
  VsphereStatus status;
  // ReadFromYaml returns its result instead of failing the test, so the assertion has to check it
  // before any field is looked at.
  auto read = testing::ReadFromYaml(kYaml, status);
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  // YAML's True is a boolean by the time it reaches the record, so its text is the JSON spelling
  // "true" and the capital is lost. A status that must keep the capital has to be quoted.
  EXPECT_EQ(status.GetConditions()[0].GetStatus(), "true");
  EXPECT_EQ(status.GetConditions()[0].GetDuration(), "300");
  EXPECT_EQ(status.GetNodepoolStatus()[0].GetName(), "1");
  // The unquoted version goes through a number and has to come out with the same digits.
  EXPECT_EQ(status.GetNodepoolStatus()[0].GetKubernetesVersion(), "1.28");
  EXPECT_EQ(status.GetNodepoolStatus()[0].GetConditions()[0].GetStatus(), "false");
  // The same values in a JSON document are of the wrong type.
  VsphereStatus from_json;
  EXPECT_FALSE(from_json.UnmarshalJSON(R"({"conditions":[{"status":true}]})").has_value());
  EXPECT_FALSE(from_json.UnmarshalJSON(R"({"conditions":[{"duration":300}]})").has_value());
}

TEST(VsphereStatus, ConditionTimes) {
  // null leaves the time absent; an absent time is not written.
  auto cond = FromJson<VsphereClusterCondition>(R"({"type":"Ready","lastUpdated":null})");
  EXPECT_FALSE(cond.lastUpdated);
  EXPECT_EQ(JsonText(cond), R"({"type":"Ready"})");
  // A fraction and a zone offset are accepted; the time is written in UTC to the second.
  cond = FromJson<VsphereClusterCondition>(R"({"lastUpdated":"2024-05-01T10:00:00.5+02:00"})");
  ASSERT_TRUE(cond.lastUpdated);
  // 10:00 at an offset of +02:00 is 08:00 UTC, or 1714550400. The half second stays in nanos but
  // is missing from the written text below.
  EXPECT_EQ(cond.lastUpdated->seconds, 1714550400);
  EXPECT_EQ(cond.lastUpdated->nanos, 500000000);
  EXPECT_EQ(JsonText(cond), R"({"lastUpdated":"2024-05-01T08:00:00Z"})");
  // Anything but an RFC 3339 text fails.
  for (const char* bad : {R"({"lastUpdated":5})", R"({"lastUpdated":""})", R"({"lastUpdated":"yesterday"})",
                          R"({"lastUpdated":{"seconds":5}})"}) {
    VsphereClusterCondition c;
    // An empty text is an error, although null is accepted as no time. The object with seconds
    // fails too: that is the shape of the record in memory, not its JSON form.
    EXPECT_FALSE(c.UnmarshalJSON(bad).has_value()) << bad;
  }
}

TEST(VsphereStatus, HealthCheckStatusRecordsOfTheSchema) {
  // The literal has no white space and follows schema order, so it can be compared below without
  // Compact.
  constexpr const char* kMhc = R"({"conditions":[{"latestTransitionTime":"2024-05-01T08:00:00Z","message":"m",)"
                               R"("reason":"r","status":"True","type":"HealthCheckSucceeded","severity":"Info"}],)"
                               R"("currentHealthy":2,"expectedMachines":3,"observedGeneration":7,)"
                               R"("remediationAllowed":1,"targets":["m-1","m-2"]})";
  // VsphereMhcStatus and VsphereMHCStatus are two different records whose names differ only in
  // capitals. This one carries the machine counts and targets; the other is used in the field
  // number test below.
  auto mhc = FromJson<VsphereMhcStatus>(kMhc);
  EXPECT_EQ(mhc.GetExpectedMachines(), 3);
  EXPECT_EQ(mhc.GetConditions()[0].GetSeverity(), "Info");
  EXPECT_EQ(JsonText(mhc), kMhc);
}

TEST(VsphereSpec, NullRecordGettersYieldZeroValues) {
  const VsphereV3ConfigObject config;
  // The chain passes through records that are absent. Such a getter's result tests false but can
  // still be followed, and the end of the chain gives a zero value, so callers need no check at
  // each step.
  EXPECT_EQ(config.GetControlPlane()->GetKubeadmConfigSpec()->GetFiles().size(), 0u);
  EXPECT_EQ(config.GetVsphereNetwork()->GetCni()->GetName(), "");
  EXPECT_EQ(config.GetWorkerNodes()->GetMachineCount(), 0);
  const VsphereMhcSelector selector;
  EXPECT_TRUE(selector.GetMatchLabels().empty());
  const VsphereNodePoolStatus pool;
  // The same holds for an absent time: it gives 0 here, so a caller that must tell absence from
  // the epoch has to test the result itself.
  EXPECT_EQ(pool.GetK8SVersionLastSyncTime()->GetNanos(), 0);
}

TEST(VsphereProtoc, FilledSamplesAgreeWithProtoc) {
  // The depth has to reach the innermost record. The longest path in the fixture above is config,
  // controlPlane, kubeadmConfigSpec, files, contentFrom, secret: six records, within the 8 given
  // here.
  testing::ExpectProtocAgreement(kProtoFile, testing::Filled<VsphereV3ConfigObject>(8));
  testing::ExpectProtocAgreement(kProtoFile, testing::Filled<VsphereStatus>(4));
  testing::ExpectProtocAgreement(kProtoFile, testing::Filled<VsphereMhcStatus>(3));
  // The sample from the JSON fixture, map entries included.
  std::string text = testing::ExpectProtocAgreement(kProtoFile, FromJson<VsphereV3ConfigObject>(kConfigJson));
  EXPECT_NE(text.find("NodeStartupTimeout: \"10m\""), std::string::npos) << text;
  EXPECT_NE(text.find("uID: \"6f1c-77\""), std::string::npos) << text;
  // The six blanks are protoc's indentation, two for each enclosing level: machineHealthChecks,
  // selector and matchLabels. The search depends on this layout because the text is not squashed
  // here.
  EXPECT_NE(text.find("matchLabels {\n      key: \"app\""), std::string::npos) << text;
}

TEST(VsphereProtoc, FieldNumbersOfTheIrregularAndSparseFields) {
  VsphereMHCStatus mhc;
  mhc.name = "a";
  // In the bytes below a tag is the field number times 8 plus 2 for length-delimited data. Name
  // gives 0a, length 01 and 61 for "a"; conditions gives 3 * 8 + 2 = 1a and length 03, which
  // covers the inner type 0a 01 54.
  mhc.conditions.emplace_back().type = "T";
  auto bytes = mhc.Marshal();
  ASSERT_TRUE(bytes.has_value());
  // name is field 1, conditions field 3 (2 is not assigned).
  EXPECT_EQ(record::testutil::Hex(*bytes), "0a 01 61 1a 03 0a 01 54");
  VsphereMachineHealthChecks check;
  check.NodeStartupTimeout = "x";
  check.UnhealthyRange = "y";
  bytes = check.Marshal();
  ASSERT_TRUE(bytes.has_value());
  // 1a is field 3, NodeStartupTimeout, with "x" as 78; 3a is 7 * 8 + 2, so field 7,
  // UnhealthyRange, with "y" as 79. Changing either number would break data that is already
  // encoded.
  EXPECT_EQ(record::testutil::Hex(*bytes), "1a 01 78 3a 01 79");
}

TEST(VsphereRegistration, RecordsInSchemaOrderWithTheirMapEntry) {
  // The records must be listed in the order the schema declares them, since their positions are
  // compared. The 24 records and one map entry also have to add up to the file's message count of
  // 25.
  testing::ExpectRegistration(
      VsphereV3ConfigObject::kTable, "corvane.hub.types.infra",
      {"VsphereV3ConfigObject", "VsphereNetwork", "CNI", "VsphereNetworkDevice", "VsphereProxy",
       "VsphereControlPlane", "VsphereWorkerNodes", "VsphereNodePools", "VsphereKubeadmConfigSpec",
       "VsphereKubeadmConfigSpecFile", "VsphereFileContentFrom", "VsphereSecret", "VsphereMachineHealthChecks",
       "VsphereMhcRemediationTemplate", "VsphereMhcRemediationStrategy", "VsphereMhcUnhealthyConditions",
       "VsphereMhcSelector", "VsphereMhcMatchExpression", "VsphereStatus", "VsphereNodePoolStatus",
       "VsphereMHCStatus", "VsphereClusterCondition", "VsphereMhcStatus", "VsphereMhcStatusConditions"},
      {"VsphereMhcSelector.MatchLabelsEntry"});
  const auto* file = VsphereV3ConfigObject::kTable.file();
  EXPECT_STREQ(file->proto_path, "types/hub/infrapb/cluster_vsphere_spec.proto");
  // The registered name equals the path here. The two are separate fields because a schema file
  // can be registered under a name of its own.
  EXPECT_STREQ(file->registered_name, "types/hub/infrapb/cluster_vsphere_spec.proto");
  // The embedded descriptor is gzipped. Once unpacked, its import paths are plain strings in the
  // bytes, so a text search finds them without parsing the descriptor.
  auto plain = record::Gunzip(record::Describe(VsphereV3ConfigObject::kTable).gz);
  ASSERT_TRUE(plain.has_value()) << plain.error().Text();
  // The file names both time schemas among its imports.
  EXPECT_NE(plain->find("google/protobuf/timestamp.proto"), std::string::npos);
  EXPECT_NE(plain->find("types/hub/commonpb/timestamppb/timestamp.proto"), std::string::npos);
}

TEST(VsphereRegistration, DescriptorIsTheCompilersOwn) {
  auto file = testing::ExpectDescriptorOfSchemaFile(VsphereStatus::kTable, kProtoFile);
  // These are the top-level messages. The map entry is nested in VsphereMhcSelector, so the number
  // is 24 here against 25 in the file table.
  EXPECT_EQ(file.message_type_size(), 24);
  // The declared imports, without the build's own options schema.
  ASSERT_EQ(file.dependency_size(), 2);
  // The order of the imports is checked as well, because the descriptor lists them as the schema
  // file does.
  EXPECT_EQ(file.dependency(0), "google/protobuf/timestamp.proto");
  EXPECT_EQ(file.dependency(1), "types/hub/commonpb/timestamppb/timestamp.proto");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
