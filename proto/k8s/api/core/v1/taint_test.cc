// Node taints: `key` and `effect` always written, the value and the time left out when empty,
// the time in whole seconds, and the binary form against the protocol-buffers compiler.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/k8s/api/core/v1/generated.rec.h"

namespace tkctl::k8s::core::v1 {
namespace {

namespace tu = record::testutil;

std::string JsonOf(const Taint& t) {
  auto text = t.MarshalJSON();
  EXPECT_TRUE(text.has_value()) << text.error().Text();
  return text ? *text : "";
}

TEST(Taint, KeyAndEffectAreAlwaysWritten) {
  EXPECT_EQ(JsonOf(Taint{}), R"({"key":"","effect":""})");
  Taint t;
  t.key = "dedicated";
  t.effect = "NoSchedule";
  EXPECT_EQ(JsonOf(t), R"({"key":"dedicated","effect":"NoSchedule"})");
  t.value = "gpu";
  EXPECT_EQ(JsonOf(t), R"({"key":"dedicated","value":"gpu","effect":"NoSchedule"})");
}

TEST(Taint, TimeAddedInWholeSeconds) {
  Taint t;
  ASSERT_TRUE(t.UnmarshalJSON(R"({"key":"k","effect":"NoExecute","timeAdded":"2024-05-01T08:00:00.5Z"})")
                  .has_value());
  ASSERT_TRUE(t.timeAdded.has_value());
  EXPECT_EQ(JsonOf(t), R"({"key":"k","effect":"NoExecute","timeAdded":"2024-05-01T08:00:00Z"})");
  Taint back;
  ASSERT_TRUE(back.UnmarshalJSON(JsonOf(t)).has_value());
  EXPECT_EQ(back.timeAdded->seconds, t.timeAdded->seconds);
}

TEST(Taint, BinaryFormAgreesWithProtoc) {
  Taint t;
  t.key = "k";
  t.value = "v";
  t.effect = "NoExecute";
  ASSERT_TRUE(t.UnmarshalJSON(R"({"timeAdded":"2024-05-01T08:00:00Z"})").has_value());
  auto ours = t.Marshal();
  ASSERT_TRUE(ours.has_value()) << ours.error().Text();
  std::string err;
  std::string text = tu::ProtocDecode("k8s/api/core/v1/generated.proto", "k8s.io.api.core.v1.Taint", *ours, &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_EQ(text,
            "key: \"k\"\nvalue: \"v\"\neffect: \"NoExecute\"\ntimeAdded {\n  seconds: 1714550400\n}\n");
}

}  // namespace
}  // namespace tkctl::k8s::core::v1
