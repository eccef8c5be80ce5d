// vSphere configuration: the provider document in spec.config (JSON keys, what is left out,
// what is always written), the round trip minus what is not carried, inputs unchanged, the
// documents a peer may have written (letter case, unknown keys, absent counts), the failures
// with what stays written, and the log lines (kind and name only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc_testing.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere_testing.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "utils/yaml/yaml.h"

namespace tkctl::hub::storage::infra::clusterconversion::vsphere {
namespace vsphere_test {

hubpb::Cluster GoodHub() {
  utils::Result<void> read;
  hubpb::Cluster h = vspheretesting::GoodHub(read);
  EXPECT_TRUE(read) << read.error().Text();
  return h;
}

// The document in a stored record, read back as a JSON value (so keys are checked as written).
utils::json::Value Document(const v2::Cluster& s) {
  auto v = utils::yaml::Load(s.spec.config);
  EXPECT_TRUE(v) << v.error().Text();
  return v ? *v : utils::json::Value();
}

v2::Cluster StoredWith(std::string yaml) {
  v2::Cluster s;
  s.spec.config = std::move(yaml);
  record::SetPresent(s.spec, 2);  // given, even when empty
  return s;
}

TEST(VsphereConfig, DocumentKeysAndRoundTrip) {
  const hubpb::Cluster in = GoodHub();
  v2::Cluster s;
  ASSERT_TRUE(ConvertFromHub(&s, &in));
  EXPECT_EQ(s.typeMeta.apiVersion, "infra.plexora/v3");
  EXPECT_EQ(s.typeMeta.kind, "Cluster");
  EXPECT_EQ(s.metadata.name, "vc1");
  EXPECT_EQ(s.metadata.labels, in.metadata->labels);
  EXPECT_EQ(s.metadata.annotations,
            (std::map<std::string, std::string>{{"corvane/description", "edge site"}, {"team", "edge"}}));
  EXPECT_EQ(s.spec.clusterType, v2::ClusterType::Vmware_vsphere);

  // The document: the JSON keys of the provider document, the hub's irregular ones renamed.
  auto d = Document(s);
  EXPECT_EQ(d["apiVersion"], "infra.plexora/v3");
  EXPECT_EQ(d["kind"], "Cluster");
  EXPECT_EQ(d["metadata"]["name"], "vc1");
  EXPECT_EQ(d["metadata"]["project"], "p1");
  EXPECT_EQ(d["metadata"]["annotations"]["corvane/description"], "edge site");
  EXPECT_FALSE(d["metadata"].contains("description"));
  EXPECT_EQ(d["spec"]["type"], "Vmware_vsphere");
  EXPECT_EQ(d["spec"]["cloudCredentials"], "vc-creds");
  EXPECT_EQ(d["spec"]["blueprint"], (utils::json::Value{{"name", "bp"}, {"version", "v1"}}));
  const auto& c = d["spec"]["config"];
  EXPECT_EQ(c["datacenter"], "dc-east");
  EXPECT_EQ(c["vcenterCaTlsThumbprint"], "AB:CD");
  EXPECT_EQ(c["network"]["devices"][0]["dhcp"], true);
  EXPECT_FALSE(c["network"]["devices"][1].contains("dhcp"));  // false is left out
  EXPECT_FALSE(c["proxy"].contains("proxyAuth"));               // credentials never stored
  EXPECT_EQ(c["controlPlane"]["diskGiB"], 50);
  EXPECT_EQ(c["controlPlane"]["kubeadmConfigSpec"]["files"][1]["contentFrom"]["secret"]["key"], "ca.pem");
  EXPECT_EQ(c["nodePools"][0]["datastore"], "ds2");
  // A pool without sizes still carries its four counts, 0 each (the YAML writer sorts keys).
  EXPECT_EQ(c["nodePools"][1],
            (utils::json::Value{{"diskGiB", 0}, {"machineCount", 0}, {"memoryMiB", 0}, {"name", "bare"}, {"numCPUs", 0}}));
  EXPECT_EQ(c["machineHealthChecks"][0]["maxUnhealthy"], "40%");
  EXPECT_EQ(c["machineHealthChecks"][0]["nodeStartupTimeout"], "10m");
  EXPECT_EQ(c["machineHealthChecks"][0]["unhealthyRange"], "[1-3]");
  EXPECT_EQ(c["machineHealthChecks"][0]["remediationTemplate"]["uid"], "6f1c");
  EXPECT_EQ(s.spec.config.find("hunter2"), std::string::npos);

  // Back: the spec equals the input's but for the proxy credentials, which stay behind.
  const v2::Cluster stored = s;
  hubpb::ClusterSpec got;
  got.type = "Vmware_vsphere";
  ASSERT_TRUE(ConvertToHub(&got, &s, doctesting::Quiet()));
  EXPECT_EQ(s, stored);
  hubpb::ClusterSpec want = *in.spec;
  want.vsphere.get()->proxy.get()->proxyAuth.clear();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(VsphereConfig, MetadataAndBlueprintCases) {
  // Without metadata: the document's metadata is null and the stored metadata untouched.
  hubpb::Cluster h = GoodHub();
  h.metadata.reset();
  h.spec.get()->blueprint.reset();
  v2::Cluster s;
  s.metadata.name = "kept";
  s.metadata.labels = {{"a", "b"}};
  ASSERT_TRUE(ConvertFromHub(&s, &h));
  EXPECT_EQ(s.metadata.name, "kept");
  EXPECT_EQ(s.metadata.labels, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_TRUE(s.metadata.annotations.empty());
  auto d = Document(s);
  EXPECT_TRUE(d["metadata"].is_null());
  EXPECT_EQ(d["spec"]["blueprint"], utils::json::Value::object());  // always written, empty

  // Metadata without annotations and an empty description: the stored annotations hold the
  // description key alone; the hub's annotations stay absent.
  hubpb::Cluster bare = GoodHub();
  bare.metadata.get()->annotations.clear();
  bare.metadata.get()->description.clear();
  v2::Cluster s2;
  ASSERT_TRUE(ConvertFromHub(&s2, &bare));
  EXPECT_EQ(s2.metadata.annotations, (std::map<std::string, std::string>{{"corvane/description", ""}}));
  EXPECT_TRUE(bare.metadata->annotations.empty());

  // blueprintConfig is refused after the header and metadata were written; the spec is untouched.
  hubpb::Cluster old = GoodHub();
  old.spec.get()->blueprintConfig.emplace().name = "legacy";
  v2::Cluster s3;
  s3.spec.clusterType = v2::ClusterType::Gke;
  auto r = ConvertFromHub(&s3, &old);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "use blueprint in cluster spec. blueprintConfig is deprecated for vsphere clusters");
  EXPECT_EQ(s3.typeMeta.apiVersion, "infra.plexora/v3");
  EXPECT_EQ(s3.metadata.name, "vc1");
  EXPECT_EQ(s3.metadata.annotations.at("corvane/description"), "edge site");
  EXPECT_EQ(s3.spec.clusterType, v2::ClusterType::Gke);
  EXPECT_TRUE(s3.spec.config.empty());
  EXPECT_FALSE(old.metadata->annotations.contains("corvane/description"));  // the input stays as it was

  // No vsphere member: an empty config.
  hubpb::Cluster none = GoodHub();
  none.spec.get()->vsphere.reset();
  v2::Cluster s4;
  ASSERT_TRUE(ConvertFromHub(&s4, &none));
  EXPECT_EQ(Document(s4)["spec"]["config"], utils::json::Value::object());
}

// Documents as the platform may have written them: keys in other letter cases, keys the
// document does not know, absent counts and flags, fractions of a GiB.
TEST(VsphereConfig, ReadsPeerDocuments) {
  v2::Cluster s = StoredWith(R"(apiversion: infra.plexora/v3
kind: Cluster
metadata: {name: vc1}
spec:
  CloudCredentials: creds
  blueprint: {name: bp}
  futureKey: 1
  config:
    DataCenter: dc
    network:
      devices: [{networkName: n1}, {networkName: n2, dhcp: true}]
    proxy: {httpProxy: "http://p", proxyAuth: "u:p"}
    controlPlane: {version: v1, diskGiB: 99.9}
    workerNodes: {numCPUs: 2, diskGiB: 1.0e+30}
    machineHealthChecks:
    - name: m
      remediationStrategy: {maxRetry: 3, minHealthyPeriod: 1h, retryPeriod: 2m}
)");
  hubpb::ClusterSpec h;
  h.gke.emplace();  // replaced: vsphere becomes the only member
  ASSERT_TRUE(ConvertToHub(&h, &s, doctesting::Quiet()));
  EXPECT_FALSE(h.gke);
  ASSERT_TRUE(h.vsphere);
  const auto& v = *h.vsphere;
  EXPECT_EQ(h.cloudCredentials, "creds");
  EXPECT_EQ(h.blueprint->name, "bp");
  EXPECT_EQ(v.dataCenter, "dc");
  EXPECT_FALSE(v.vsphereNetwork->cni);
  ASSERT_EQ(v.vsphereNetwork->devices.size(), 2u);
  EXPECT_FALSE(v.vsphereNetwork->devices[0].dhcp);
  EXPECT_TRUE(v.vsphereNetwork->devices[1].dhcp);
  EXPECT_EQ(v.proxy->proxyAuth, "u:p");  // carried stored to hub
  EXPECT_EQ(v.controlPlane->machineCount, 0);
  EXPECT_EQ(v.controlPlane->diskGiB, 99);  // truncated
  EXPECT_FALSE(v.controlPlane->kubeadmConfigSpec);
  EXPECT_EQ(v.workerNodes->numCPUs, 2);
  EXPECT_EQ(v.workerNodes->diskGiB, 0);  // no 64-bit integer holds it
  ASSERT_EQ(v.machineHealthChecks.size(), 1u);
  const auto& rs = *v.machineHealthChecks[0].remediationStrategy;
  EXPECT_EQ(rs.maxRetry, 3);
  EXPECT_EQ(rs.minHealthyPeriod, "1h");
  EXPECT_EQ(rs.retryPeriod, "2m");

  // A document without spec.config gives an empty vsphere member.
  hubpb::ClusterSpec h2;
  const v2::Cluster noConfig = StoredWith("kind: Cluster\nspec: {cloudCredentials: c}\n");
  ASSERT_TRUE(ConvertToHub(&h2, &noConfig, doctesting::Quiet()));
  ASSERT_TRUE(h2.vsphere);
  EXPECT_EQ(*h2.vsphere, hubpb::VsphereV3ConfigObject());
  EXPECT_FALSE(h2.blueprint);
}

TEST(VsphereConfig, FailuresLeaveTheTargetAsItWas) {
  struct Case {
    const char* name;
    std::optional<std::string> config;  // nullopt: absent
    std::string error;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"absent", std::nullopt, "convertor invoked with nil config", false},
      // A given empty text is an empty document.
      {"empty", "", "vsphere storage spec is nil after unmarshal", true},
      {"no spec", "kind: Cluster\n", "vsphere storage spec is nil after unmarshal", true},
      {"not yaml", "spec: [\n", "failed to unmarshal vsphere config in convertor ", true},
      {"wrong shape", "spec: [1, 2]\n", "failed to unmarshal vsphere config in convertor ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    common::liblog::Logger logger{common::liblog::Config{common::liblog::Level::kDebug},
                                  [&](std::string_view l) { lines.emplace_back(l); }, [] { return record::Time::Unix(0); }};
    v2::Cluster s;
    if (c.config) s = StoredWith(*c.config);
    hubpb::ClusterSpec h;
    h.cloudCredentials = "before";
    h.gke.emplace();
    const hubpb::ClusterSpec before = h;
    auto r = ConvertToHub(&h, &s, logger);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text().substr(0, c.error.size()), c.error);
    EXPECT_EQ(h, before);
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
  }
  hubpb::ClusterSpec h;
  v2::Cluster s;
  hubpb::Cluster noSpec;
  EXPECT_EQ(ConvertToHub(nullptr, &s, doctesting::Quiet()).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertToHub(&h, nullptr, doctesting::Quiet()).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertFromHub(&s, nullptr).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(ConvertFromHub(&s, &noSpec).error().Text(), "convertor invoked with nil pointers");
  EXPECT_EQ(s, v2::Cluster());
}

// The document holds proxy credentials and node files: the log lines name its kind and name
// only, at debug level.
TEST(VsphereConfig, LogsKindAndNameOnly) {
  std::vector<std::string> lines;
  common::liblog::Logger logger{common::liblog::Config{common::liblog::Level::kDebug},
                                [&](std::string_view l) { lines.emplace_back(l); }, [] { return record::Time::Unix(0); }};
  v2::Cluster s = StoredWith(
      "kind: Cluster\nmetadata: {name: vc1}\nspec:\n  config:\n    proxy: {proxyAuth: 'admin:s3cret'}\n"
      "    controlPlane: {kubeadmConfigSpec: {files: [{content: 'token=abc123'}]}}\n");
  hubpb::ClusterSpec h;
  auto r = ConvertToHub(&h, &s, logger);
  ASSERT_TRUE(r);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_NE(l.find("debug"), std::string::npos) << l;
    EXPECT_NE(l.find("vc1"), std::string::npos) << l;
    EXPECT_EQ(l.find("s3cret"), std::string::npos) << l;
    EXPECT_EQ(l.find("abc123"), std::string::npos) << l;
  }
  EXPECT_NE(lines[0].find("BeforeConvert"), std::string::npos);
  EXPECT_NE(lines[1].find("AfterConvert"), std::string::npos);
}

}  // namespace vsphere_test
}  // namespace tkctl::hub::storage::infra::clusterconversion::vsphere
