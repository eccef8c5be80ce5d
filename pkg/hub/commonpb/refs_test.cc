/*
 * Checks the general JSON form of the small records by dumped text, by reading and by round trips.
 */
#include "pkg/hub/commonpb/refs.h"

#include <gtest/gtest.h>

namespace tkctl::hub::commonpb {
namespace {

TEST(SharingSpec, ProjectsWithoutIds) {
  SharingSpec s;
  s.enabled = true;
  // The id is set on purpose, to show that writing drops it; the read below ignores the id in the
  // JSON too.
  s.projects = {ProjectMeta{"*", "id-all"}};
  EXPECT_EQ(jsondoc::Dump(ToJson(s)), R"({"enabled":true,"projects":[{"name":"*"}]})");
  SharingSpec r;
  // "Enabled" matches despite its capital, and the null item counts as a second, default project.
  ASSERT_TRUE(FromJson(*jsondoc::Parse(R"({"Enabled":true,"projects":[{"name":"p","id":"x"},null]})"), r));
  ASSERT_EQ(r.projects.size(), 2u);
  EXPECT_EQ(r.projects[0].id, "");
  EXPECT_FALSE(FromJson(*jsondoc::Parse(R"({"enabled":"true"})"), r));
}

TEST(SmallRecords, RoundTrips) {
  PlacementSpec p;
  p.labels = {PlacementLabel{"k", "v"}};
  p.environment = Environment{"dev"};
  PlacementSpec back;
  ASSERT_TRUE(FromJson(ToJson(p), back));
  EXPECT_EQ(back, p);
  EXPECT_EQ(jsondoc::Dump(ToJson(DriftSpec{true, "Deny"})), R"({"enabled":true,"action":"Deny"})");
  // The empty versionState is left out of the JSON and must come back empty.
  ResourceNameAndVersionRef ref{"a", "v1", "", true};
  ResourceNameAndVersionRef rb;
  ASSERT_TRUE(FromJson(ToJson(ref), rb));
  EXPECT_EQ(rb, ref);
  Config c{"\x01\x02"};
  EXPECT_EQ(jsondoc::Dump(ToJson(c)), R"({"raw":"AQI="})");
}

}  // namespace
}  // namespace tkctl::hub::commonpb
