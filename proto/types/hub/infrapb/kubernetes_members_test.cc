// Kubernetes records held in lists of the cluster records (tolerations of the system components'
// placement, node taints): each element is the Kubernetes record's own binary form, which writes
// its texts even when empty and a toleration's seconds whenever present, 0 included; the JSON
// form still leaves empty values out.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_pelvo_spec.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

namespace tu = record::testutil;
using k8s::core::v1::Taint;
using k8s::core::v1::Toleration;

constexpr char kCluster[] = "types/hub/infrapb/cluster.proto";

template <class Record>
void ExpectBytes(const Record& rec, const char* hex, const char* json) {
  auto ours = rec.Marshal();
  ASSERT_TRUE(ours.has_value()) << ours.error().Text();
  EXPECT_EQ(tu::Hex(*ours), tu::Hex(tu::Unhex(hex)));
  // protoc reads them element by element and writes the very same bytes back.
  std::string err;
  std::string name(Record::kTable.full_name());
  std::string text = tu::ProtocDecode(kCluster, name, *ours, &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_EQ(tu::Hex(tu::ProtocEncode(kCluster, name, text, &err)), tu::Hex(*ours)) << text;
  ASSERT_TRUE(err.empty()) << err;
  Record back;
  ASSERT_TRUE(back.Unmarshal(*ours).has_value());
  EXPECT_TRUE(back == rec);
  EXPECT_EQ(*rec.MarshalJSON(), json);
}

TEST(KubernetesMembers, PlacementWithOneAllEmptyToleration) {
  SystemComponentsPlacement p;
  p.tolerations.emplace_back();
  ExpectBytes(p, "0a 08 0a 00 12 00 1a 00 22 00", R"({"tolerations":[{}]})");
}

TEST(KubernetesMembers, PlacementWithTolerationSecondsZero) {
  SystemComponentsPlacement p;
  p.tolerations.emplace_back().tolerationSeconds = 0;
  ExpectBytes(p, "0a 0a 0a 00 12 00 1a 00 22 00 28 00", R"({"tolerations":[{"tolerationSeconds":0}]})");
}

TEST(KubernetesMembers, EachTolerationIsSizedOnItsOwn) {
  SystemComponentsPlacement p;
  Toleration& first = p.tolerations.emplace_back();
  first.key = "gpu";
  first.operator_ = "Exists";
  p.tolerations.emplace_back();
  p.daemonSetOverride.emplace().tolerations.emplace_back().tolerationSeconds = 30;
  ExpectBytes(p,
              "0a 11 0a 03 67 70 75 12 06 45 78 69 73 74 73 1a 00 22 00"
              " 0a 08 0a 00 12 00 1a 00 22 00"
              " 1a 0c 12 0a 0a 00 12 00 1a 00 22 00 28 1e",
              R"({"tolerations":[{"key":"gpu","operator":"Exists"},{}],)"
              R"("daemonSetOverride":{"tolerations":[{"tolerationSeconds":30}]}})");
}

TEST(KubernetesMembers, NodeWithAnEmptyTaint) {
  PelvoNode node;
  node.taints.emplace_back();
  auto ours = node.Marshal();
  ASSERT_TRUE(ours.has_value()) << ours.error().Text();
  EXPECT_EQ(tu::Hex(*ours), "42 06 0a 00 12 00 1a 00");
  PelvoNode back;
  ASSERT_TRUE(back.Unmarshal(*ours).has_value());
  EXPECT_TRUE(back == node);
  EXPECT_EQ(*node.MarshalJSON(), R"({"taints":[{"key":"","effect":""}]})");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
