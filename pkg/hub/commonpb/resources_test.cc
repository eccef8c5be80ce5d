/*
 * Checks how version times, ratios, quantities and version lists look in JSON and which inputs
 * their readers refuse.
 */
#include "pkg/hub/commonpb/resources.h"

#include <gtest/gtest.h>

namespace tkctl::hub::commonpb {
namespace {

TEST(VersionMeta, CreatedAtForms) {
  VersionMeta v;
  v.name = "v1";
  EXPECT_EQ(jsondoc::Dump(ToJson(v)), R"({"name":"v1"})");
  // The three states of the time differ in JSON: unset leaves no member, the first second of the
  // year 1 gives null, and the Unix epoch gives a date text.
  v.created_at = Timestamp{kMinSeconds, 0};
  EXPECT_EQ(jsondoc::Dump(ToJson(v)), R"({"name":"v1","created_at":null})");
  v.created_at = Timestamp{0, 0};
  EXPECT_EQ(jsondoc::Dump(ToJson(v)), R"({"name":"v1","created_at":"1970-01-01T00:00:00Z"})");

  VersionMeta r;
  ASSERT_TRUE(FromJson(*jsondoc::Parse(R"({"name":"v2","createdAt":"2024-01-02T03:04:05Z"})"), r));
  EXPECT_EQ(r.name, "v2");
  EXPECT_FALSE(r.created_at);  // createdAt differs by more than case: unknown member
  // Case alone does not matter, so CREATED_AT fills the field that createdAt above left unset.
  ASSERT_TRUE(FromJson(*jsondoc::Parse(R"({"CREATED_AT":"2024-01-02T03:04:05Z"})"), r));
  ASSERT_TRUE(r.created_at);
  EXPECT_FALSE(FromJson(*jsondoc::Parse(R"({"created_at":5})"), r));
}

TEST(Resources, RatiosAndQuantities) {
  ResourceRatio ratio{0.5f, 0};
  EXPECT_EQ(jsondoc::Dump(ToJson(ratio)), R"({"memory":0.5})");
  ResourceRatio r;
  ASSERT_TRUE(FromJson(*jsondoc::Parse(R"({"cpu":0.25})"), r));
  EXPECT_EQ(r.cpu, 0.25f);
  // A ratio must be a JSON number; the same digits in quotes are refused.
  EXPECT_FALSE(FromJson(*jsondoc::Parse(R"({"cpu":"0.25"})"), r));

  ResourceRequirements req;
  req.limits = ResourceQuantity{"512", "1"};
  EXPECT_EQ(jsondoc::Dump(ToJson(req)), R"({"limits":{"memory":"512","cpu":"1"}})");
  ResourceQuantity q;
  // The same input fails by default and passes with scalars_to_text, which turns the number 2 into
  // the text "2".
  EXPECT_FALSE(FromJson(*jsondoc::Parse(R"({"cpu":2})"), q));
  ASSERT_TRUE(FromJson(*jsondoc::Parse(R"({"cpu":2})"), q, ReadOptions{.scalars_to_text = true}));
  EXPECT_EQ(q.cpu, "2");

  VersionList l;
  ASSERT_TRUE(FromJson(*jsondoc::Parse(R"({"metadata":{"count":1},"items":[{"name":"a"}]})"), l));
  EXPECT_EQ(l.items.at(0).name, "a");
  EXPECT_EQ(jsondoc::Dump(ToJson(l)), R"({"metadata":{"count":1},"items":[{"name":"a"}]})");
}

}  // namespace
}  // namespace tkctl::hub::commonpb
