// The JSON recast and its merge reader: keys by JSON name, then without regard to letter case;
// merging; wrong-typed values skipped and reported; what a null source, a null target and text
// that is not JSON do; lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/types/hub/infrapb/cluster_aks_spec.rec.h"
#include "proto/types/hub/infrapb/cluster_pelvo_spec.rec.h"
#include "proto/types/infra/v1/cluster_aks_spec.rec.h"
#include "proto/types/infra/v1/cluster_pelvo_spec.rec.h"

namespace tkctl::hub::storage {
namespace {

namespace hubpb = ::tkctl::types::hub::infrapb;
namespace v1 = ::tkctl::types::infra::v1;

// Turns success into a text as well, so a call that unexpectedly succeeds shows up as "<ok>" in a
// failed comparison.
std::string ErrorOf(const utils::Result<void>& r) { return r ? std::string("<ok>") : r.error().Text(); }

// Fills scalars, a list of strings, lists of records and optional records two levels deep, so one
// round trip exercises each of these shapes. The NAT gateway's effectiveOutboundIPs stays empty on
// purpose: the first test checks that it arrives empty.
hubpb::Networkprofile HubNetwork() {
  hubpb::Networkprofile n;
  n.dnsServiceIP = "10.0.0.10";
  n.ipFamilies = {"IPv4", "IPv6"};
  n.networkPlugin = "azure";
  auto& lb = n.loadBalancerProfile.emplace();
  lb.allocatedOutboundPorts = 8;
  lb.effectiveOutboundIPs = {{"ip1"}, {"ip2"}};
  lb.managedOutboundIPs.emplace().countIPv6 = 2;
  lb.outboundIPs.emplace().publicIPs = {{"p1"}};
  n.natGatewayProfile.emplace().managedOutboundIPProfile.emplace().count = 3;
  return n;
}

TEST(Recast, CopiesWholeRecordsAcrossFamiliesAndBack) {
  const hubpb::Networkprofile in = HubNetwork();
  v1::Networkprofile stored;
  ASSERT_TRUE(Recast(&in, &stored)) << "hub to stored";
  EXPECT_EQ(stored.dnsServiceIP, "10.0.0.10");
  ASSERT_TRUE(stored.loadBalancerProfile);
  ASSERT_EQ(stored.loadBalancerProfile->effectiveOutboundIPs.size(), 2u);
  EXPECT_EQ(stored.loadBalancerProfile->effectiveOutboundIPs[1].id, "ip2");
  EXPECT_EQ(stored.natGatewayProfile->managedOutboundIPProfile->count, 3u);
  EXPECT_FALSE(stored.natGatewayProfile->effectiveOutboundIPs.size());
  hubpb::Networkprofile back;
  ASSERT_TRUE(Recast(&stored, &back));
  EXPECT_EQ(back, in);
  // Compared with a freshly built record, since comparing with the copy that came back could not
  // show a change made to the source.
  EXPECT_EQ(in, HubNetwork()) << "the source is left as it was";
}

TEST(Recast, KeysDifferingOnlyInLetterCaseMatch) {
  // The stored upgrade names its strategy "Strategy", the hub "strategy".
  hubpb::KubernetesUpgrade hub;
  hub.strategy = "sequential";
  hub.params.emplace().workerConcurrency = "50%";
  v1::KubernetesUpgrade stored;
  ASSERT_TRUE(Recast(&hub, &stored));
  EXPECT_EQ(stored.Strategy, "sequential");
  EXPECT_EQ(stored.params->workerConcurrency, "50%");
  hubpb::KubernetesUpgrade back;
  ASSERT_TRUE(Recast(&stored, &back));
  EXPECT_EQ(back, hub);

  // One key is all upper case and the other all lower case, so neither equals its field's JSON
  // name and both depend on case folding.
  v1::Networkprofile n;
  ASSERT_TRUE(ReadJsonMerge(v1::Networkprofile::kTable, &n, R"({"DNSSERVICEIP":"a","networkplugin":"kubenet"})"));
  EXPECT_EQ(n.dnsServiceIP, "a");
  EXPECT_EQ(n.networkPlugin, "kubenet");
  // Keys that differ in more than case, and keys the record lacks, are ignored.
  ASSERT_TRUE(ReadJsonMerge(v1::Networkprofile::kTable, &n, R"({"dns_service_ip":"b","nope":{"x":1}})"));
  EXPECT_EQ(n.dnsServiceIP, "a");
}

TEST(Recast, KeysDifferingBeyondCaseDoNotMatch) {
  // The stored autoscaler profile keys its fields "balance-similar-node-groups" and so on:
  // none of the hub's camel-case keys reaches them, folded or not; "expander" matches exactly.
  hubpb::Autoscalerprofile hub;
  hub.balanceSimilarNodeGroups = "true";
  hub.expander = "random";
  v1::Autoscalerprofile stored;
  ASSERT_TRUE(Recast(&hub, &stored));
  EXPECT_EQ(stored.expander, "random");
  EXPECT_EQ(stored.balanceSimilarNodeGroups, "");
  // "Expander" and "expander" both reach the same field. The exact spelling comes last in the text
  // and its value, "least-waste", is the one that stays. The upper-case key differs from the
  // stored hyphenated name only in case, so it matches where the hub's camel-case key did not.
  ASSERT_TRUE(ReadJsonMerge(v1::Autoscalerprofile::kTable, &stored, R"({"BALANCE-SIMILAR-NODE-GROUPS":"false","Expander":"priority","expander":"least-waste"})"));
  EXPECT_EQ(stored.balanceSimilarNodeGroups, "false");
  EXPECT_EQ(stored.expander, "least-waste") << "later keys of one field replace earlier ones";
}

TEST(Recast, ReadingMerges) {
  // The pool is filled beforehand so that a reader which reset the record, or replaced the nested
  // properties instead of merging into them, would lose values checked below.
  v1::Nodepool pool;
  pool.name = "np1";
  pool.type = "t";
  pool.properties.emplace().count = 3;
  pool.properties.get()->nodeLabels = {{"a", "1"}};
  // Null appears at both levels, for name and for the nested nodeLabels, and must leave the
  // earlier value in place each time.
  ASSERT_TRUE(ReadJsonMerge(v1::Nodepool::kTable, &pool,
                            R"({"name":null,"location":"eastus","properties":{"maxPods":30,"nodeLabels":null}})"));
  EXPECT_EQ(pool.name, "np1") << "null leaves the field";
  EXPECT_EQ(pool.type, "t") << "a key the text lacks leaves the field";
  EXPECT_EQ(pool.location, "eastus");
  EXPECT_EQ(pool.properties->count, 3) << "nested records merge too";
  EXPECT_EQ(pool.properties->maxPods, 30);
  EXPECT_EQ(pool.properties->nodeLabels.at("a"), "1");
  // An absent source is null: the target stays as it was.
  const v1::Nodepool before = pool;
  // The cast is needed because a bare nullptr would not tell the Recast template which source
  // record type is meant.
  EXPECT_TRUE(Recast(static_cast<const hubpb::Nodepool*>(nullptr), &pool));
  EXPECT_EQ(pool, before);
}

TEST(Recast, WrongTypedValuesAreSkippedAndTheFirstReported) {
  // Each text puts a wrong-typed value before good ones, so reading must go on past the error. The
  // last has two bad values, podMaxPids and count, and only the first in the text is reported. The
  // error names the record that directly holds the field, hence Kubeletconfig there and not
  // NodePoolProperties.
  struct Case {
    const char* name;
    const char* json;
    const char* error;
  } cases[] = {
      {"scalar", R"({"count":"three","maxPods":30,"mode":"User"})",
       "json: cannot unmarshal string into Go struct field NodePoolProperties.count of type int32"},
      {"record", R"({"creationData":"x","maxPods":30,"mode":"User"})",
       "json: cannot unmarshal string into Go struct field NodePoolProperties.creationData of type CreationData"},
      {"list", R"({"availabilityZones":"1","maxPods":30,"mode":"User"})",
       "json: cannot unmarshal string into Go struct field NodePoolProperties.availabilityZones of type string"},
      {"nested, two of them", R"({"kubeletConfig":{"podMaxPids":"many","cpuManagerPolicy":"static"},"maxPods":30,"count":true,"mode":"User"})",
       "json: cannot unmarshal string into Go struct field Kubeletconfig.podMaxPids of type int32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v1::NodePoolProperties p;
    // A non-zero start makes a skipped count visible: had "three" or true been stored as zero, the
    // check for 2 below would fail.
    p.count = 2;
    EXPECT_EQ(ErrorOf(ReadJsonMerge(v1::NodePoolProperties::kTable, &p, c.json)), c.error);
    EXPECT_EQ(p.maxPods, 30) << "the rest is read";
    EXPECT_EQ(p.mode, "User");
    EXPECT_EQ(p.count, 2) << "a skipped value leaves its field";
  }
  // The error arises inside a nested record here, and the sibling after it in that same record
  // must still be read.
  v1::NodePoolProperties p;
  ASSERT_FALSE(ReadJsonMerge(v1::NodePoolProperties::kTable, &p, R"({"kubeletConfig":{"podMaxPids":"many","cpuManagerPolicy":"static"}})"));
  EXPECT_EQ(p.kubeletConfig->cpuManagerPolicy, "static");
}

TEST(Recast, RefusesNullTargetsAndTextThatIsNotJson) {
  hubpb::Nodepool src;
  src.name = "np1";
  // A null source is accepted as nothing to do, but a null target is an error even when the source
  // is valid.
  EXPECT_EQ(ErrorOf(Recast(&src, static_cast<v1::Nodepool*>(nullptr))), "json: Unmarshal(nil *v1.Nodepool)");
  std::vector<hubpb::Privatelinkresources> list(1);
  EXPECT_EQ(ErrorOf(Recast(&list, static_cast<std::vector<v1::Privatelinkresources>*>(nullptr))),
            "json: Unmarshal(nil *[]v1.Privatelinkresources)");
  v1::Nodepool pool;
  pool.name = "kept";
  // The texts break off after a comma, carry a second value after a complete object, and hold a
  // bare word. In the first two a good name "x" comes before the fault, so a reader that stored
  // fields as it went would have overwritten "kept".
  for (const char* bad : {R"({"name":"x",)", R"({"name":"x"} 1)", R"({"name":x})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ReadJsonMerge(v1::Nodepool::kTable, &pool, bad));
    EXPECT_EQ(pool.name, "kept") << "nothing is read from text that is not JSON";
  }
  // This text is valid JSON but has the wrong type at the top level, so the message speaks of a Go
  // value and names no field.
  EXPECT_EQ(ErrorOf(ReadJsonMerge(v1::Nodepool::kTable, &pool, "[1]")),
            "json: cannot unmarshal array into Go value of type Nodepool");
}

TEST(Recast, ListsReplaceTheTargetsElements) {
  std::vector<hubpb::Privatelinkresources> in(2);
  in[0].groupId = "management";
  in[0].requiredMembers = {"m1", "m2"};
  in[1].name = "second";
  // Three elements in the target against two in the source tell replacing apart from the
  // alternatives: appending would give five, and overwriting in place would leave three.
  std::vector<v1::Privatelinkresources> stored(3);
  ASSERT_TRUE(Recast(&in, &stored));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].requiredMembers, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(stored[1].name, "second");
  std::vector<hubpb::Privatelinkresources> back;
  ASSERT_TRUE(Recast(&stored, &back));
  EXPECT_EQ(back, in);
  EXPECT_TRUE(Recast(static_cast<const std::vector<hubpb::Privatelinkresources>*>(nullptr), &back));
  EXPECT_EQ(back, in) << "an absent list leaves the target";
  // The list reader takes the element's table together with the list operations, and its error
  // names the list type, not the element type.
  EXPECT_EQ(ErrorOf(ReadJsonMergeList(v1::Privatelinkresources::kTable, record::ListOpsFor<v1::Privatelinkresources>::kOps,
                                      &stored, R"({"name":"x"})")),
            "json: cannot unmarshal object into Go value of type []Privatelinkresources");
}

}  // namespace
}  // namespace tkctl::hub::storage
