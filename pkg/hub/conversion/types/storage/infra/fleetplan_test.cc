// FleetPlan: the whole hub object as JSON text in config (and back, merged into the hub), the
// job status text, what the new stored record drops, and the read and write failures, which are
// returned (the platform's convertor logged them and reported success).
#include <gtest/gtest.h>

#include <vector>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "proto/types/fleetplan/fleetplan.rec.h"
#include "utils/json/json.h"

namespace tkctl::hub::storage::infra {
namespace fleetplan_test {

using Rec = infrapb::FleetPlan;

struct Fixture : ConvertorFixture<StorageFleetPlan, Rec> {
  std::vector<std::string> lines;
  common::liblog::Logger logger{common::liblog::Config{common::liblog::Level::kDebug},
                                [this](std::string_view l) { lines.emplace_back(l); }, [] { return record::Time::Unix(0); }};
  Fixture() { EXPECT_TRUE(UseLogger(*conv, logger)); }
};

constexpr const char* kSpec = R"({
  "fleet": {"kind": "clusters", "labels": {"env": "prod"}, "projects": [{"name": "p1"}]},
  "operationWorkflow": {"operations": [{
    "name": "upgrade",
    "prehooks": [{"name": "notify", "timeoutSeconds": 30,
                  "httpConfig": {"endpoint": "https://hooks.example/x", "method": "POST",
                                 "headers": {"Authorization": "Bearer s3cret"}, "body": "{}"}}],
    "action": {"type": "controlPlaneUpgrade", "name": "cp", "controlPlaneUpgradeConfig": {"version": "v1.29"}}}]},
  "agents": [{"name": "agent-1"}]
})";

Rec GoodHub() {
  Rec h;
  h.kind = "FleetPlan";
  h.apiVersion = "infra.plexora/v3";
  auto& md = h.metadata.emplace();
  md.name = "fp1";
  md.description = "monthly upgrade";
  md.labels = {{"team", "a"}};
  md.annotations = {{"k", "v"}};
  md.project = "p1";
  md.projectID = ProjectIDText(12);
  auto r = record::UnmarshalJSON(infrapb::FleetPlanSpec::kTable, &h.spec.emplace(), kSpec);
  EXPECT_TRUE(r) << r.error().Text();
  return h;
}

TEST(FleetPlan, HubObjectAsConfigTextAndBack) {
  Fixture fx;
  const Rec in = GoodHub();
  // What a stored record held before is dropped: the new one holds only what the hub gives.
  fx.object.fleet_id = ProjectIDText(5);
  fx.object.metadata.createdAt = record::Time::Unix(100, 0);
  fx.object.metadata.displayName = "old";
  fx.object.status = R"({"jobStatus":{"name":"old"}})";
  Rec got = RoundTrip(fx, in, [&] {
    const auto& s = fx.object;
    EXPECT_TRUE(s.fleet_id.empty());
    EXPECT_TRUE(s.metadata.createdAt.IsZero());
    EXPECT_TRUE(s.metadata.displayName.empty());
    EXPECT_TRUE(s.status.empty());
    EXPECT_EQ(s.metadata.name, "fp1");
    EXPECT_EQ(s.metadata.labels, in.metadata->labels);
    EXPECT_EQ(s.metadata.annotations,
              (std::map<std::string, std::string>{{"corvane/description", "monthly upgrade"}, {"k", "v"}}));
    EXPECT_EQ(s.metadata.requestMeta.projectID, 12);
    // The text: the whole object under its JSON keys, without the description annotation.
    auto text = utils::json::Parse(s.config);
    ASSERT_TRUE(text) << s.config;
    EXPECT_EQ((*text)["kind"], "FleetPlan");
    EXPECT_EQ((*text)["apiVersion"], "infra.plexora/v3");
    EXPECT_EQ((*text)["metadata"]["name"], "fp1");
    EXPECT_EQ((*text)["metadata"]["description"], "monthly upgrade");
    EXPECT_FALSE((*text)["metadata"]["annotations"].contains("corvane/description"));
    EXPECT_EQ((*text)["spec"]["operationWorkflow"]["operations"][0]["prehooks"][0]["timeoutSeconds"], 30);
  });
  // Back: the spec, labels, annotations and description as they were; the time is the stored
  // record's (zero after ConvertFrom), the project id the stored one's, and no status.
  EXPECT_EQ(got.metadata->modifiedAt->seconds, -62135596800);
  got.metadata.get()->modifiedAt.reset();
  EXPECT_FALSE(got.status);
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
  // The log names the object; the hooks' headers never appear.
  ASSERT_FALSE(fx.lines.empty());
  EXPECT_NE(fx.lines[0].find("This is src"), std::string::npos);
  EXPECT_NE(fx.lines[0].find("FleetPlan/fp1"), std::string::npos);
  for (const auto& l : fx.lines) EXPECT_EQ(l.find("s3cret"), std::string::npos) << l;
}

TEST(FleetPlan, StatusTextAndMerging) {
  Fixture fx;
  fx.object.config = R"({"kind":"FleetPlan","METADATA":{"name":"fp2"},"spec":{"agents":[{"name":"a"}]},
                         "status":{"jobStatus":{"name":"from-config"}},"unknown":1})";
  fx.object.metadata.requestMeta.projectID = 3;
  fx.object.metadata.modifiedAt = record::Time::Unix(70, 0);
  // Fields the text lacks keep their values.
  fx.rec().apiVersion = "infra.plexora/v3";
  fx.rec().spec.get()->fleet.emplace().kind = "clusters";
  fx.rec().metadata.get()->labels = {{"dropped", "yes"}};  // the text's metadata replaces the record
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.apiVersion, "infra.plexora/v3");
  EXPECT_EQ(h.metadata->name, "fp2");
  EXPECT_TRUE(h.metadata->labels.empty());
  EXPECT_EQ(h.metadata->projectID, ProjectIDText(3));
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 70);
  EXPECT_EQ(h.spec->fleet->kind, "clusters");
  ASSERT_EQ(h.spec->agents.size(), 1u);
  EXPECT_FALSE(h.status);  // an empty stored status text clears the one the text carried

  fx.object.status = R"({"jobStatus":{"name":"job-1","status":"Running","lastUpdated":"2024-05-06T07:08:09Z"},
                         "resourcesStatus":[{"name":"c1","project":"p1"}]})";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_TRUE(h.status);
  EXPECT_EQ(h.status->jobStatus->name, "job-1");
  EXPECT_EQ(h.status->jobStatus->lastUpdated->seconds, 1714979289);
  ASSERT_EQ(h.status->resourcesStatus.size(), 1u);
}

TEST(FleetPlan, FailuresAreReturned) {
  // A config text that does not read: the error is returned (and logged); the hub keeps its
  // content and gets neither time nor project id.
  {
    Fixture fx;
    fx.rec().metadata.get()->name = "kept";
    fx.object.metadata.requestMeta.projectID = 3;
    const Rec before = fx.rec();
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(fx.rec(), before);
    ASSERT_EQ(fx.lines.size(), 1u);
    EXPECT_NE(fx.lines[0].find("Error while converting config  to hub view"), std::string::npos);
  }
  // A value of the wrong form: what else the text holds is read, then the error is returned.
  {
    Fixture fx;
    fx.object.config = R"({"metadata":{"name":"fp3"},"spec":{"agents":"not a list","fleet":{"kind":"clusters"}}})";
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().Text().find("agents"), std::string::npos) << r.error().Text();
    EXPECT_EQ(fx.rec().metadata->name, "fp3");
    EXPECT_EQ(fx.rec().spec->fleet->kind, "clusters");
    EXPECT_FALSE(fx.rec().metadata->modifiedAt);
  }
  // A status text that does not read: returned after the rest was set.
  {
    Fixture fx;
    fx.object.config = R"({"metadata":{"name":"fp4"}})";
    fx.object.status = "{not json";
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_TRUE(fx.rec().metadata->modifiedAt);
    ASSERT_FALSE(fx.lines.empty());
    EXPECT_NE(fx.lines.back().find("Error while converting status to hub view"), std::string::npos);
  }
  // A hub project id that is not a hash id stores 0.
  {
    Fixture fx;
    Rec h = GoodHub();
    h.metadata.get()->projectID = "not-a-hashid";
    static_cast<Rec&>(fx.rec()) = h;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.metadata.requestMeta.projectID, 0);
  }
}

}  // namespace fleetplan_test
}  // namespace tkctl::hub::storage::infra
