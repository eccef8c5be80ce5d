// The cluster template client against the fake platform: each call's request, the name
// checks of the look-ups (a filtered listing may hold other templates), the error texts,
// and the document readers.
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "tests/fakeplatform/apply_road.h"
#include "tests/fakeplatform/hardware_road.h"

namespace tkctl::clustertemplate {
namespace {

using nlohmann::json;
using Response = fakeplatform::Response;

class TemplateTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallApplyRoutes(server);
    fakeplatform::InstallHardwareRoad(server);
    server.Put("template/p1/tmpl-t1", {{"id", "tmpl-t1"}, {"name", "t1"}});
    server.Put("snapshot/p1/tmpl-t1/snap-s1", {{"id", "snap-s1"}, {"name", "s1"}, {"template_id", "tmpl-t1"}});
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (auto& r : server.Journal()) out.push_back(r.method + " " + Target(r));
    return out;
  }
};

TEST_F(TemplateTest, EachCallSendsItsRequest) {
  struct Case {
    const char* name;
    std::function<bool()> call;
    std::vector<std::string> calls;
    const char* body;  // of the last request; "" for none
  };
  models::TbTemplateInputs inputs;
  inputs.TemplateName = "tmpl-1";
  inputs.ReleaseBundle = "24";
  std::vector<Case> cases = {
      {"list", [&] { return GetClusterTemplates(Cfg(), "p1", "t 1", 10, 5).has_value(); },
       {"GET /clusterconfig/v1/projects/p1/templates?options.name=t+1&options.limit=10&options.offset=5"}, ""},
      {"share all", [&] { return AssignClusterTemplateToProjects(Cfg(), "tmpl-t1", "p1", "ALL", {}).has_value(); },
       {"POST /clusterconfig/v1/projects/p1/templates/tmpl-t1/assignprojects"}, R"({"share_mode":"ALL"})"},
      {"share some",
       [&] { return AssignClusterTemplateToProjects(Cfg(), "tmpl-t1", "p1", "CUSTOM", {"p2", "p3"}).has_value(); },
       {"POST /clusterconfig/v1/projects/p1/templates/tmpl-t1/assignprojects"},
       R"({"share_mode":"CUSTOM","projects":[{"project_id":"p2"},{"project_id":"p3"}]})"},
      {"unshare", [&] { return UnassignClusterTemplateFromProjects(Cfg(), "tmpl-t1", "p1", "ALL", {}).has_value(); },
       {"POST /clusterconfig/v1/projects/p1/templates/tmpl-t1/unassignprojects"}, R"({"share_mode":"ALL"})"},
      {"snapshots", [&] { return GetClusterTemplateSnapshots(Cfg(), "p1", "t1", "", 10, 0).has_value(); },
       {"GET /clusterconfig/v1/projects/p1/templates?options.name=t1",
        "GET /clusterconfig/v1/projects/p1/templates/tmpl-t1/snapshots?options.name=&options.limit=10&options.offset=0"},
       ""},
      {"delete snapshot", [&] { return DeleteClusterTemplateSnapshot(Cfg(), "p1", "t1", "s1").has_value(); },
       {"GET /clusterconfig/v1/projects/p1/templates?options.name=t1",
        "GET /clusterconfig/v1/projects/p1/templates/tmpl-t1/snapshots?options.name=s1",
        "DELETE /clusterconfig/v1/projects/p1/templates/tmpl-t1/snapshots/snap-s1"},
       ""},
      {"generate", [&] { return GenerateTbClusterTemplate(Cfg(), inputs).has_value(); },
       {"POST /v2/infra/cluster/tbtemplateconfig/generate"}, R"({"releaseBundle":"24","templateName":"tmpl-1"})"},
  };
  for (const auto& c : cases) {
    server.ClearJournal();
    EXPECT_TRUE(c.call()) << c.name;
    EXPECT_EQ(Calls(), c.calls) << c.name;
    if (*c.body) {
      EXPECT_EQ(json::parse(Last().body), json::parse(c.body)) << c.name;
    }
  }
}

// The platform's name filter can match more than the name asked for: only the template of
// exactly that name is deleted, and none at all when it is not among the results.
TEST_F(TemplateTest, DeleteRemovesOnlyTheTemplateOfThatName) {
  const std::string path = "/clusterconfig/v1/projects/p1/templates";
  json both = {{"count", 2}, {"results", {{{"id", "tmpl-t10"}, {"name", "t10"}}, {{"id", "tmpl-t1"}, {"name", "t1"}}}}};
  server.Script("GET", path, Response::Json(200, both));
  ASSERT_TRUE(DeleteClusterTemplate(Cfg(), "p1", "t1"));
  EXPECT_EQ(Calls().back(), "DELETE /clusterconfig/v1/projects/p1/templates/tmpl-t1");

  server.ClearJournal();
  server.Script("GET", path, Response::Json(200, {{"count", 1}, {"results", {{{"id", "tmpl-t10"}, {"name", "t10"}}}}}));
  auto missing = DeleteClusterTemplate(Cfg(), "p1", "t1");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "no templates found t1");
  EXPECT_EQ(Calls(), std::vector<std::string>{"GET /clusterconfig/v1/projects/p1/templates?options.name=t1"});

  // Snapshots alike (the template deleted above put back).
  server.Put("template/p1/tmpl-t1", {{"id", "tmpl-t1"}, {"name", "t1"}});
  server.Script("GET", path + "/tmpl-t1/snapshots",
                Response::Json(200, {{"results", {{{"id", "snap-s10"}, {"name", "s10"}}}}}));
  auto snapshot = DeleteClusterTemplateSnapshot(Cfg(), "p1", "t1", "s1");
  ASSERT_FALSE(snapshot);
  EXPECT_EQ(snapshot.error().Text(), "cannot get snapshot s1 under template Id tmpl-t1");
}

TEST_F(TemplateTest, FailuresCarryTheirTexts) {
  const std::string path = "/clusterconfig/v1/projects/p1/templates";
  server.Script("GET", path, Response::Text(200, "not json"));
  auto undecodable = GetClusterTemplates(Cfg(), "p1", "", 10, 0);
  ASSERT_FALSE(undecodable);
  EXPECT_EQ(undecodable.error().Text(), "could not complete operation get on resource  of type cluster-template");

  server.Script("GET", path, Response::Text(500, "boom"));
  auto failed = GetClusterTemplates(Cfg(), "p1", "t1", 10, 0);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text(), "error occurred while fetching cluster templates: server error [return code: 500]: boom");

  auto no_template = GetClusterTemplateSnapshots(Cfg(), "p1", "nope", "", 10, 0);
  ASSERT_FALSE(no_template);
  EXPECT_EQ(no_template.error().Text(), "no templates found nope");
  EXPECT_EQ(Calls().back(), "GET /clusterconfig/v1/projects/p1/templates?options.name=nope");

  server.Script("POST", path + "/tmpl-t1/assignprojects", Response::Text(500, "no"));
  auto share = AssignClusterTemplateToProjects(Cfg(), "tmpl-t1", "p1", "ALL", {});
  ASSERT_FALSE(share);
  EXPECT_EQ(share.error().Text(), "error occurred while sharing cluster template: server error [return code: 500]: no");

  server.Script("POST", "/v2/infra/cluster/tbtemplateconfig/generate", Response::Text(502, "down"));
  auto generated = GenerateTbClusterTemplate(Cfg(), {});
  ASSERT_FALSE(generated);
  EXPECT_EQ(generated.error().Text(), "error while generating tb cluster template: server error [return code: 502]: down");
}

TEST_F(TemplateTest, DocumentReaders) {
  EXPECT_EQ(GetNameFromYaml("metadata:\n  name: 12\n").value_or("?"), "12");
  for (const char* doc : {"metadata:\n  name: ~\n", "metadata:\n  name: \"\"\n", "kind: X\n"}) {
    auto name = GetNameFromYaml(doc);
    ASSERT_FALSE(name) << doc;
    EXPECT_EQ(name.error().Text(), "name is missing in the resource");
  }
  auto bad = GetNameFromYaml("metadata: [\n");
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().Text().starts_with("Invalid YAML. yaml: line")) << bad.error().Text();
  auto no_template = GetTemplateNameFromSnapshotYaml("metadata:\n  name: s1\n");
  ASSERT_FALSE(no_template);
  EXPECT_EQ(no_template.error().Text(), "templateName missing in the resource");

  server.ClearJournal();
  EXPECT_EQ(FindProject(Cfg(), "metadata:\n  name: a\n", "p9").value_or("?"), "p9");
  EXPECT_EQ(FindProject(Cfg(), "metadata:\n  project: 7\n", "p9").value_or("?"), "p9");
  EXPECT_TRUE(server.Journal().empty());
  EXPECT_EQ(FindProject(Cfg(), "metadata:\n  project: alpha\n", "p9").value_or("?"), "p1");
  auto bad_project = FindProject(Cfg(), "metadata: [\n", "p9");
  ASSERT_FALSE(bad_project);
  EXPECT_TRUE(bad_project.error().Text().starts_with("Invalid YAML: ")) << bad_project.error().Text();
}

}  // namespace
}  // namespace tkctl::clustertemplate
