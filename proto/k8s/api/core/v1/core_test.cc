// Tolerations and affinity: their JSON form (Kubernetes keys, empty values left out) and their
// binary form, checked against the protocol-buffers compiler reading the schema file alone.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/oracle.h"
#include "proto/k8s/api/core/v1/generated.rec.h"

namespace tkctl::k8s::core::v1 {
namespace {

namespace tu = record::testutil;
using meta::v1::LabelSelector;
using meta::v1::LabelSelectorRequirement;

constexpr char kFile[] = "k8s/api/core/v1/generated.proto";

Toleration NoExecuteFor(int64_t seconds) {
  Toleration t;
  t.key = "node.kubernetes.io/unreachable";
  t.operator_ = "Exists";
  t.effect = "NoExecute";
  t.tolerationSeconds = seconds;
  return t;
}

Affinity SampleAffinity() {
  Affinity a;
  NodeSelectorRequirement zone;
  zone.key = "topology.kubernetes.io/zone";
  zone.operator_ = "In";
  zone.values = {"eastus-1", "eastus-2"};
  NodeSelectorRequirement host;
  host.key = "metadata.name";
  host.operator_ = "NotIn";
  host.values = {"node-7"};
  NodeSelectorTerm term;
  term.matchExpressions = {zone};
  term.matchFields = {host};
  NodeAffinity& node = a.nodeAffinity.emplace();
  node.requiredDuringSchedulingIgnoredDuringExecution.emplace().nodeSelectorTerms = {term};
  PreferredSchedulingTerm pref;
  pref.weight = 40;
  pref.preference = term;
  node.preferredDuringSchedulingIgnoredDuringExecution = {pref};

  LabelSelectorRequirement tier;
  tier.key = "tier";
  tier.operator_ = "Exists";
  PodAffinityTerm beside;
  LabelSelector& sel = beside.labelSelector.emplace();
  sel.matchLabels = {{"app", "web"}, {"a", "b"}};
  sel.matchExpressions = {tier};
  beside.namespaces = {"default", "edge"};
  beside.topologyKey = "kubernetes.io/hostname";
  beside.namespaceSelector.emplace().matchLabels = {{"team", "ops"}};
  beside.matchLabelKeys = {"pod-template-hash"};
  beside.mismatchLabelKeys = {"tenant"};
  WeightedPodAffinityTerm weighted;
  weighted.weight = 100;
  weighted.podAffinityTerm = beside;
  a.podAffinity.emplace().requiredDuringSchedulingIgnoredDuringExecution = {beside};
  a.podAffinity.emplace().preferredDuringSchedulingIgnoredDuringExecution = {weighted};
  a.podAntiAffinity.emplace().preferredDuringSchedulingIgnoredDuringExecution = {weighted};
  return a;
}

TEST(Toleration, JsonKeysInOrderAndEmptyLeftOut) {
  Toleration t;
  t.key = "dedicated";
  t.operator_ = "Equal";
  t.value = "infra";
  t.effect = "NoSchedule";
  auto json = t.MarshalJSON();
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, R"({"key":"dedicated","operator":"Equal","value":"infra","effect":"NoSchedule"})");
  EXPECT_EQ(*Toleration{}.MarshalJSON(), "{}");
}

TEST(Toleration, SecondsHavePresence) {
  // 0 means "evict at once" and is written; an unset value is left out.
  EXPECT_EQ(*NoExecuteFor(0).MarshalJSON(),
            R"({"key":"node.kubernetes.io/unreachable","operator":"Exists","effect":"NoExecute","tolerationSeconds":0})");
  Toleration read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"operator":"Exists","tolerationSeconds":300})").has_value());
  ASSERT_TRUE(read.tolerationSeconds.has_value());
  EXPECT_EQ(*read.tolerationSeconds, 300);
  EXPECT_EQ(read.GetOperator(), "Exists");
  Toleration none;
  ASSERT_TRUE(none.UnmarshalJSON(R"({"operator":"Exists"})").has_value());
  EXPECT_FALSE(none.tolerationSeconds.has_value());
}

TEST(Toleration, KeysMatchWithoutRegardToCaseAndUnknownKeysAreIgnored) {
  Toleration t;
  ASSERT_TRUE(t.UnmarshalJSON(R"({"KEY":"a","Effect":"NoSchedule","colour":"blue"})").has_value());
  EXPECT_EQ(t.key, "a");
  EXPECT_EQ(t.effect, "NoSchedule");
}

TEST(Affinity, JsonRoundTrip) {
  const std::string want =
      R"({"nodeAffinity":{"requiredDuringSchedulingIgnoredDuringExecution":{"nodeSelectorTerms":[)"
      R"({"matchExpressions":[{"key":"topology.kubernetes.io/zone","operator":"In","values":["eastus-1","eastus-2"]}],)"
      R"("matchFields":[{"key":"metadata.name","operator":"NotIn","values":["node-7"]}]}]},)"
      R"("preferredDuringSchedulingIgnoredDuringExecution":[{"weight":40,"preference":)"
      R"({"matchExpressions":[{"key":"topology.kubernetes.io/zone","operator":"In","values":["eastus-1","eastus-2"]}],)"
      R"("matchFields":[{"key":"metadata.name","operator":"NotIn","values":["node-7"]}]}}]},)"
      R"("podAffinity":{"requiredDuringSchedulingIgnoredDuringExecution":[{"labelSelector":)"
      R"({"matchLabels":{"a":"b","app":"web"},"matchExpressions":[{"key":"tier","operator":"Exists"}]},)"
      R"("namespaces":["default","edge"],"topologyKey":"kubernetes.io/hostname",)"
      R"("namespaceSelector":{"matchLabels":{"team":"ops"}},"matchLabelKeys":["pod-template-hash"],)"
      R"("mismatchLabelKeys":["tenant"]}],"preferredDuringSchedulingIgnoredDuringExecution":[{"weight":100,)"
      R"("podAffinityTerm":{"labelSelector":{"matchLabels":{"a":"b","app":"web"},)"
      R"("matchExpressions":[{"key":"tier","operator":"Exists"}]},"namespaces":["default","edge"],)"
      R"("topologyKey":"kubernetes.io/hostname","namespaceSelector":{"matchLabels":{"team":"ops"}},)"
      R"("matchLabelKeys":["pod-template-hash"],"mismatchLabelKeys":["tenant"]}}]},)"
      R"("podAntiAffinity":{"preferredDuringSchedulingIgnoredDuringExecution":[{"weight":100,)"
      R"("podAffinityTerm":{"labelSelector":{"matchLabels":{"a":"b","app":"web"},)"
      R"("matchExpressions":[{"key":"tier","operator":"Exists"}]},"namespaces":["default","edge"],)"
      R"("topologyKey":"kubernetes.io/hostname","namespaceSelector":{"matchLabels":{"team":"ops"}},)"
      R"("matchLabelKeys":["pod-template-hash"],"mismatchLabelKeys":["tenant"]}}]}})";
  auto json = SampleAffinity().MarshalJSON();
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, want);
  Affinity back;
  ASSERT_TRUE(back.UnmarshalJSON(want).has_value());
  EXPECT_TRUE(back == SampleAffinity());
}

TEST(Affinity, KeysKubernetesAlwaysWritesAreWrittenWhenEmpty) {
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"node selector", *NodeSelector{}.MarshalJSON(), R"({"nodeSelectorTerms":null})"},
      {"node requirement", *NodeSelectorRequirement{}.MarshalJSON(), R"({"key":"","operator":""})"},
      {"label requirement", *LabelSelectorRequirement{}.MarshalJSON(), R"({"key":"","operator":""})"},
      {"preferred term", *PreferredSchedulingTerm{}.MarshalJSON(), R"({"weight":0,"preference":{}})"},
      {"weighted pod term", *WeightedPodAffinityTerm{}.MarshalJSON(),
       R"({"weight":0,"podAffinityTerm":{"topologyKey":""}})"},
      {"node affinity", *NodeAffinity{}.MarshalJSON(), "{}"},
      {"pod affinity", *PodAffinity{}.MarshalJSON(), "{}"},
      {"label selector", *LabelSelector{}.MarshalJSON(), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// An empty list of terms is not the absent list: [] is written back as [], not as null.
TEST(Affinity, AnEmptyListOfTermsStaysAnEmptyList) {
  NodeSelector read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"nodeSelectorTerms":[]})").has_value());
  EXPECT_EQ(*read.MarshalJSON(), R"({"nodeSelectorTerms":[]})");
}

TEST(Affinity, GettersOfAbsentRecordsYieldEmptyValues) {
  Affinity a;
  EXPECT_TRUE(a.GetNodeAffinity()->GetRequiredDuringSchedulingIgnoredDuringExecution()->GetNodeSelectorTerms().empty());
  EXPECT_EQ(a.GetPodAffinity()->GetRequiredDuringSchedulingIgnoredDuringExecution().size(), 0u);
  EXPECT_EQ(*a.MarshalJSON(), "{}");
}

TEST(Binary, AgreesWithProtoc) {
  tu::ExpectProtocAgreement(kFile, NoExecuteFor(0));
  tu::ExpectProtocAgreement(kFile, NoExecuteFor(-5));
  Toleration plain;
  plain.key = "k";
  plain.value = "v";
  tu::ExpectProtocAgreement(kFile, plain);
  tu::ExpectProtocAgreement(kFile, SampleAffinity());
  tu::ExpectProtocAgreement(kFile, *SampleAffinity().podAffinity->preferredDuringSchedulingIgnoredDuringExecution.data());
}

// Node conditions hold their times by value (an unset one is an empty record); the node's
// system information may hold a swap status, whose capacity has presence.
TEST(Binary, NodeRecordsAgreeWithProtoc) {
  NodeCondition ready;
  ready.type = "Ready";
  ready.status = "True";
  ready.lastHeartbeatTime = record::Time::Unix(1714550400);
  ready.reason = "KubeletReady";
  tu::ExpectProtocAgreement(kFile, ready);
  tu::ExpectProtocAgreement(kFile, NodeCondition{});
  NodeSystemInfo info;
  info.machineID = "ec2a3f";
  info.osImage = "Debian GNU/Linux 12";
  info.kubeletVersion = "v1.29.1";
  info.architecture = "amd64";
  info.swap.emplace().capacity = 0;
  tu::ExpectProtocAgreement(kFile, info);
  SELinuxOptions labels;
  labels.type = "container_t";
  labels.level = "s0:c1,c2";
  tu::ExpectProtocAgreement(kFile, labels);
}

TEST(Binary, InlineTermsAreAlwaysEncoded) {
  // weight 0 is written, as every plain scalar of these records; so is the term held inline,
  // as an empty record.
  auto bytes = PreferredSchedulingTerm{}.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(tu::Hex(*bytes), "08 00 12 00");
  tu::ExpectProtocAgreement(kFile, PreferredSchedulingTerm{});
  tu::ExpectProtocAgreement(kFile, WeightedPodAffinityTerm{});
}

TEST(Binary, KnownBytes) {
  // key "a" (field 1), the empty operator, value and effect (fields 2 to 4, written even when
  // empty), tolerationSeconds 0 (field 5, written because it is set).
  Toleration t;
  t.key = "a";
  t.tolerationSeconds = 0;
  auto bytes = t.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(tu::Hex(*bytes), tu::Hex(tu::Unhex("0a 01 61 12 00 1a 00 22 00 28 00")));
}

TEST(Registry, FullNames) {
  EXPECT_EQ(Toleration::XXX_MessageName(), "k8s.io.api.core.v1.Toleration");
  EXPECT_EQ(WeightedPodAffinityTerm::XXX_MessageName(), "k8s.io.api.core.v1.WeightedPodAffinityTerm");
  EXPECT_EQ(LabelSelector::XXX_MessageName(), "k8s.io.apimachinery.pkg.apis.meta.v1.LabelSelector");
}

}  // namespace
}  // namespace tkctl::k8s::core::v1
