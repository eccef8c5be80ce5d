// The EKS Anywhere Cluster object: the checks of each of its members, the supported-versions
// document (built in, fetched over HTTPS from a loopback server, or the built-in one when the
// fetch fails), the comparisons and the upgrade-strategy defaults.
#include "proto/types/infra/v2/eksabmcommon/eksabm_test_support.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::types::infra::v2::eksabmcommon {
namespace {

using testing::ErrText;
using testing::FromJson;
using testing::JsonOf;
using testing::ValidatePtr;

// The passing baseline for the tests below: version 1.24 is in the built-in list, the
// control-plane count 3 is odd and not zero, and managementCluster.name repeats metadata.name.
// Change one of these alone and rows that expect a single later failure start reporting this one
// instead. The optional members, such as clusterNetwork and proxyConfiguration, are left out on
// purpose, so a row has to add them itself.
constexpr const char* kClusterObject = R"({"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"Cluster",
  "metadata":{"name":"bm-1"},"spec":{"kubernetesVersion":"1.24",
  "controlPlaneConfiguration":{"count":3,"endpoint":{"host":"10.0.0.100"},"machineGroupRef":{"kind":"TinkerbellMachineConfig","name":"cp"}},
  "workerNodeGroupConfigurations":[{"count":1,"name":"md-0","machineGroupRef":{"kind":"TinkerbellMachineConfig","name":"w"}}],
  "managementCluster":{"name":"bm-1"},"datacenterRef":{"kind":"TinkerbellDatacenterConfig","name":"dc"}}})";

// One row of the table in Checks. The change is applied to a freshly parsed kClusterObject, and
// the whole error text must then match.
struct ObjectCase {
  const char* what;
  void (*change)(EksaClusterConfig&);  // plain: a std::function instantiated a wrapper per row
  // The exact message, not a fragment of it; an empty text means the changed object must pass.
  const char* want;
};

// Validation stops at the first failure, so a row that breaks two things also pins the order: with
// both apiVersion and kind wrong, only the version is reported. An absent spec is not reported as
// such; it reads as an empty one, whose version is unsupported. The control-plane count is tested
// only for zero and for being even, which is why 1 and -1 both pass while 2 does not.
TEST(EksaClusterObject, Checks) {
  const ObjectCase cases[] = {
      {"valid", [](auto&) {}, ""},
      {"API version and kind wrong: the version is named",
       [](auto& c) { c.apiVersion = "v1"; c.kind = "Pod"; },
       "unsupported API version (v1) in EKSA bare metal configuration file, supported API Version "
       "(anywhere.eks.amazonaws.com/v1alpha1)"},
      {"kind", [](auto& c) { c.kind = "cluster"; }, "unsupported kind in EKSA barematal configuration file"},
      {"no metadata", [](auto& c) { c.metadata.reset(); }, "cluster metadata is required"},
      {"no name", [](auto& c) { c.metadata.mutable_get()->name.clear(); }, "cluster name is required"},
      {"version 1.20", [](auto& c) { c.spec.mutable_get()->kubernetesVersion = "1.20"; }, ""},
      {"version v1.24", [](auto& c) { c.spec.mutable_get()->kubernetesVersion = "v1.24"; },
       "supported value for kubernetes version are 1.20, 1.21, 1.22, 1.23, 1.24"},
      {"version with a blank", [](auto& c) { c.spec.mutable_get()->kubernetesVersion = "1.24 "; },
       "supported value for kubernetes version are 1.20, 1.21, 1.22, 1.23, 1.24"},
      {"no spec fails on the version", [](auto& c) { c.spec.reset(); },
       "supported value for kubernetes version are 1.20, 1.21, 1.22, 1.23, 1.24"},
      {"no control plane", [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.reset(); },
       "control plane configuration is required"},
      {"control plane 0", [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->count = 0; },
       "control plane count cannot be zero"},
      {"control plane 2", [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->count = 2; },
       "control plane count should be a odd number to maintain ETCD quorum"},
      {"control plane 1", [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->count = 1; }, ""},
      {"control plane -1", [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->count = -1; }, ""},
      {"no endpoint", [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->endpoint.reset(); },
       "control plane endpoint is required"},
      {"empty host",
       [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->endpoint.mutable_get()->host.clear(); },
       "endpoint host is required"},
      {"no control-plane machine ref",
       [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->machineGroupRef.reset(); },
       "control plane machine group ref is required"},
      {"machine ref without name",
       [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->machineGroupRef.mutable_get()->name.clear(); },
       "machine group name is required"},
      {"machine ref without kind",
       [](auto& c) { c.spec.mutable_get()->controlPlaneConfiguration.mutable_get()->machineGroupRef.mutable_get()->kind.clear(); },
       "machine group kind is required"},
      {"two bad worker groups: the first, by name",
       [](auto& c) {
         // A reference to the list itself, not to a group in it, so it stays usable after the list
         // grows below.
         auto& w = c.spec.mutable_get()->workerNodeGroupConfigurations;
         // Zeroed before the copy is made, so both groups carry the bad count and the second is
         // broken in two ways.
         w[0].count = 0;
         w.push_back(w[0]);
         // The new name makes the message tell which group was reported. Only md-0 appears: worker
         // groups stop at the first bad one, unlike the machine, hardware and template walks of
         // the whole document, which collect their failures.
         w[1].name = "md-1";
         w[1].machineGroupRef.reset();
       },
       "worker node: md-0: worker node count cannot be zero"},
      {"worker without name", [](auto& c) { c.spec.mutable_get()->workerNodeGroupConfigurations[0].name.clear(); },
       "worker node: : worker node name is required"},
      {"worker without machine ref",
       [](auto& c) { c.spec.mutable_get()->workerNodeGroupConfigurations[0].machineGroupRef.reset(); },
       "worker node: md-0: worker node machine group ref is required"},
      {"no management cluster", [](auto& c) { c.spec.mutable_get()->managementCluster.reset(); },
       "eksa management cluster info is required"},
      {"management cluster without name",
       [](auto& c) { c.spec.mutable_get()->managementCluster.mutable_get()->name.clear(); },
       "management cluster name is required"},
      {"management cluster named in another case",
       [](auto& c) { c.spec.mutable_get()->managementCluster.mutable_get()->name = "BM-1"; },
       "management cluster name and cluster name should be equal because workload clusters are not supported"},
      {"no datacenter ref", [](auto& c) { c.spec.mutable_get()->datacenterRef.reset(); },
       "eksa data center ref is required"},
      {"datacenter ref without name", [](auto& c) { c.spec.mutable_get()->datacenterRef.mutable_get()->name.clear(); },
       "data center group name is required"},
      {"datacenter ref without kind", [](auto& c) { c.spec.mutable_get()->datacenterRef.mutable_get()->kind.clear(); },
       "data center group kind is required"},
      {"members outside the chain are not looked at",
       [](auto& c) {
         // Each member added here is empty and would fail if its own check ran: an empty
         // ClusterNetwork, for instance, fails with "cni config is required". The expected pass
         // therefore shows that the cluster check does not call those checks. Wiring one of them
         // into the chain would make this row fail.
         auto& s = *c.spec.mutable_get();
         s.clusterNetwork.emplace();
         s.podIamConfig.emplace();
         s.gitOpsRef.emplace();
         s.proxyConfiguration.emplace();
         s.registryMirrorConfiguration.emplace();
         s.externalEtcdConfiguration.emplace();
         s.identityProviderRefs.emplace_back();
       },
       ""},
  };
  for (const auto& c : cases) {
    // Parsed anew for each row, so that a change made by one row cannot leak into the next.
    auto cfg = FromJson<EksaClusterConfig>(kClusterObject);
    c.change(cfg);
    // No environment is passed, so the version is compared with the built-in list, 1.20 to 1.24,
    // and no server is needed.
    EXPECT_EQ(ErrText(Validate(&cfg)), c.want) << c.what;
  }
  // The cast selects the overload: Validate also accepts pointers to other types, such as
  // ClusterNetwork and PodIAMConfig, and a bare nullptr would not say which is meant.
  EXPECT_EQ(ErrText(Validate(static_cast<const EksaClusterConfig*>(nullptr))), "EKSA cluster configuration file is required");
}

// Calls the member checks directly, as the cluster check leaves several of them out. The network
// rows also fix an order: a bad proxy is reported even when the CNI config is missing too, then
// come CNI, nodes, services and pods. Nodes may be absent but not have a zero mask. Absence is
// judged per type: a null network or worker group fails, while a null pod IAM config or datacenter
// ref passes, so it is the cluster check that insists on the datacenter ref.
TEST(EksaClusterObject, MemberChecksOfTheirOwn) {
  const struct {
    const char* what;
    // Takes no argument because the rows check different types; each lambda builds its own input
    // and picks the overload, and nothing runs until the loop calls it.
    std::function<VoidResult()> check;
    const char* want;
  } cases[] = {
      {"absent network", [] { return Validate(static_cast<const ClusterNetwork*>(nullptr)); }, "cluster network is required"},
      {"network without CNI", [] { return ValidatePtr<ClusterNetwork>(R"({})"); }, "cni config is required"},
      {"CNI with neither", [] { return ValidatePtr<ClusterNetwork>(R"({"cniConfig":{}})"); },
       "one of cilium or kindnetd cni config is required"},
      {"CNI with both", [] { return ValidatePtr<CniConfig>(R"({"cilium":{},"kindnetd":{}})"); }, ""},
      {"nodes mask 0", [] { return ValidatePtr<ClusterNetwork>(R"({"cniConfig":{"kindnetd":{}},"nodes":{}})"); },
       "nodes cidr mask size cannot be 0"},
      {"no services", [] { return ValidatePtr<ClusterNetwork>(R"({"cniConfig":{"kindnetd":{}}})"); },
       "cluster network services are required"},
      {"services without blocks",
       [] { return ValidatePtr<ClusterNetwork>(R"({"cniConfig":{"kindnetd":{}},"services":{"cidrBlocks":[]}})"); },
       "services cidr blocks are required"},
      {"no pods",
       [] { return ValidatePtr<ClusterNetwork>(R"({"cniConfig":{"kindnetd":{}},"services":{"cidrBlocks":["a"]}})"); },
       "cluster network pods are required"},
      {"pods without blocks", [] { return ValidatePtr<Pods>(R"({})"); }, "pods cidr blocks are required"},
      {"dns not looked at by the network",
       [] { return ValidatePtr<ClusterNetwork>(R"({"dns":{},"cniConfig":{"kindnetd":{}},"services":{"cidrBlocks":["a"]},"pods":{"cidrBlocks":["b"]}})"); },
       ""},
      {"network's bad proxy", [] { return ValidatePtr<ClusterNetwork>(R"({"proxy":{"enabled":true}})"); },
       "https proxy is required is secure proxy is enabled"},
      {"insecure proxy without http",
       [] { return Validate(FromJson<Proxy>(R"({"enabled":true,"allowInsecureBootstrap":true})")); },
       "http proxy is required is insecure proxy is enabled"},
      {"disabled proxy needs noProxy", [] { return Validate(FromJson<Proxy>(R"({})")); },
       "no proxy is required is proxy is disabled"},
      {"then the bootstrap CA", [] { return Validate(FromJson<Proxy>(R"({"noProxy":"x"})")); }, "bootstrap ca is required"},
      {"proxy complete", [] { return Validate(FromJson<Proxy>(R"({"noProxy":"x","bootStrapCA":"pem"})")); }, ""},
      {"dns", [] { return Validate(Dns{}); }, "dns resolve conf path is required"},
      {"identity ref kind", [] { return Validate(IdentityProvidersRef{.kind = "", .name = "n"}); },
       "incorrect identity provides ref"},
      {"identity ref name", [] { return Validate(IdentityProvidersRef{.kind = "OIDCConfig", .name = ""}); },
       "identity provider refs name cannot be empty"},
      {"etcd count", [] { return Validate(ExternalETCDConfiguration{}); }, "external etcd configuration count cannot be 0"},
      {"etcd machine ref", [] { return Validate(FromJson<ExternalETCDConfiguration>(R"({"count":3})")); },
       "external etcd configuration machine ref cannot be empty"},
      {"etcd machine ref kind",
       [] { return Validate(FromJson<ExternalETCDConfiguration>(R"({"count":3,"machineGroupRef":{"name":"e"}})")); },
       "machine group kind is required"},
      {"absent pod IAM passes", [] { return Validate(static_cast<const PodIAMConfig*>(nullptr)); }, ""},
      {"pod IAM issuer", [] { return ValidatePtr<PodIAMConfig>("{}"); }, "service account issuer cannot be empty"},
      {"absent datacenter ref passes", [] { return Validate(static_cast<const DataCenterRef*>(nullptr)); }, ""},
      {"git ops ref kind", [] { return Validate(GitOpsRef{.name = "g", .kind = ""}); }, "incorrect git ops ref kind"},
      {"git ops ref name", [] { return Validate(GitOpsRef{.name = "", .kind = "GitOpsConfig"}); },
       "git ops ref name cannot be empty"},
      {"proxy configuration http", [] { return Validate(ProxyConfiguration{}); }, "http proxy cannot be empty"},
      {"proxy configuration https", [] { return Validate(FromJson<ProxyConfiguration>(R"({"httpProxy":"h"})")); },
       "https proxy cannot be empty"},
      {"registry mirror", [] { return Validate(FromJson<RegistryMirrorConfiguration>(R"({"port":"443"})")); },
       "registry mirror configuration endpoint is required"},
      {"absent worker group", [] { return Validate(static_cast<const WorkerNodeGroupConfiguration*>(nullptr)); },
       "worker node is missing"},
  };
  // The row's description is appended to a failure, since all rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(ErrText(c.check()), c.want) << c.what;
}

// Equality here is not symmetric for labels and control-plane taints: what the left side has must
// be on the right, but the right may have more. Argument order therefore matters to a caller, and
// swapping the two sides can change the answer.
TEST(EksaClusterObject, Comparisons) {
  auto cp = [](const char* json) { return FromJson<ControlPlaneConfiguration>(json); };
  auto wng = [](const char* json) { return FromJson<WorkerNodeGroupConfiguration>(json); };
  // The reference value: one label and no taints. The variants below differ from it in one member
  // each, so a wrong result points at that member.
  const char* base = R"({"count":3,"endpoint":{"host":"h"},"machineGroupRef":{"kind":"K","name":"n"},"labels":{"a":"1"}})";
  EXPECT_TRUE(Equal(cp(base), cp(base)));
  // The right side has an extra label b, which is ignored because only the left side's labels are
  // looked up.
  EXPECT_TRUE(Equal(cp(base), cp(R"({"count":3,"endpoint":{"host":"h"},"machineGroupRef":{"kind":"K","name":"n"},"labels":{"a":"1","b":"2"}})")));
  // The same two values swapped: label b is now on the left and has no match on the right.
  EXPECT_FALSE(Equal(cp(R"({"count":3,"endpoint":{"host":"h"},"machineGroupRef":{"kind":"K","name":"n"},"labels":{"a":"1","b":"2"}})"), cp(base)));
  // Taints follow the labels' rule for a control plane: a taint on the left alone makes the two
  // unequal.
  EXPECT_FALSE(Equal(cp(R"({"count":3,"endpoint":{"host":"h"},"machineGroupRef":{"kind":"K","name":"n"},"labels":{"a":"1"},"taints":{"t":"NoSchedule"}})"), cp(base)));
  // An endpoint present on one side only counts as a difference.
  EXPECT_FALSE(Equal(cp(base), cp(R"({"count":3,"machineGroupRef":{"kind":"K","name":"n"},"labels":{"a":"1"}})")));
  EXPECT_FALSE(Equal(cp(base), cp(R"({"count":1,"endpoint":{"host":"h"},"machineGroupRef":{"kind":"K","name":"n"},"labels":{"a":"1"}})")));
  // The rollout strategy is not compared.
  auto with_strategy = cp(base);
  // Only this copy gets a strategy; the value it is compared with has none, so a comparison that
  // looked at the strategy would fail.
  SetDefaultRollingUpdateStrategy(with_strategy);
  EXPECT_TRUE(Equal(with_strategy, cp(base)));

  // The group carries a taint so that the next line can set a different one against it. Worker
  // groups do not compare taints, unlike control planes: {"a":"b"} and {"x":"y"} still come out
  // equal.
  const char* group = R"({"count":2,"name":"md-0","machineGroupRef":{"kind":"K","name":"w"},"taints":{"a":"b"}})";
  EXPECT_TRUE(Equal(wng(group), wng(R"({"count":2,"name":"md-0","machineGroupRef":{"kind":"K","name":"w"},"taints":{"x":"y"}})")));
  EXPECT_FALSE(Equal(wng(group), wng(R"({"count":2,"name":"md-1","machineGroupRef":{"kind":"K","name":"w"}})")));
  // Name and count agree and only the kind inside the machine ref differs, so the ref is compared
  // by its content.
  EXPECT_FALSE(Equal(wng(group), wng(R"({"count":2,"name":"md-0","machineGroupRef":{"kind":"K2","name":"w"}})")));

  // The small reference types compare their members exactly, and case counts: "K" and "k" differ,
  // as do "m" and "M" below.
  EXPECT_TRUE(Equal(MachineGroupRef{.kind = "K", .name = "n"}, MachineGroupRef{.kind = "K", .name = "n"}));
  EXPECT_FALSE(Equal(MachineGroupRef{.kind = "K", .name = "n"}, MachineGroupRef{.kind = "k", .name = "n"}));
  EXPECT_FALSE(Equal(DataCenterRef{.kind = "K", .name = "a"}, DataCenterRef{.kind = "K", .name = "b"}));
  EXPECT_TRUE(Equal(ManagementCluster{.name = "m"}, ManagementCluster{.name = "m"}));
  EXPECT_FALSE(Equal(ManagementCluster{.name = "m"}, ManagementCluster{.name = "M"}));
}

// The setter overwrites the strategy and does not merely fill gaps: type Other and maxSurge 5 are
// both lost. A caller that wants to keep a user's strategy must decide that before calling it.
TEST(EksaClusterObject, RollingUpdateDefaultsReplaceWhatWasThere) {
  auto cp = FromJson<ControlPlaneConfiguration>(R"({"upgradeRolloutStrategy":{"type":"Other","rollingUpdate":{"maxSurge":5}}})");
  SetDefaultRollingUpdateStrategy(cp);
  // A control plane gets no maxUnavailable, so that key must not appear in the JSON at all.
  EXPECT_EQ(JsonOf(*cp.upgradeRolloutStrategy), R"({"type":"RollingUpdate","rollingUpdate":{"maxSurge":1}})");
  // Here rollingUpdate is absent to begin with, so the setter has to create it as well as replace
  // the type.
  auto wng = FromJson<WorkerNodeGroupConfiguration>(R"({"upgradeRolloutStrategy":{"type":"Other"}})");
  SetDefaultRollingUpdateStrategy(wng);
  // For workers maxUnavailable is written even though it is 0: the key's presence is part of what
  // is expected, in contrast to the control plane above.
  EXPECT_EQ(JsonOf(*wng.upgradeRolloutStrategy), R"({"type":"RollingUpdate","rollingUpdate":{"maxSurge":1,"maxUnavailable":0}})");
}

// The supported versions: fetched over HTTPS from the configured address; the built-in list
// when no address is set, the server cannot be reached or its reply is not the document.
TEST(EksaClusterObject, SupportedVersionsDocument) {
  // The server speaks TLS with its own certificate, which is why the sources below name CertFile()
  // as their CA. Requests are accepted unsigned.
  fakeplatform::FakePlatform server({.https = true, .require_signature = false});
  // Fatal on failure, because the addresses and routes used in the rest of the test depend on a
  // running server.
  ASSERT_TRUE(server.Start().has_value());
  const std::string path = "/repository/eksa/eksa-bm/provision/cluster/eksa-bm-metadata.yaml";
  server.Route("GET", path, [](auto&, const auto&, const auto&) {
    // The versions share nothing with the built-in 1.20 to 1.24, so a result tells which source it
    // came from. The unknown key extra must not make the document unreadable.
    return fakeplatform::Response::Text(200,
        "supportedK8sVersions: [\"1.27\", \"1.28\"]\ndefaultK8sVersion: \"1.28\"\n"
        "eksctl-anywhere:\n  defaultReleaseNumber: \"40\"\n  defaultReleaseVersion: v0.18.0\nextra: ignored\n");
  });
  // Well-formed YAML of the wrong shape: it parses, but a list cannot be read as the document, so
  // this covers a failure later than a syntax error.
  server.Route("GET", "/broken", [](auto&, const auto&, const auto&) {
    return fakeplatform::Response::Text(200, "- not\n- a mapping\n");
  });
  // The body would be a usable document; only the status is wrong. If the status were ignored,
  // 9.99 would turn up in the result.
  server.Route("GET", "/error", [](auto&, const auto&, const auto&) {
    return fakeplatform::Response::Text(500, "supportedK8sVersions: [\"9.99\"]\n");
  });
  // The good source: address and CA both match the server. It is reused for validation and again
  // after the server has stopped.
  MetadataSource source{.endpoint = server.BaseURL() + path, .ca_file = server.CertFile()};

  EksaBmMetadata fetched = GetEksaBmMetadata(source);
  EXPECT_EQ(fetched.supportedK8sVersions, (std::vector<std::string>{"1.27", "1.28"}));
  EXPECT_EQ(fetched.defaultK8sVersion, "1.28");
  EXPECT_EQ(fetched.eksctl->defaultReleaseVersion, "v0.18.0");

  // The object asks for 1.24, which the built-in list has and the fetched one lacks. The failure
  // below shows that a fetched list replaces the built-in one and is not merged with it, and the
  // message lists the fetched versions.
  auto cfg = FromJson<EksaClusterConfig>(kClusterObject);
  ValidateEnv env{.metadata = source};
  EXPECT_EQ(ErrText(Validate(&cfg, env)), "supported value for kubernetes version are 1.27, 1.28");
  // 1.28 is the mirror case: the built-in list would refuse it, the fetched one accepts it.
  cfg.spec.mutable_get()->kubernetesVersion = "1.28";
  EXPECT_EQ(ErrText(Validate(&cfg, env)), "");

  // Kept as JSON so that each fallback below is compared as a whole document: a mix of fetched and
  // built-in members would not match.
  const std::string builtin = JsonOf(DefaultEksaBmMetadata());
  EXPECT_EQ(builtin, R"({"supportedK8sVersions":["1.20","1.21","1.22","1.23","1.24"],"defaultK8sVersion":"",)"
                     R"("eksctl-anywhere":{"defaultReleaseNumber":"27","defaultReleaseVersion":"0.14.0"}})");
  // No address is configured, so this is the fallback without any fetch.
  EXPECT_EQ(JsonOf(GetEksaBmMetadata({})), builtin);
  EXPECT_EQ(JsonOf(GetEksaBmMetadata({.endpoint = server.BaseURL() + "/broken", .ca_file = server.CertFile()})), builtin);
  // The status 500 leads to the built-in list although the body could be read.
  EXPECT_EQ(JsonOf(GetEksaBmMetadata({.endpoint = server.BaseURL() + "/error", .ca_file = server.CertFile()})), builtin);
  // The server's certificate is checked: without its CA the fetch fails.
  EXPECT_EQ(JsonOf(GetEksaBmMetadata({.endpoint = server.BaseURL() + path, .ca_file = ""})), builtin);
  // Only HTTPS is spoken: a plain-HTTP server with the same document is not asked.
  fakeplatform::FakePlatform plain({.https = false, .require_signature = false});
  ASSERT_TRUE(plain.Start().has_value());
  // This document differs from the built-in one, so using it would change the result compared
  // below.
  plain.Route("GET", path, [](auto&, const auto&, const auto&) {
    return fakeplatform::Response::Text(200, "supportedK8sVersions: [\"1.27\"]\n");
  });
  // The address is put together by hand to force the http scheme onto a port where a server really
  // answers; a dead port would fall back for another reason and prove nothing about the scheme.
  EXPECT_EQ(JsonOf(GetEksaBmMetadata({.endpoint = "http://127.0.0.1:" + std::to_string(plain.Port()) + path, .ca_file = ""})), builtin);
  // The result alone cannot tell a refused scheme from a request that was sent and then failed;
  // the empty journal shows that no request arrived.
  EXPECT_TRUE(plain.Journal().empty());
  // Stopped last, since the cases above need it running. The source that succeeded at the start of
  // the test now falls back, so a document fetched earlier is not kept and served again.
  server.Stop();
  EXPECT_EQ(JsonOf(GetEksaBmMetadata(source)), builtin);
}

}  // namespace
}  // namespace tkctl::types::infra::v2::eksabmcommon
