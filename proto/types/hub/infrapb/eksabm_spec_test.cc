// The EKS Anywhere bare-metal configuration and status records: a whole configuration through
// JSON and YAML, the irregular keys (metaData, Servers), the kindnetd presence choice, maps in
// key order, texts that stay texts, the status as the platform reports it, the binary form
// against protoc and the file's registration.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_eksabm_spec.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using testing::Compact;
using testing::FromJson;
using testing::JsonText;

// The schema file handed to protoc; the records' own table must name the same path, which the
// registration test checks.
constexpr const char* kEksabmProto = "types/hub/infrapb/cluster_eksabm_spec.proto";

// A configuration that uses every record of the configuration tree, keys in schema order and
// map keys in ascending order.
constexpr const char* kEksabmConfigJson = R"({
  "eksabmProject": "edge-sites",
  "eksaClusterConfig": {
    "apiVersion": "anywhere.eks.amazonaws.com/v1alpha1",
    "kind": "Cluster",
    "metadata": {"name": "bm-1", "labels": {"env": "prod", "site": "ber"}, "annotations": {"owner": "ops"}},
    "spec": {
      "kubernetesVersion": "1.28",
      "controlPlaneConfiguration": {
        "count": 3,
        "endpoint": {"host": "10.0.0.100"},
        "machineGroupRef": {"kind": "TinkerbellMachineConfig", "name": "cp-machines"},
        "taints": {"node-role.kubernetes.io/control-plane": "NoSchedule"},
        "labels": {"tier": "control"},
        "rolloutStrategy": {"type": "RollingUpdate", "rollingUpdate": {"maxSurge": 1}}
      },
      "workerNodeGroupConfigurations": [
        {"count": 2, "name": "md-0", "machineGroupRef": {"kind": "TinkerbellMachineConfig", "name": "workers"},
         "taints": {"dedicated": "gpu:NoSchedule"}, "labels": {"tier": "app"},
         "rolloutStrategy": {"type": "RollingUpdate", "rollingUpdate": {"maxSurge": 2, "maxUnavailable": 1}}},
        {"count": 1, "name": "md-1"}
      ],
      "managementCluster": {"name": "bm-1"},
      "dataCenterRef": {"kind": "TinkerbellDatacenterConfig", "name": "dc"},
      "clusterNetwork": {
        "proxy": {"allowInsecureBootstrap": true, "enabled": true, "httpProxy": "http://proxy:3128",
                  "httpsProxy": "http://proxy:3128", "noProxy": "10.0.0.0/8,.local", "bootStrapCA": "-----BEGIN CERTIFICATE-----"},
        "cniConfig": {"cilium": {"policyEnforcementMode": "always"}},
        "pods": {"cidrBlocks": ["192.168.0.0/16"]},
        "services": {"cidrBlocks": ["10.96.0.0/12"]},
        "nodes": {"cidrMaskSize": 24}
      }
    }
  },
  "tinkerbellDatacenterConfig": {
    "apiVersion": "anywhere.eks.amazonaws.com/v1alpha1",
    "kind": "TinkerbellDatacenterConfig",
    "metaData": {"name": "dc"},
    "spec": {"tinkerbellIP": "10.0.0.200", "osImageURL": "http://images.local/ubuntu.gz",
             "hookImagesURLPath": "http://images.local/hook"}
  },
  "tinkerbellMachineConfig": [
    {"apiVersion": "anywhere.eks.amazonaws.com/v1alpha1", "kind": "TinkerbellMachineConfig",
     "metaData": {"name": "cp-machines"},
     "spec": {"hardwareSelector": {"rack": "r1", "type": "cp"}, "osFamily": "bottlerocket",
              "templateRef": {"kind": "TinkerbellTemplateConfig", "name": "tpl"},
              "users": [{"name": "ec2-user", "sshAuthorizedKeys": ["ssh-ed25519 AAAAC3Nz admin"]}],
              "hostOSConfiguration": {
                "ntpConfiguration": {"Servers": ["time.local", "10.0.0.5"]},
                "bottlerocketConfiguration": {"kubernetes": "maxPods: 50", "kernel": "sysctl: {}", "boot": "bootKernelParameters: {}"},
                "certBundles": [{"name": "corp", "data": "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"}]}}}
  ],
  "tinkerbellHardwareConfig": [
    {"hostname": "node-1", "bmcIP": "10.0.1.11", "bmcUserName": "admin", "bmcPassword": "s3cret",
     "mac": "00:11:22:33:44:55", "ipAddress": "10.0.0.11", "netmask": "255.255.255.0", "gateway": "10.0.0.1",
     "nameservers": "10.0.0.2", "labels": "type=cp", "disk": "/dev/sda"}
  ],
  "tinkerbellTemplateConfig": [
    {"apiVersion": "anywhere.eks.amazonaws.com/v1alpha1", "kind": "TinkerbellTemplateConfig",
     "metaData": {"name": "tpl"},
     "spec": "template:\n  global_timeout: 6000\n  tasks:\n  - name: os-installation\n"}
  ]
})";

// Reads the full fixture, looks at values deep in the tree, then writes the record and compares
// the text. The last comparison is exact, so the fixture has to keep schema order and sorted map
// keys: a key moved in the fixture fails the test though the record is the same.
TEST(EksaBmSpec, WholeConfigurationRoundTripsThroughJson) {
  auto config = FromJson<EksaBmV3ConfigObject>(kEksabmConfigJson);
  const auto& spec = config.GetEksaClusterConfig()->GetSpec();
  EXPECT_EQ(spec->GetControlPlaneConfiguration()->GetCount(), 3);
  EXPECT_EQ(spec->GetControlPlaneConfiguration()->GetTaints().at("node-role.kubernetes.io/control-plane"),
            "NoSchedule");
  // The worker group's rolling update is a record of its own kind, apart from the control plane's;
  // the first group, md-0, sets maxUnavailable to 1 beside a maxSurge of 2.
  EXPECT_EQ(spec->GetWorkerNodeGroupConfigurations()[0].GetRolloutStrategy()->GetRollingUpdate()->GetMaxUnavailable(),
            1);
  EXPECT_EQ(spec->GetClusterNetwork()->GetNodes()->GetCidrMaskSize(), 24);
  // The fixture gives cilium a policy mode and has no kindnetd: the two checks ask whether the
  // member is there, not what it holds.
  EXPECT_TRUE(spec->GetClusterNetwork()->GetCniConfig()->GetCilium());
  EXPECT_FALSE(spec->GetClusterNetwork()->GetCniConfig()->GetKindnetd());
  const auto& machine = config.GetTinkerbellMachineConfig()[0];
  EXPECT_EQ(machine.GetMetaData()->GetName(), "cp-machines");
  // The count keeps a list that was lost under a wrong spelling from passing as an empty one: the
  // key is Servers, with a capital.
  EXPECT_EQ(machine.GetSpec()->GetHostOSConfiguration()->GetNtpConfiguration()->GetServers().size(), 2u);
  // A hardware row's labels are one text, "type=cp", unlike the label maps of the cluster and its
  // node groups.
  EXPECT_EQ(config.GetTinkerbellHardwareConfig()[0].GetLabels(), "type=cp");
  // The template is a text, not a tree. The line ends are escapes in the fixture's JSON, so the
  // field holds real line ends after reading.
  EXPECT_EQ(config.GetTinkerbellTemplateConfig()[0].GetSpec(),
            "template:\n  global_timeout: 6000\n  tasks:\n  - name: os-installation\n");
  EXPECT_EQ(JsonText(config), Compact(kEksabmConfigJson));
}

// Takes a smaller configuration through YAML twice. The first output cannot be compared with the
// input, whose labels stand as site, env while the writer sorts them; so the test asks that the
// second pass give the same record and the same text as the first.
TEST(EksaBmSpec, WholeConfigurationRoundTripsThroughYaml) {
  constexpr const char* kYaml = R"(eksabmProject: edge-sites
eksaClusterConfig:
  apiVersion: anywhere.eks.amazonaws.com/v1alpha1
  kind: Cluster
  metadata:
    name: bm-1
    labels:
      site: ber
      env: prod
  spec:
    kubernetesVersion: "1.28"
    controlPlaneConfiguration:
      count: 3
      endpoint:
        host: 10.0.0.100
      taints:
        node-role.kubernetes.io/control-plane: NoSchedule
    clusterNetwork:
      cniConfig:
        kindnetd: {}
      nodes:
        cidrMaskSize: 24
tinkerbellMachineConfig:
  - metaData:
      name: cp-machines
    spec:
      hardwareSelector:
        type: cp
      hostOSConfiguration:
        ntpConfiguration:
          Servers:
            - time.local
tinkerbellHardwareConfig:
  - hostname: node-1
    labels: type=cp
    mac: "00:11:22:33:44:55"
tinkerbellTemplateConfig:
  - metaData:
      name: tpl
    spec: |
      template:
        tasks:
        - name: os-installation
)";
  std::string written;
  auto config = testing::ThroughYaml<EksaBmV3ConfigObject>(kYaml, &written);
  const auto& spec = config.GetEksaClusterConfig()->GetSpec();
  // The quotes in the document keep 1.28 a text; bare, it would be a number.
  EXPECT_EQ(spec->GetKubernetesVersion(), "1.28");
  EXPECT_TRUE(spec->GetClusterNetwork()->GetCniConfig()->GetKindnetd());
  EXPECT_EQ(config.GetTinkerbellHardwareConfig()[0].GetMac(), "00:11:22:33:44:55");
  // The block's common indentation is gone and the inner one kept: `template:` starts the line,
  // `tasks:` follows after two blanks, and the final line end stays.
  EXPECT_EQ(config.GetTinkerbellTemplateConfig()[0].GetSpec(), "template:\n  tasks:\n  - name: os-installation\n");
  std::string again;
  auto back = testing::ThroughYaml<EksaBmV3ConfigObject>(written, &again);
  EXPECT_TRUE(back == config) << written;
  EXPECT_EQ(again, written);
  // An equal record does not prove the spelling, since keys are read in any case. So the irregular
  // keys are looked for in the text, and with them the empty kindnetd, which a writer that drops
  // empty records would lose.
  EXPECT_NE(written.find("metaData:"), std::string::npos) << written;
  EXPECT_NE(written.find("Servers:"), std::string::npos) << written;
  EXPECT_NE(written.find("kindnetd: {}"), std::string::npos) << written;
}

// A cluster document of type "eksa_bm" as a user writes it (with the gateway and blueprint
// that apply to this type), and its JSON form.
constexpr const char* kEksabmDocumentYaml = R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: bm-1
  project: edge
spec:
  type: eksa_bm
  blueprint:
    name: default
    version: latest
  gateway:
    name: site-gw
  config:
    eksabmProject: edge
    eksaClusterConfig:
      apiVersion: anywhere.eks.amazonaws.com/v1alpha1
      kind: Cluster
      metadata:
        name: bm-1
      spec:
        kubernetesVersion: "1.28"
        controlPlaneConfiguration:
          count: 1
          endpoint:
            host: 10.0.0.100
          machineGroupRef:
            kind: TinkerbellMachineConfig
            name: cp
        workerNodeGroupConfigurations:
          - count: 1
            name: md-0
            machineGroupRef:
              kind: TinkerbellMachineConfig
              name: cp
        dataCenterRef:
          kind: TinkerbellDatacenterConfig
          name: dc
        clusterNetwork:
          cniConfig:
            cilium: {}
          pods:
            cidrBlocks:
              - 192.168.0.0/16
    tinkerbellDatacenterConfig:
      kind: TinkerbellDatacenterConfig
      metaData:
        name: dc
      spec:
        tinkerbellIP: 10.0.0.200
    tinkerbellMachineConfig:
      - kind: TinkerbellMachineConfig
        metaData:
          name: cp
        spec:
          hardwareSelector:
            type: cp
          osFamily: bottlerocket
          templateRef:
            kind: TinkerbellTemplateConfig
            name: tpl
    tinkerbellHardwareConfig:
      - hostname: node-1
        ipAddress: 10.0.0.11
        labels: type=cp
        disk: /dev/sda
    tinkerbellTemplateConfig:
      - kind: TinkerbellTemplateConfig
        metaData:
          name: tpl
        spec: |
          template:
            name: tpl
)";
// The same document in the JSON writer's order: config stands before blueprint and gateway here,
// after them in the YAML. The line breaks are for the human reader, so the text goes through
// Compact before it is compared.
constexpr const char* kEksabmDocumentJson = R"({"apiVersion":"infra.plexora/v3","kind":"Cluster",
  "metadata":{"name":"bm-1","project":"edge"},
  "spec":{"type":"eksa_bm",
    "config":{"eksabmProject":"edge",
      "eksaClusterConfig":{"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"Cluster","metadata":{"name":"bm-1"},
        "spec":{"kubernetesVersion":"1.28",
          "controlPlaneConfiguration":{"count":1,"endpoint":{"host":"10.0.0.100"},
                                      "machineGroupRef":{"kind":"TinkerbellMachineConfig","name":"cp"}},
          "workerNodeGroupConfigurations":[{"count":1,"name":"md-0","machineGroupRef":{"kind":"TinkerbellMachineConfig","name":"cp"}}],
          "dataCenterRef":{"kind":"TinkerbellDatacenterConfig","name":"dc"},
          "clusterNetwork":{"cniConfig":{"cilium":{}},"pods":{"cidrBlocks":["192.168.0.0/16"]}}}},
      "tinkerbellDatacenterConfig":{"kind":"TinkerbellDatacenterConfig","metaData":{"name":"dc"},"spec":{"tinkerbellIP":"10.0.0.200"}},
      "tinkerbellMachineConfig":[{"kind":"TinkerbellMachineConfig","metaData":{"name":"cp"},
        "spec":{"hardwareSelector":{"type":"cp"},"osFamily":"bottlerocket","templateRef":{"kind":"TinkerbellTemplateConfig","name":"tpl"}}}],
      "tinkerbellHardwareConfig":[{"hostname":"node-1","ipAddress":"10.0.0.11","labels":"type=cp","disk":"/dev/sda"}],
      "tinkerbellTemplateConfig":[{"kind":"TinkerbellTemplateConfig","metaData":{"name":"tpl"},"spec":"template:\n  name: tpl\n"}]},
    "blueprint":{"name":"default","version":"latest"},"gateway":{"name":"site-gw"}}})";

// Crosses between the forms in several ways: YAML to JSON, YAML to YAML and through again, JSON to
// the same record, and JSON back to its own text. A field that one reader or writer drops shows as
// a difference between two of them.
TEST(EksaBmDocument, ClusterDocumentRoundTripsThroughYamlAndJson) {
  std::string json, yaml;
  auto cluster = testing::DocumentThroughYaml<Cluster>(kEksabmDocumentYaml, &json, &yaml);
  // In the document the settings stand under `config`, and the type "eksa_bm" decides which member
  // they fill. The test stops here if that member is empty, because the next line takes the first
  // entry of a list inside it.
  ASSERT_TRUE(cluster.spec->eksa_bm) << json;
  EXPECT_EQ(cluster.GetSpec()->GetEksaBm()->GetTinkerbellTemplateConfig()[0].GetSpec(), "template:\n  name: tpl\n");
  EXPECT_EQ(cluster.GetSpec()->GetGateway()->GetName(), "site-gw");
  EXPECT_EQ(json, Compact(kEksabmDocumentJson));
  std::string json_again, yaml_again;
  // The second pass starts from the written YAML, not from the user's text, so equal output shows
  // that the writer's form is stable.
  auto again = testing::DocumentThroughYaml<Cluster>(yaml, &json_again, &yaml_again);
  EXPECT_TRUE(again == cluster) << yaml;
  EXPECT_EQ(yaml_again, yaml);
  // Reading the JSON must reach the very record that the YAML path gave, not just one that writes
  // the same text.
  EXPECT_TRUE(FromJson<Cluster>(kEksabmDocumentJson) == cluster);
  EXPECT_EQ(JsonText(FromJson<Cluster>(kEksabmDocumentJson)), Compact(kEksabmDocumentJson));
}

// Below the cluster spec a YAML value keeps its type: a hardware row's labels given as a map,
// or a count given as text, fail the whole document.
TEST(EksaBmDocument, WrongTypesInTheConfigFailTheDocument) {
  // A row changes one place of the good document. The count row takes in the start of the next
  // line because `count: 1` also occurs in the worker group; followed by `endpoint` it can mean
  // the control plane alone.
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"labels: type=cp", "labels: {type: cp}"},
      {"count: 1\n          endpoint", "count: \"1\"\n          endpoint"},
      {"kubernetesVersion: \"1.28\"", "kubernetesVersion: 1.28"},
  };
  for (const auto& c : cases) {
    std::string yaml = kEksabmDocumentYaml;
    size_t at = yaml.find(c.from);
    // Guards the replacement: should the fixture change and the text be gone, the row stops the
    // test here instead of going on with npos as the position.
    ASSERT_NE(at, std::string::npos) << c.from;
    yaml.replace(at, std::string_view(c.from).size(), c.to);
    auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
    // The edited text must still be valid YAML, so that the failure expected below comes from the
    // record reader and not from the parser.
    ASSERT_TRUE(doc.has_value()) << c.to;
    Cluster cluster;
    // The switch that turns scalars into text is on, and the bare version 1.28 must fail all the
    // same: the switch does not reach into the config.
    auto read = record::UnmarshalJSON(Cluster::kTable, &cluster, tkctl::utils::json::Dump(*doc),
                                      record::JsonReadOptions{.scalars_to_text = true});
    EXPECT_FALSE(read.has_value()) << c.to;
  }
}

// Keys are matched without regard to case but written in the schema's spelling: metadata and
// METADATA both come back as metaData, servers as Servers, TinkerbellIp as tinkerbellIP. A
// document in another spelling is thus changed on its way through, in its keys and not in its
// values.
TEST(EksaBmSpec, TinkerbellMetadataAndNtpServersInAnyCase) {
  auto machine = FromJson<TinkerbellMachineConfig>(
      R"({"metadata":{"name":"m"},"spec":{"hostOSConfiguration":{"ntpConfiguration":{"servers":["a"]}}}})");
  EXPECT_EQ(machine.GetMetaData()->GetName(), "m");
  EXPECT_EQ(JsonText(machine),
            R"({"metaData":{"name":"m"},"spec":{"hostOSConfiguration":{"ntpConfiguration":{"Servers":["a"]}}}})");
  auto dc = FromJson<TinkerbellDatacenterConfig>(R"({"METADATA":{"name":"dc"},"spec":{"TinkerbellIp":"1.2.3.4"}})");
  EXPECT_EQ(JsonText(dc), R"({"metaData":{"name":"dc"},"spec":{"tinkerbellIP":"1.2.3.4"}})");
}

// An empty kindnetd object is a choice, a missing one is none. The writer must keep the {} for it,
// or the choice would be gone after one round trip.
TEST(EksaBmSpec, KindnetdPresenceCarriesTheChoice) {
  auto chosen = FromJson<CniConfig>(R"({"kindnetd":{}})");
  EXPECT_TRUE(chosen.kindnetd);
  EXPECT_EQ(JsonText(chosen), R"({"kindnetd":{}})");
  auto absent = FromJson<CniConfig>(R"({})");
  EXPECT_FALSE(absent.kindnetd);
  EXPECT_EQ(JsonText(absent), "{}");
}

// What is dropped is the zero value, not the record around it: count 0, the empty taints and the
// empty host vanish, while the endpoint that was given stays as {}.
TEST(EksaBmSpec, ZeroValuesAreNotWrittenAndReadBackTheSame) {
  auto cp = FromJson<ControlPlaneConfiguration>(R"({"count":0,"taints":{},"endpoint":{"host":""}})");
  EXPECT_EQ(JsonText(cp), R"({"endpoint":{}})");
  auto proxy = FromJson<Proxy>(R"({"allowInsecureBootstrap":false,"enabled":true})");
  EXPECT_EQ(JsonText(proxy), R"({"enabled":true})");
  // Reading the shorter text gives an equal record because a missing flag is false, the very value
  // that was left out.
  EXPECT_EQ(FromJson<Proxy>(JsonText(proxy)), proxy);
}

// Two orders are at work. Fields follow the schema, so labels come before annotations though the
// input has them the other way round; the keys within a map are sorted, so z, a becomes a, z. This
// fixed order is what lets the other tests compare whole texts.
TEST(EksaBmSpec, MapsAreWrittenInKeyOrder) {
  auto meta = FromJson<EksaClusterConfigMetadata>(
      R"({"annotations":{"z":"1","a":"2"},"labels":{"site":"ber","env":"prod"}})");
  EXPECT_EQ(JsonText(meta), R"({"labels":{"env":"prod","site":"ber"},"annotations":{"a":"2","z":"1"}})");
  auto group = FromJson<WorkerNodeGroupConfiguration>(R"({"labels":{"b":"1","a":"1"},"taints":{"y":"x","x":"y"}})");
  EXPECT_EQ(JsonText(group), R"({"taints":{"x":"y","y":"x"},"labels":{"a":"1","b":"1"}})");
  auto machine = FromJson<TinkerbellMachineSpec>(R"({"hardwareSelector":{"type":"cp","rack":"r1"}})");
  EXPECT_EQ(JsonText(machine), R"({"hardwareSelector":{"rack":"r1","type":"cp"}})");
}

// The text holds what a careless rewrite would touch: a carriage return, a tab, quotes and a blank
// line at the end. JSON carries the control characters and quotes as escapes, and reading must
// restore the exact bytes.
TEST(EksaBmSpec, TemplateSpecKeepsItsTextByteForByte) {
  const std::string text = "template:\r\n\tname: \"tpl\"\n  tasks: []\n\n";
  TinkerbellTemplateConfig tpl;
  tpl.spec = text;
  auto back = FromJson<TinkerbellTemplateConfig>(JsonText(tpl));
  EXPECT_EQ(back.spec, text);
}

// Values of the wrong JSON type fail the record, and with it the cluster document.
TEST(EksaBmSpec, WrongValueTypesFail) {
  // The rows are well-formed JSON, so it is the type of one value that must make them fail. `what`
  // is the message shown when a row reads after all.
  const struct {
    const char* what;
    const char* json;
  } cases[] = {
      {"template spec given as an object", R"({"tinkerbellTemplateConfig":[{"spec":{"template":{}}}]})"},
      {"hardware labels given as a map", R"({"tinkerbellHardwareConfig":[{"labels":{"type":"cp"}}]})"},
      {"count given as text", R"({"eksaClusterConfig":{"spec":{"controlPlaneConfiguration":{"count":"3"}}}})"},
      {"cidrMaskSize given as text", R"({"eksaClusterConfig":{"spec":{"clusterNetwork":{"nodes":{"cidrMaskSize":"24"}}}}})"},
      {"project given as a number", R"({"eksabmProject":7})"},
      {"taints given as a list", R"({"eksaClusterConfig":{"spec":{"controlPlaneConfiguration":{"taints":["a"]}}}})"},
  };
  for (const auto& c : cases) {
    // Reading starts at the outermost record, so an error has to come all the way up: the count
    // row goes wrong three records below the configuration.
    EksaBmV3ConfigObject config;
    EXPECT_FALSE(config.UnmarshalJSON(c.json).has_value()) << c.what;
  }
}

// Null and {} differ: {"kindnetd":{}} sets the member, while null leaves it unset and unwritten. A
// null text stays empty, so hostname is missing from the output as well.
TEST(EksaBmSpec, NullLeavesAFieldAbsent) {
  auto net = FromJson<CniConfig>(R"({"kindnetd":null,"cilium":null})");
  EXPECT_FALSE(net.kindnetd);
  EXPECT_FALSE(net.cilium);
  EXPECT_EQ(JsonText(net), "{}");
  auto hw = FromJson<TinkerbellHardwareConfig>(R"({"hostname":null,"disk":"/dev/sda"})");
  EXPECT_EQ(JsonText(hw), R"({"disk":"/dev/sda"})");
}

// The getters may be chained through records that are not there: nothing is set here, yet the
// chains run to their end and yield 0, an empty text, or an empty list or map. A caller needs no
// test per level, but cannot tell a missing count from a zero one this way.
TEST(EksaBmSpec, NullRecordGettersYieldZeroValues) {
  const EksaBmV3ConfigObject config;
  EXPECT_EQ(config.GetEksaClusterConfig()->GetSpec()->GetControlPlaneConfiguration()->GetCount(), 0);
  EXPECT_TRUE(config.GetEksaClusterConfig()->GetMetadata()->GetLabels().empty());
  EXPECT_TRUE(config.GetTinkerbellMachineConfig().empty());
  const TinkerbellMachineSpec machine;
  EXPECT_TRUE(machine.GetHostOSConfiguration()->GetNtpConfiguration()->GetServers().empty());
  EXPECT_EQ(machine.GetTemplateRef()->GetName(), "");
  const EksaBmStatus status;
  EXPECT_TRUE(status.GetConditions().empty());
}

// The EKS Anywhere part of a cluster status as the platform returns it.
TEST(EksaBmStatus, StatusAsThePlatformReturnsIt) {
  // The conditions go from fully filled to empty. The last one must keep its place in the list as
  // {}, since dropping it would change how many conditions the status reports.
  constexpr const char* kStatus = R"({"conditions":[
      {"type":"ControlPlaneInitialized","status":"True","lastUpdated":"2024-05-01T08:00:00Z","duration":"4m10s","reason":"ready"},
      {"type":"WorkersReady","status":"Unknown","reason":"provisioning hardware"},
      {}]})";
  auto status = FromJson<EksaBmStatus>(kStatus);
  // Stops the test before the indexing below if a condition got lost.
  ASSERT_EQ(status.GetConditions().size(), 3u);
  EXPECT_EQ(status.GetConditions()[0].GetType(), "ControlPlaneInitialized");
  // In Unix seconds 2024-05-01 begins at 1714521600, and the eight hours to 08:00 add 28800.
  EXPECT_EQ(status.GetConditions()[0].GetLastUpdated()->GetSeconds(), 1714550400);
  // A condition without a time has no time record at all, rather than one at second 0, and so
  // writes no lastUpdated.
  EXPECT_FALSE(status.GetConditions()[1].GetLastUpdated());
  EXPECT_EQ(JsonText(status), Compact(kStatus));
  // A status without conditions leaves the key out instead of writing an empty list.
  EXPECT_EQ(JsonText(EksaBmStatus{}), "{}");
}

// Read on its own from YAML, a status turns bare scalars into text: the number 1.5 becomes "1.5".
// The config inside a cluster document, in contrast, keeps a value's type and fails on the bare
// version 1.28.
TEST(EksaBmStatus, StatusFromYamlTakesScalarsAsText) {
  EksaBmStatus status;
  auto read = testing::ReadFromYaml("conditions:\n  - type: Ready\n    status: Yes\n    duration: 1.5\n", status);
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  // YAML 1.1 reads Yes as a bool.
  EXPECT_EQ(status.GetConditions()[0].GetStatus(), "true");
  EXPECT_EQ(status.GetConditions()[0].GetDuration(), "1.5");
  // A time that is not text fails the reading, from YAML too.
  EksaBmStatus bad;
  EXPECT_FALSE(testing::ReadFromYaml("conditions:\n  - lastUpdated: 5\n", bad).has_value());
}

// With the YAML switch a number with a zero fraction is whole for an integer field; a real
// fraction still fails.
TEST(EksaBmSpec, ZeroFractionFromYamlIsWhole) {
  // The value 3.0 must arrive as exactly 3. There is no whole number for 2.5, and rounding it
  // would quietly change the count, so the reading has to fail.
  ControlPlaneConfiguration cp;
  auto read = testing::ReadFromYaml("count: 3.0\n", cp);
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  EXPECT_EQ(cp.count, 3);
  ControlPlaneConfiguration fraction;
  EXPECT_FALSE(testing::ReadFromYaml("count: 2.5\n", fraction).has_value());
  // Plain JSON, read without the switch, refuses a fraction as well.
  ControlPlaneConfiguration from_json;
  EXPECT_FALSE(from_json.UnmarshalJSON(R"({"count":3.5})").has_value());
}

// Compares generated samples of both root records first, then the hand-written configuration,
// whose text form is kept for the checks that follow.
TEST(EksaBmProtoc, FilledSamplesAgreeWithProtoc) {
  testing::ExpectProtocAgreement(kEksabmProto, testing::Filled<EksaBmV3ConfigObject>(8));
  testing::ExpectProtocAgreement(kEksabmProto, testing::Filled<EksaBmStatus>(3));
  std::string text = testing::ExpectProtocAgreement(kEksabmProto, FromJson<EksaBmV3ConfigObject>(kEksabmConfigJson));
  // The text form uses the schema's field names, so the irregular Servers and metaData must appear
  // in it just as they are declared.
  EXPECT_NE(text.find("Servers: \"time.local\""), std::string::npos) << text;
  EXPECT_NE(text.find("metaData {"), std::string::npos) << text;
  // The fixture chooses cilium: kindnetd is absent, not an empty field.
  EXPECT_NE(text.find("cilium {"), std::string::npos) << text;
  EXPECT_EQ(text.find("kindnetd"), std::string::npos) << text;
}

TEST(EksaBmProtoc, PresentEmptyKindnetdIsAZeroLengthField) {
  CniConfig cni;
  cni.kindnetd.emplace();
  auto bytes = cni.Marshal();
  ASSERT_TRUE(bytes.has_value());
  // The byte 12 is the tag of field 2 with wire type 2 (2 * 8 + 2 = 18, hex 12), and 00 is the
  // length. Leaving the field out because it is empty would give no bytes at all, and the reader
  // could not know that kindnetd was chosen.
  EXPECT_EQ(record::testutil::Hex(*bytes), "12 00");
  CniConfig back;
  ASSERT_TRUE(back.Unmarshal(*bytes).has_value());
  EXPECT_TRUE(back.kindnetd);
}

// The first list has the 39 records in schema order, the second the seven map entries, each named
// after its record. A map added to a record changes the second list alone; the count in the
// descriptor test covers top-level records and stays as it is.
TEST(EksaBmRegistration, RecordsInSchemaOrderWithTheirMapEntries) {
  testing::ExpectRegistration(
      EksaBmV3ConfigObject::kTable, "corvane.hub.types.infra",
      {"EksaBmV3ConfigObject", "EksaClusterConfig", "EksaClusterConfigMetadata", "EksaClusterSpec",
       "ClusterNetwork", "CniConfig", "Kindnetd", "Cilium", "Pods", "Services", "Nodes", "Proxy",
       "ControlPlaneConfiguration", "WorkerNodeGroupConfiguration", "Endpoint", "MachineGroupRef", "DataCenterRef",
       "TemplateRef", "CpRolloutStrategy", "WngRolloutStrategy", "CpRollingUpdate", "WngRollingUpdate",
       "ManagementCluster", "TinkerbellDatacenterConfig", "TinkerbellMachineConfig", "TinkerbellTemplateConfig",
       "TinkerbellDatacenterConfigMetadata", "TinkerbellMachineConfigMetadata", "TinkerbellTemplateConfigMetadata",
       "TinkerbellDatacenterSpec", "TinkerbellMachineSpec", "User", "HostOSConfiguration", "NTPConfiguration",
       "BottlerocketConfiguration", "CertBundle", "TinkerbellHardwareConfig", "EksaBmStatus",
       "EksaBmClusterCondition"},
      {"EksaClusterConfigMetadata.LabelsEntry", "EksaClusterConfigMetadata.AnnotationsEntry",
       "ControlPlaneConfiguration.TaintsEntry", "ControlPlaneConfiguration.LabelsEntry",
       "WorkerNodeGroupConfiguration.TaintsEntry", "WorkerNodeGroupConfiguration.LabelsEntry",
       "TinkerbellMachineSpec.HardwareSelectorEntry"});
  EXPECT_STREQ(EksaBmV3ConfigObject::kTable.file()->proto_path, "types/hub/infrapb/cluster_eksabm_spec.proto");
  // The descriptor is kept compressed; once unpacked, its import paths are plain bytes that a text
  // search finds. The time of a condition has to come from the project's own timestamp schema, so
  // that path must be there and the well-known one must not.
  auto plain = record::Gunzip(record::Describe(EksaBmStatus::kTable).gz);
  ASSERT_TRUE(plain.has_value()) << plain.error().Text();
  EXPECT_NE(plain->find("types/hub/commonpb/timestamppb/timestamp.proto"), std::string::npos);
  EXPECT_EQ(plain->find("google/protobuf/timestamp.proto"), std::string::npos);
}

// Messages are numbered from 0, so 37 is the 38th name of the registration list, EksaBmStatus,
// with its condition record last at 38. A record put in before it moves the number.
TEST(EksaBmRegistration, DescriptorIsTheCompilersOwn) {
  auto file = testing::ExpectDescriptorOfSchemaFile(EksaBmV3ConfigObject::kTable, kEksabmProto);
  EXPECT_EQ(file.message_type_size(), 39);
  EXPECT_EQ(file.message_type(37).name(), "EksaBmStatus");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
