// The GKE cluster document at the cluster level: its JSON form and the checks of the document,
// metadata, spec, settings, location, network, access, private cluster, firewall rules,
// authorised networks, security and features, on tables of changed valid documents.
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infra/v2/gkecommon/gke_test_support.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::types::infra::v2::gkecommon {
namespace {

using testing::Case;
using testing::Cfg;
using testing::ErrText;
using testing::ExpectPlainCases;
using testing::Through;
using testing::FromJson;
using testing::JsonOf;
using testing::Net;
using testing::Pool;
using testing::Private;
using testing::Rule;
using testing::ValidDoc;

// The part of the name error that follows the caller's prefix. It is joined to "GKE Config: " and
// "GKE Firewall Rule Name: " below, so a change of wording in NamePatternMessage shows up in both
// tables.
const std::string kNamePattern =
    "Match the regular expression \"^[a-z]([-a-z0-9]*[a-z0-9])?$\". This means that the first character must be a "
    "lowercase letter, and all the following characters must be hyphens, lowercase letters, or digits, except the last "
    "character, which cannot be a hyphen.";

TEST(GkeDocument, JsonWrittenBackAsReadAndYamlReadTheSame) {
  GkeClusterConfig doc = ValidDoc();
  // Compares the whole text, so the order of members and the leaving out of absent ones are fixed
  // along with the values.
  EXPECT_EQ(JsonOf(doc), testing::kValidJson);
  EXPECT_EQ(ErrText(Validate(&doc)), "");
  // Takes the valid document from JSON to YAML, loads that, writes the loaded value as JSON again
  // and reads the record from it. The last comparison then shows that nothing was lost or changed
  // type on the way, such as a version turned into a number.
  auto yaml = utils::yaml::MarshalJsonText(testing::kValidJson);
  ASSERT_TRUE(yaml.has_value());
  auto value = utils::yaml::Load(*yaml);
  ASSERT_TRUE(value.has_value());
  auto json = utils::json::Marshal(*value);
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(JsonOf(FromJson<GkeClusterConfig>(*json)), testing::kValidJson);
  // Absent always-written members are null; the region's texts and the surge and blue-green
  // settings are always written.
  EXPECT_EQ(JsonOf(GkeClusterConfig{}), R"({"kind":"","metadata":null,"spec":null})");
  EXPECT_EQ(JsonOf(GkeClusterSpec{}), R"({"blueprint":null,"config":null})");
  EXPECT_EQ(JsonOf(GkeRegion{}), R"({"region":"","zone":""})");
  EXPECT_EQ(JsonOf(NodeSurgeSettings{}), R"({"maxSurge":null,"maxUnavailable":null})");
  EXPECT_EQ(JsonOf(NodeBlueGreenSettings{}), R"({"nodePoolSoakDuration":null,"batchNodeCount":null,"batchSoakDuration":null})");
  EXPECT_EQ(JsonOf(GkeNodeMachineConfig{}), R"({"reservationAffinity":{}})");
}

// Proxy credentials travel in the JSON form but not in the text form.
TEST(GkeDocument, ProxyCredentialsStayOutOfText) {
  GkeClusterConfig doc = ValidDoc();
  auto& proxy = *Cfg(doc).proxy.mutable_get();
  proxy.httpsProxy = "https://proxy.example:3128";
  // The text is distinctive so that a plain search finds it wherever a form prints it.
  proxy.proxyAuth = "user:s3cr3t-proxy";
  EXPECT_NE(JsonOf(doc).find("s3cr3t-proxy"), std::string::npos);
  EXPECT_EQ(doc.String().find("s3cr3t-proxy"), std::string::npos);
  // The proxy address is still in the text form. Without this check, a text form that dropped the
  // whole proxy record would pass as well.
  EXPECT_NE(doc.String().find("proxy.example"), std::string::npos);
}

// A range list given empty is present, and stays out of the JSON like an absent one.
TEST(GkeDocument, FirewallRangesTellGivenFromMissing) {
  // The two lists separate the cases: [] marks field 9, the source ranges, as given, while null
  // leaves field 4, the destination ranges, unmarked.
  auto rule = FromJson<GkeFirewallRule>(R"({"sourceRanges":[],"destinationRanges":null})");
  EXPECT_TRUE(record::IsPresent(rule, 9));
  EXPECT_FALSE(record::IsPresent(rule, 4));
  // Neither list is written, so the mark cannot travel through JSON: the record read back below no
  // longer has field 9 present. A rule that was valid with an empty source list would therefore be
  // refused after such a round trip.
  EXPECT_EQ(JsonOf(rule), "{}");
  auto again = FromJson<GkeFirewallRule>(JsonOf(rule));
  EXPECT_FALSE(record::IsPresent(again, 9));
}

TEST(GkeDocument, HeaderMetadataAndSpec) {
  // The cast picks the overload. A bare nullptr would fit every Validate that takes a pointer and
  // would not compile.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeClusterConfig*>(nullptr))), "Configuration file is required");
  // A row names the case, changes a valid document and gives the expected error, with empty text
  // meaning that the document passes. Since validation stops at the first failure, a row reaches
  // its rule only if the change leaves the earlier checks satisfied.
  ExpectPlainCases({
      {"kind in lower case", [](auto& d) { d.kind = "cluster"; }, "Unsupported kind in GKE configuration file"},
      {"this document wants v2", [](auto& d) { d.apiVersion = "infra.plexora/v3"; },
       "Unsupported API Version in GKE configuration file"},
      {"no metadata", [](auto& d) { d.metadata.reset(); }, "Cluster meta data is required"},
      {"no name", [](auto& d) { d.metadata.mutable_get()->name.clear(); }, "Cluster name is required"},
      {"no project", [](auto& d) { d.metadata.mutable_get()->project.clear(); }, "Cluster project is required"},
      {"reserved label names the prefix", [](auto& d) { d.metadata.mutable_get()->labels["corvane/team"] = "a"; },
       "corvane/ is reserved domain. Custom labels shouldn't use reserved domains."},
      {"other domains pass", [](auto& d) { d.metadata.mutable_get()->labels["example.com/corvane/team"] = "a"; }, ""},
      {"no spec", [](auto& d) { d.spec.reset(); }, "Cluster spec data is required"},
      {"no blueprint", [](auto& d) { d.spec.mutable_get()->blueprint.reset(); }, "Cluster blueprint is required"},
      {"blueprint name", [](auto& d) { d.spec.mutable_get()->blueprint.mutable_get()->name.clear(); },
       "Cluster blueprint name is required"},
      {"blueprint version", [](auto& d) { d.spec.mutable_get()->blueprint.mutable_get()->version.clear(); },
       "Cluster blueprint version is required"},
      {"type", [](auto& d) { d.spec.mutable_get()->type.clear(); }, "Cluster Type is required"},
      {"sharing without projects", [](auto& d) { d.spec.mutable_get()->sharing.mutable_get()->enabled = true; },
       "Gke Cluster sharing is enabled but Projects list is empty."},
      {"sharing with a project", [](auto& d) {
         // The counterpart of the row before: the same switch is on, and one project in the list
         // is enough to pass.
         auto& s = *d.spec.mutable_get()->sharing.mutable_get();
         s.enabled = true;
         s.projects.emplace_back().name = "p2";
       }, ""},
      {"no config passes", [](auto& d) { d.spec.mutable_get()->config.reset(); }, ""},
  });
}

TEST(GkeDocument, ClusterSettings) {
  // The rows follow the order of the checks, and some change two things to pin that order: with
  // both the location type and the network name cleared, the location error is the one reported.
  // The version rows cover the three outcomes of the lookup, and show that a patch version such as
  // 1.30.2 is not matched to 1.30.
  ExpectPlainCases({
      {"name", [](auto& d) { Cfg(d).name.clear(); }, "GKE Config: Cluster Name is required"},
      {"name pattern", [](auto& d) { Cfg(d).name = "Gke-1"; }, "GKE Config: " + kNamePattern},
      {"name ends with a hyphen", [](auto& d) { Cfg(d).name = "gke-"; }, "GKE Config: " + kNamePattern},
      {"project", [](auto& d) { Cfg(d).project.clear(); }, "GKE Config: GCP Project Name is required"},
      {"location", [](auto& d) { Cfg(d).location.reset(); }, "GKE Config Location type is required."},
      {"version", [](auto& d) { Cfg(d).controlPlaneVersion.clear(); }, "GKE Config ControlPlaneVersion is required."},
      {"1.29 deprecated", [](auto& d) { Cfg(d).controlPlaneVersion = "1.29"; },
       "Kubernetes version 1.29 is deprecated. Please upgrade to a supported version."},
      {"1.34 unknown", [](auto& d) { Cfg(d).controlPlaneVersion = "1.34"; },
       "Kubernetes version 1.34 is currently not supported."},
      {"1.30.2 is no key", [](auto& d) { Cfg(d).controlPlaneVersion = "1.30.2"; },
       "Kubernetes version 1.30.2 is currently not supported."},
      {"network", [](auto& d) { Cfg(d).network.reset(); }, "GKE Config Network config is required."},
      {"location before network", [](auto& d) { Cfg(d).location.mutable_get()->type.clear(); Net(d).name.clear(); },
       "GKE Location Type is required"},
      {"security group", [](auto& d) { Cfg(d).security.mutable_get()->enableGoogleGroupsforRBAC = true; },
       "GKE GoogleGroupsforRBAC is enabled. Security Group is required."},
      {"security absent passes the group rule, not the backup rule", [](auto& d) { Cfg(d).security.reset(); },
       "BackupforGKE is enabled. EnableWorkloadIdentity is required."},
      {"no feature on 1.30", [](auto& d) { Cfg(d).feature.reset(); },
       "when control plane version is 1.25+ Enable Compute Engine Persistent Disk CSI Driver is mandatory"},
      {"CSI driver off", [](auto& d) { Cfg(d).feature.mutable_get()->enableComputeEnginePersistentDiskCSIDriver = false; },
       "when control plane version is 1.25+ Enable Compute Engine Persistent Disk CSI Driver is mandatory"},
      {"no node pools", [](auto& d) { Cfg(d).nodePools.clear(); }, "GKE Config NodePool config is required."},
      {"node pools checked in order", [](auto& d) { Cfg(d).nodePools[1].name.clear(); Pool(d).size.reset(); },
       "GKE Node Pool Size is invalid"},
      {"repeated pool names", [](auto& d) {
         // The copy is added twice, so the name occurs three times in the list. The message names
         // it twice, once for each repetition after the first.
         auto p = Pool(d);
         Cfg(d).nodePools.push_back(p);
         Cfg(d).nodePools.push_back(p);
       }, "GKE Config: found duplicate nodepools names (pool-1,pool-1)"},
      {"every pool tainted", [](auto& d) { Pool(d).nodeMetadata.mutable_get()->nodeTaints = testing::GpuPool(d).nodeMetadata->nodeTaints; },
       "GKE Config: All nodepools have taints configured. At least one nodepool should not have taints configured so "
       "tovik-pods can be scheduled. This limitation is temporary until we add support tolerations"},
      {"backup without workload identity", [](auto& d) { Cfg(d).security.mutable_get()->enableWorkloadIdentity = false; },
       "BackupforGKE is enabled. EnableWorkloadIdentity is required."},
      {"backup off", [](auto& d) {
         // An absent security record fails the backup rule in an earlier row. Here backup is off
         // too and the document passes, so the backup rule was the sole objection to the missing
         // record.
         Cfg(d).security.reset();
         Cfg(d).feature.mutable_get()->enableBackupforGKE = false;
       }, ""},
      {"resource labels last", [](auto& d) { Cfg(d).resourceLabels["Env"] = "x"; },
       R"(GKE Resource Labels: invalid key format: "Env" (must start with lowercase letter or intl char, followed by lowercase letters, digits, underscores, or dashes))"},
  });
}

TEST(GkeDocument, Location) {
  // Called directly, because a whole document cannot bring out these messages: the settings check
  // refuses a missing location, and the location check a missing region, each with its own text
  // before the null pointer is passed on.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeLocation*>(nullptr))), "GKE Location is required.");
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeRegion*>(nullptr))), "GKE Location Type Regional is required.");
  // Turns a change of the location into a change of the whole document: the first function finds
  // the location, and the second is applied to it.
  auto loc = [](auto change) {
    return Through([](GkeClusterConfig& d) -> GkeLocation& { return *Cfg(d).location.mutable_get(); }, change);
  };
  // The valid document is regional, so rows that merely clear parts of the region reach the
  // regional messages. The zonal row that passes also clears the region name, which shows that the
  // region record is not read for a zonal cluster.
  ExpectPlainCases({
      {"bad type", loc([](GkeLocation& l) { l.type = "global"; }), "GKE Location Type is invalid. Should be zonal or regional"},
      {"Regional in any case", loc([](GkeLocation& l) { l.type = "REGIONAL"; }), ""},
      {"zonal without zone", loc([](GkeLocation& l) { l.type = "Zonal"; }), "GKE Location Type is zonal. Zone name is required"},
      {"zonal ignores the region", loc([](GkeLocation& l) { l.type = "zonal"; l.zone = "us-east1-b"; l.region.mutable_get()->region.clear(); }), ""},
      {"regional without region", loc([](GkeLocation& l) { l.region.reset(); }),
       "GKE Location Type is regional. Region config is required"},
      {"region name", loc([](GkeLocation& l) { l.region.mutable_get()->region.clear(); }),
       "GKE Location Type Regional: Region name is required."},
      {"region zone", loc([](GkeLocation& l) { l.region.mutable_get()->zone.clear(); }),
       "GKE Location Type Regional: Zone name in the region is required."},
  });
}

TEST(GkeDocument, Network) {
  // The settings check reports a missing network in its own words, so the null text of this
  // overload has to be asked for directly.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeNetwork*>(nullptr))), "GKE Network: network config is required");
  // Shared by the /8 and /22 rows, one step outside either end of the permitted masks; the rows
  // for /9 and /21 stand on the ends and pass.
  const std::string kPodMask = "GKE Network: invalid cidrblock(mask size must be between /9 and /21 bits)";
  const std::string kNative = "GKE Network: Enable VPC Native Traffic false is invalid when podAddrRange or serviceAddrRange is specified";
  // A public network without data plane V2, so that the range and policy rules stand alone.
  auto plain = [](GkeClusterConfig& d) {
    // With a private network, switching VPC native traffic off would be reported by the private
    // rule, and the data plane and range rules after it would not be reached.
    Net(d).networkAccess.mutable_get()->privacy = "public";
    Net(d).dataPlaneV2.clear();
    // Has to go together with the data plane: metrics left on without it are an error of their
    // own, and the rows meant to pass would fail.
    Net(d).enableDataPlaneV2Metrics = false;
  };
  using Plain = decltype(plain);
  // Builds a table entry from a change of the network alone, applied on top of the plain network.
  auto with = [](auto change) {
    using Change = decltype(change);
    // The change is not captured but created anew from its type inside the lambda below. That
    // works only for a lambda without captures, so a row that captures something is stopped here
    // with a readable message.
    static_assert(std::is_empty_v<Change>, "the changes of a plain table capture nothing");
    // The plus sign converts the lambda to an ordinary function pointer, which is possible because
    // it captures nothing. The same need is behind Plain{} in its body.
    return +[](GkeClusterConfig& d) {
      // The plain network comes first, so that a row can set again what it cleared, such as the
      // data plane value.
      Plain{}(d);
      Change{}(Net(d));
    };
  };
  // Limits are tested on both sides: 7 and 257 pods fail, 8 and 256 pass. The rows for repeated
  // quads and for a bare "/27" record that the range pattern accepts more than proper CIDR text;
  // replacing it with a parser would change these results.
  ExpectPlainCases({
      {"name", [](auto& d) { Net(d).name.clear(); }, "GKE Network: Network name is required"},
      {"subnet", [](auto& d) { Net(d).nodeSubnetName.clear(); }, "GKE Network: Nodesubnet name is required"},
      {"access", [](auto& d) { Net(d).networkAccess.reset(); }, "GKE Network: Network Access config is required"},
      {"pods 7", [](auto& d) { Net(d).maxPodsPerNode = 7; },
       "GKE Node Networking: MaximumPodsPerNode config is invalid. Should be between 8 and 256."},
      {"pods 257", [](auto& d) { Net(d).maxPodsPerNode = 257; },
       "GKE Node Networking: MaximumPodsPerNode config is invalid. Should be between 8 and 256."},
      {"pods 8", [](auto& d) { Net(d).maxPodsPerNode = 8; }, ""},
      {"pods 256", [](auto& d) { Net(d).maxPodsPerNode = 256; }, ""},
      {"pods absent", [](auto& d) { Net(d).maxPodsPerNode.reset(); }, ""},
      {"private without VPC native", [](auto& d) { Net(d).enableVPCNativeTraffic = false; },
       "GKE Network: Enable VPC Native Traffic false is invalid when Network Access is private."},
      {"no external IP and no authorised networks", [](auto& d) {
         // The rule needs both conditions: the external address is off and the list of authorised
         // networks is empty.
         Private(d).enableAccessControlPlaneExternalIP = false;
         Net(d).enableControlPlaneAuthorizedNetworks.clear();
       }, "GKE Private Cluster: If Access Control Plane ExternalIP is disabled, Control Plane Authorized Networks must be enabled"},
      {"authorised network CIDR", [](auto& d) { Net(d).enableControlPlaneAuthorizedNetworks[0].authorizedNetworkCIDR = "203.0.113.0"; },
       "GKE Control Plane Authorized Network CIDR should be a valid CIDR"},
      {"authorised network without CIDR", [](auto& d) { Net(d).enableControlPlaneAuthorizedNetworks.emplace_back(); },
       "GKE Control Plane Authorized Network CIDR is required."},
      {"data plane value", with([](GkeNetwork& n) { n.dataPlaneV2 = "LEGACY"; }),
       "GKE Network: DataPlaneV2 config is invalid. Should be ADVANCED_DATAPATH"},
      {"data plane with policy config", with([](GkeNetwork& n) { n.dataPlaneV2 = "advanced_datapath"; n.networkPolicyConfig = true; }),
       "GKE Network: dataplane V2 and network policy config cannot be enabled at the same time"},
      {"calico without policy config", with([](GkeNetwork& n) { n.networkPolicy = "calico"; }),
       "GKE Network: network policy config is required when network policy is enabled"},
      {"calico with policy config", with([](GkeNetwork& n) { n.networkPolicy = "CALICO"; n.networkPolicyConfig = true; }), ""},
      {"other policy", with([](GkeNetwork& n) { n.networkPolicy = "CILIUM"; }),
       "GKE Network: NetworkPolicy config is invalid. Should be CALICO"},
      {"data plane with policy", [](auto& d) { Net(d).networkPolicy = "CALICO"; },
       "GKE Network: network policy config is required when network policy is enabled"},
      {"metrics without data plane", with([](GkeNetwork& n) { n.enableDataPlaneV2Observability = true; }),
       "GKE Network: data plane V2 must be enabled for using metrics and observability"},
      {"data plane without VPC native", with([](GkeNetwork& n) {
         // The ranges of the valid document also call for VPC native traffic, but the data plane
         // rule comes earlier, so its message is the one expected.
         n.dataPlaneV2 = "ADVANCED_DATAPATH";
         n.enableVPCNativeTraffic = false;
       }), "GKE Network: Enable VPC Native Traffic must be true when data plane V2 is enabled"},
      {"range without VPC native", with([](GkeNetwork& n) { n.enableVPCNativeTraffic = false; }), kNative},
      {"service range alone without VPC native", with([](GkeNetwork& n) { n.enableVPCNativeTraffic = false; n.podAddrRange.clear(); }),
       kNative},
      {"pod /8", with([](GkeNetwork& n) { n.podAddrRange = "10.0.0.0/8"; }), kPodMask},
      {"pod /22", with([](GkeNetwork& n) { n.podAddrRange = "10.0.0.0/22"; }), kPodMask},
      {"pod /21", with([](GkeNetwork& n) { n.podAddrRange = "10.0.0.0/21"; }), ""},
      {"pod /9", with([](GkeNetwork& n) { n.podAddrRange = "10.0.0.0/9"; }), ""},
      {"pod without mask", with([](GkeNetwork& n) { n.podAddrRange = "10.0.0.0"; }),
       "GKE Network: invalid Pod Address range CIDR block value"},
      {"pod quads repeat", with([](GkeNetwork& n) { n.podAddrRange = "10.0.0.010.0.0.0/14"; }), ""},
      {"service /28", with([](GkeNetwork& n) { n.serviceAddrRange = "10.0.0.0/28"; }),
       "GKE Network: invalid cidrblock(mask size must be between /16 and /27 bits)"},
      {"service /15", with([](GkeNetwork& n) { n.serviceAddrRange = "10.0.0.0/15"; }),
       "GKE Network: invalid cidrblock(mask size must be between /16 and /27 bits)"},
      {"service /27", with([](GkeNetwork& n) { n.serviceAddrRange = "/27"; }), ""},
      {"service value", with([](GkeNetwork& n) { n.serviceAddrRange = "256.0.0.0/20"; }),
       "GKE Network: invalid service address range CIDR block value"},
  });
}

TEST(GkeDocument, NetworkAccessAndPrivateCluster) {
  // Inside a document these two null pointers are caught one level up, by the network check and by
  // the access check, with other texts.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeNetworkAccess*>(nullptr))), "GKE Network Access config is required.");
  EXPECT_EQ(ErrText(Validate(static_cast<const GkePrivateCluster*>(nullptr))), "GKE Privacy setting data is required");
  // One message for two opposite mistakes: the range and the subnet name both given, or both
  // missing.
  const std::string kEither =
      "GKE Private Cluster: either Control Plane IP range and Private Endpoint Subnetwork Name must be set, but not both.";
  // The valid document is private and uses a control plane range, so adding a subnet name gives
  // the "both" case and clearing the range the "neither" case. The private nodes rows set the
  // switch explicitly to false and to true; only false is refused.
  ExpectPlainCases({
      {"privacy", [](auto& d) { Net(d).networkAccess.mutable_get()->privacy.clear(); },
       "GKE Network Access Privacy type is required"},
      {"bad privacy", [](auto& d) { Net(d).networkAccess.mutable_get()->privacy = "internal"; },
       "GKE Network Access Privacy is invalid. Should be public or private"},
      {"private without record", [](auto& d) { Net(d).networkAccess.mutable_get()->privateCluster.reset(); },
       "GKE Network Access Privacy is private. Private Cluster config is required"},
      {"public ignores the record", [](auto& d) {
         // The cleared range would be the "neither set" error in a private cluster. It passes here
         // because the access check returns before it looks at the record, and "Public" also shows
         // that letter case does not matter.
         Net(d).networkAccess.mutable_get()->privacy = "Public";
         Private(d).controlPlaneIPRange.clear();
       }, ""},
      {"both set", [](auto& d) { Private(d).privateEndpointSubnetworkName = "subnet"; }, kEither},
      {"neither set", [](auto& d) { Private(d).controlPlaneIPRange.clear(); }, kEither},
      {"subnet alone passes on 1.30", [](auto& d) {
         // Swaps one setting for the other, so exactly one remains. The subnet name is also
         // subject to the version rule, which 1.30 satisfies.
         Private(d).controlPlaneIPRange.clear();
         Private(d).privateEndpointSubnetworkName = "subnet";
       }, ""},
      {"private nodes off", [](auto& d) { Private(d).enablePrivateNodes = false; },
       "GKE Private Cluster: Enable Private Nodes must be enabled when Control Plane IP Range is used."},
      {"private nodes on", [](auto& d) { Private(d).enablePrivateNodes = true; }, ""},
      {"range not a CIDR", [](auto& d) { Private(d).controlPlaneIPRange = "172.16.0.0"; },
       "GKE Private Cluster: Control Plane IP range should be a valid CIDR"},
      {"three rules named a", [](auto& d) {
         // The rule is copied out before the list is replaced. Three equal names are reported as
         // "a,a", one entry for each repetition, as with the node pools.
         auto r = Rule(d);
         r.name = "a";
         Private(d).firewallRules = {r, r, r};
       }, "GKE Private Cluster: Firewall rules [a,a] have duplicate names"},
  });
}

TEST(GkeDocument, FirewallRule) {
  // A null pointer given directly; within a document the same message comes from a null entry in
  // the list, tested further down.
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeFirewallRule*>(nullptr))), "GKE Firewall Rule data is required");
  // Lets a row change just the firewall rule of the valid document, which is an ingress rule named
  // allow-https with source ranges.
  auto rule = [](auto change) {
    return Through([](GkeClusterConfig& d) -> GkeFirewallRule& { return Rule(d); }, change);
  };
  // Rows about missing ranges clear the list and also take back its presence mark with
  // SetPresent(r, 9, false), since a list that is empty but marked counts as given. The empty
  // action leaves two spaces in its message, where the value would stand. The bad source range is
  // appended after good ones, so the loop has to go past the first entry to find it.
  ExpectPlainCases({
      {"name", rule([](GkeFirewallRule& r) { r.name.clear(); }), "GKE Firewall Rule Name is required"},
      {"name pattern", rule([](GkeFirewallRule& r) { r.name = "1st"; }), "GKE Firewall Rule Name: " + kNamePattern},
      {"empty action", rule([](GkeFirewallRule& r) { r.action.clear(); }),
       "Invalid GKE Firewall Rule: Action  for firewallRule allow-https"},
      {"deny in lower case", rule([](GkeFirewallRule& r) { r.action = "deny"; }), ""},
      {"direction", rule([](GkeFirewallRule& r) { r.direction = "IN"; }),
       "Invalid GKE Firewall Rule: Direction IN for firewallRule allow-https"},
      {"priority -1", rule([](GkeFirewallRule& r) { r.priority = -1; }),
       "GKE Firewall Rule: Priority -1 for firewallRule allow-https should be between 0 and 65535"},
      {"priority 65536", rule([](GkeFirewallRule& r) { r.priority = 65536; }),
       "GKE Firewall Rule: Priority 65536 for firewallRule allow-https should be between 0 and 65535"},
      {"priority 0", rule([](GkeFirewallRule& r) { r.priority = 0; }), ""},
      {"priority 65535", rule([](GkeFirewallRule& r) { r.priority = 65535; }), ""},
      {"ingress without sources", rule([](GkeFirewallRule& r) { r.sourceRanges.clear(); record::SetPresent(r, 9, false); }),
       "GKE Firewall Rule: Source Ranges is required for firewallRule allow-https"},
      {"ingress with empty sources given", rule([](GkeFirewallRule& r) { r.sourceRanges.clear(); record::SetPresent(r, 9); }), ""},
      {"ingress with empty destinations given", rule([](GkeFirewallRule& r) { record::SetPresent(r, 4); }),
       "GKE Firewall Rule: Destination Ranges is not required for firewallRule allow-https"},
      {"egress without destinations", rule([](GkeFirewallRule& r) { r.direction = "egress"; }),
       "GKE Firewall Rule: Destination Ranges is required for firewallRule allow-https"},
      {"egress with sources", rule([](GkeFirewallRule& r) { r.direction = "EGRESS"; r.destinationRanges = {"0.0.0.0/0"}; }),
       "GKE Firewall Rule: Source Ranges is not required for firewallRule allow-https"},
      {"egress", rule([](GkeFirewallRule& r) {
         // Changing the direction is not enough: destinations must be given, and the sources both
         // emptied and unmarked, or the rule is refused for having source ranges.
         r.direction = "EGRESS";
         r.destinationRanges = {"0.0.0.0/0"};
         r.sourceRanges.clear();
         record::SetPresent(r, 9, false);
       }), ""},
      {"bad source range", rule([](GkeFirewallRule& r) { r.sourceRanges.push_back("10.0.0.0/40"); }),
       "invalid CIDR address: 10.0.0.0/40\n"
       "GKE Firewall Rule: Source Ranges 10.0.0.0/40 for firewallRule allow-https should be a valid CIDR"},
      {"bad destination range", rule([](GkeFirewallRule& r) {
         // The rule is first made a proper egress rule, so that the direction checks pass and the
         // range itself is reached. "::1" is an address without a mask, and the parser's message
         // comes first, before the line feed.
         r.direction = "EGRESS";
         r.sourceRanges.clear();
         record::SetPresent(r, 9, false);
         r.destinationRanges = {"::1"};
       }), "invalid CIDR address: ::1\nGKE Firewall Rule: Destination Ranges ::1 for firewallRule allow-https should be a valid CIDR"},
      {"no rules", rule([](GkeFirewallRule& r) { r.rules.clear(); }),
       "GKE Firewall Rule: Rules is required for firewallRule allow-https"},
      {"no protocol", rule([](GkeFirewallRule& r) { r.rules.emplace_back(); }),
       "GKE Firewall Rule: Protocol is required for firewallRule allow-https"},
      {"TCP in capitals", rule([](GkeFirewallRule& r) { r.rules[0].protocol = "TCP"; }),
       "GKE Firewall Rule: Invalid Protocol TCP for firewallRule allow-https"},
      {"ports on icmp", rule([](GkeFirewallRule& r) { r.rules[0].protocol = "icmp"; }),
       "GKE Firewall Rule: Ports is only applicable for the UDP or TCP protocol. Invalid firewallRule allow-https"},
      {"ports on all", rule([](GkeFirewallRule& r) { r.rules[0].protocol = "all"; }),
       "GKE Firewall Rule: Ports is only applicable for the UDP or TCP protocol. Invalid firewallRule allow-https"},
      {"icmp without ports", rule([](GkeFirewallRule& r) { r.rules[0] = Rules{}; r.rules[0].protocol = "icmp"; }), ""},
      {"bad port", rule([](GkeFirewallRule& r) { r.rules[0].ports.push_back("100-99"); }),
       "GKE Firewall Rule: Invalid Port 100-99 for firewallRule allow-https"},
  });
}

// The range lists of a rule read from JSON: given empty, given null, missing.
TEST(GkeDocument, FirewallRangesFromJson) {
  // Completes a rule with the members under test. The argument starts with its own comma, so an
  // empty one simply leaves the members out. The rest is valid, with icmp and no ports, so the
  // ranges alone decide the result.
  auto check = [](std::string_view ranges) {
    auto rule = FromJson<GkeFirewallRule>(std::string(R"({"action":"ALLOW","rules":[{"protocol":"icmp"}],"direction":"INGRESS","name":"r")") +
                                          std::string(ranges) + "}");
    return ErrText(Validate(&rule));
  };
  EXPECT_EQ(check(R"(,"sourceRanges":[])"), "");
  // Null and missing give the same answer, unlike the empty list above, which counts as given.
  EXPECT_EQ(check(R"(,"sourceRanges":null)"), "GKE Firewall Rule: Source Ranges is required for firewallRule r");
  EXPECT_EQ(check(""), "GKE Firewall Rule: Source Ranges is required for firewallRule r");
  EXPECT_EQ(check(R"(,"sourceRanges":[],"destinationRanges":[])"),
            "GKE Firewall Rule: Destination Ranges is not required for firewallRule r");
  // A null entry of the rules list is an empty entry: it has no protocol.
  auto rule = FromJson<GkeFirewallRule>(R"({"action":"ALLOW","rules":[null],"direction":"INGRESS","name":"r","sourceRanges":[]})");
  EXPECT_EQ(ErrText(Validate(&rule)), "GKE Firewall Rule: Protocol is required for firewallRule r");
}

TEST(GkeDocument, SecurityAndFeatures) {
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeSecurity*>(nullptr))), "GKE Security data is required");
  // Checked on a record of its own, because the cluster settings apply the group rule themselves
  // and do not go through this overload.
  GkeSecurity sec;
  sec.enableGoogleGroupsforRBAC = true;
  EXPECT_EQ(ErrText(Validate(&sec)), "GKE GoogleGroupsforRBAC is enabled. Security Group is required.");
  sec.securityGroup = "gke-security-groups@example.com";
  EXPECT_EQ(ErrText(Validate(&sec)), "");
  EXPECT_EQ(ErrText(Validate(static_cast<const GkeFeature*>(nullptr))), "GKE Feature data is required");
  // As with the location, turns a change of the feature record into a change of the document.
  auto feature = [](auto change) {
    return Through([](GkeClusterConfig& d) -> GkeFeature& { return *Cfg(d).feature.mutable_get(); }, change);
  };
  // Logging and monitoring are both on in the valid document, so clearing or extending a list is
  // enough to reach its rule. "workloads" in lower case is refused for logging, so the names are
  // matched with their case.
  ExpectPlainCases({
      {"logging without components", feature([](GkeFeature& f) { f.cloudLoggingComponents.clear(); }),
       "CloudLogging is enabled. Components list is required."},
      {"bad logging component", feature([](GkeFeature& f) { f.cloudLoggingComponents.push_back("workloads"); }),
       "GKE Feature: workloads is not valid Cloud Logging Component"},
      {"monitoring without components", feature([](GkeFeature& f) { f.cloudMonitoringComponents.clear(); }),
       "CloudMonitoring is enabled. Components list is required."},
      {"WORKLOADS is no monitoring component", feature([](GkeFeature& f) { f.cloudMonitoringComponents.push_back("WORKLOADS"); }),
       "GKE Feature: WORKLOADS is not valid Cloud Monitoring Component"},
      {"switched-off lists are not read", feature([](GkeFeature& f) {
         // "x" would be refused in either list with its switch on, so passing shows that both
         // lists are skipped, not merely found acceptable.
         f.enableCloudLogging = f.enableCloudMonitoring = false;
         f.cloudLoggingComponents = f.cloudMonitoringComponents = {"x"};
       }), ""},
  });
}

// A null entry of the firewall-rule, authorised-network or node-pool lists is a missing
// record, reported by that entry's own first check, and written back as null.
TEST(GkeDocument, NullListEntriesAreMissingRecords) {
  // Text to look for in the valid JSON, its replacement with a null put at the head of the list,
  // and the message that must result.
  struct NullCase {
    std::string_view from, to, want;
  };
  const NullCase cases[] = {
      {R"("firewallRules":[)", R"("firewallRules":[null,)", "GKE Firewall Rule data is required"},
      {R"("enableControlPlaneAuthorizedNetworks":[)", R"("enableControlPlaneAuthorizedNetworks":[null,)",
       "GKE Control Plane Authorized Network data is required."},
      {R"("nodePools":[)", R"("nodePools":[null,)", "GKE Node Pool data is required"},
  };
  // The valid entries stay behind the null, so the error must come from the first entry and not
  // from an empty list.
  for (const auto& c : cases) {
    std::string json(testing::kValidJson);
    auto at = json.find(c.from);
    // Stops the test if the valid document no longer contains the list; replace would otherwise
    // throw on a position that does not exist.
    ASSERT_NE(at, std::string::npos) << c.from;
    json.replace(at, c.from.size(), c.to);
    auto doc = FromJson<GkeClusterConfig>(json);
    EXPECT_EQ(ErrText(Validate(&doc)), c.want) << c.to;
    // The null entry has to come back in its place, which an ordinary empty record in the list
    // would not do.
    EXPECT_EQ(JsonOf(doc), json) << c.to;
    // The same record read again from a list without the null entry keeps no mark of it.
    ASSERT_TRUE(doc.UnmarshalJSON(testing::kValidJson)) << c.to;
    // The record is reused on purpose: a null mark left over from the first read would make the
    // first entry of the new list look missing, and this check would report it.
    EXPECT_EQ(ErrText(Validate(&doc)), "") << c.to;
  }
}

// The binary form of every record is protoc's for the schema file.
TEST(GkeDocument, EveryRecordAgreesWithProtoc) {
  // The records are taken from the schema file's own table and not listed by hand, so there is no
  // list here to extend when a record is added.
  record::testutil::ExpectEveryRecordAgreesWithProtoc(record::testutil::FileRecords(*GkeClusterConfig::kTable.file()),
                                                      "types/infra/v2/gkecommon/gkecommon.proto");
}

}  // namespace
}  // namespace tkctl::types::infra::v2::gkecommon
