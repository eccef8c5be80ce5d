// Showing a workload against the fake platform: the per-cluster states from the aggregate
// status, the display types, the JSON rows and the table, and the texts of a workload that
// is missing or was never published.
#include "pkg/apps/workload/inspect.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/apps/workload/workload_testing.h"

namespace tkctl::workload {
namespace {

using nlohmann::json;

// Builds one status list in the platform's shape. The id is derived from the name ("a" gives
// "id-a"), so a state that took the id for the name would show up in the comparisons.
json Clusters(std::initializer_list<const char*> names) {
  json out = json::array();
  for (const char* n : names) out.push_back({{"clusterName", n}, {"clusterID", std::string("id-") + n}});
  return out;
}

// `out` refers to the stream the call under test prints to, so clearing it with out.str("") also
// clears what the next call appends to.
struct ShowWorkload : WorkloadRoadTest {
  std::ostringstream& out = test.out;

  // The three entries cover a Helm kind, a YAML kind and a type that is displayed unchanged. "web"
  // is also the start of "web-2", so a lookup by prefix would be ambiguous.
  void SetUp() override {
    WorkloadRoadTest::SetUp();
    fakeplatform::PutWorkloadList(server, "p1",
                                  {{{"name", "web"}, {"id", "w1"}, {"namespace", "prod"}, {"type", "NativeHelm"}},
                                   {{"name", "plain"}, {"id", "w2"}, {"namespace", "dev"}, {"type", "YamlInGitRepo"}},
                                   {{"name", "web-2"}, {"id", "w3"}, {"namespace", "dev"}, {"type", "Helm"}}});
  }
};

TEST(WorkloadStates, FromTheAggregateStatus) {
  models::WorkloadAggregateStatus status;
  // The lists overlap on purpose: b is ready and drifted, a is ready and failed, and a, b and c
  // are assigned as well. That leaves d as the only one In Progress, while z, which is only
  // deployed, must not appear.
  ASSERT_TRUE(status.UnmarshalJSON(json{{"readyClusters", Clusters({"a", "b"})},
                                        {"driftedClusters", Clusters({"b"})},
                                        {"failedClusters", Clusters({"c", "a"})},
                                        {"deployedClusters", Clusters({"z"})},
                                        {"assignedClusters", Clusters({"a", "b", "c", "d"})}}
                                       .dump()));
  std::vector<std::string> got;
  for (const auto& s : GetClusterWorkloadStatus(status)) got.push_back(s.Name + "=" + s.Status);
  EXPECT_EQ(got, (std::vector<std::string>{"a=Ready", "b=Ready (Drifted)", "c=Failed", "a=Failed", "d=In Progress"}));
  // No lists give no states; the single Not Ready row is added later, by GetV2Workload.
  EXPECT_TRUE(GetClusterWorkloadStatus({}).empty());

  const std::pair<const char*, const char*> types[] = {
      {"NativeHelm", "Helm3"}, {"HelmInGitRepo", "Helm3"}, {"HelmInHelmRepo", "Helm3"},
      {"NativeYaml", "Yaml"},  {"YamlInGitRepo", "Yaml"},  {"Helm", "Helm"},
  };
  for (const auto& [platform, shown] : types) EXPECT_EQ(DisplayType(platform), shown) << platform;
}

TEST_F(ShowWorkload, RowsAsJson) {
  fakeplatform::PutWorkloadStatus(server, "p1", "web",
                                  {{"readyClusters", Clusters({"a", "b"})}, {"driftedClusters", Clusters({"b"})},
                                   {"failedClusters", Clusters({"c"})}, {"assignedClusters", Clusters({"a", "b", "c", "d"})}});
  // "plain" has a status without lists and "web-2" has no status at all, so the two Not Ready rows
  // below are reached by different paths: an empty result and a failed request.
  fakeplatform::PutWorkloadStatus(server, "p1", "plain", json::object());
  struct Case {
    std::string name;
    json rows;
  };
  const Case cases[] = {
      {"web", json::array({{{"name", "web"}, {"namespace", "prod"}, {"clusterName", "a"}, {"status", "Ready"}, {"type", "Helm3"}},
                           {{"name", "web"}, {"namespace", "prod"}, {"clusterName", "b"}, {"status", "Ready (Drifted)"}, {"type", "Helm3"}},
                           {{"name", "web"}, {"namespace", "prod"}, {"clusterName", "c"}, {"status", "Failed"}, {"type", "Helm3"}},
                           {{"name", "web"}, {"namespace", "prod"}, {"clusterName", "d"}, {"status", "In Progress"}, {"type", "Helm3"}}})},
      // Empty lists, and a workload that was never published, give one row without a cluster.
      {"plain", json::array({{{"name", "plain"}, {"namespace", "dev"}, {"status", "Not Ready"}, {"type", "Yaml"}}})},
      {"web-2", json::array({{{"name", "web-2"}, {"namespace", "dev"}, {"status", "Not Ready"}, {"type", "Helm"}}})},
  };
  test.SetOutput("json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one stream; without this reset the second case would parse two documents in
    // a row.
    out.str("");
    auto done = GetV2Workload(test.Call(), query, c.name);
    ASSERT_TRUE(done) << done.error().Text();
    EXPECT_EQ(json::parse(out.str()), c.rows) << out.str();
  }
  // The never-published workload was asked for by its name, then looked up in the list.
  const auto journal = server.Journal();
  // The indexing below subtracts 2 from an unsigned size, so a shorter journal has to stop the
  // test here.
  ASSERT_GE(journal.size(), 2u);
  // "web-2" is the last case, so the journal ends with its requests: the status that was not
  // found, then the second read of the list.
  EXPECT_EQ(journal[journal.size() - 2].path, "/v2/config/project/p1/aggregate/status/web-2");
  EXPECT_EQ(journal.back().path, "/config/v1/projects/p1/workloads/list/basic_info/");
}

TEST_F(ShowWorkload, TableAndFailures) {
  fakeplatform::PutWorkloadStatus(server, "p1", "web", {{"readyClusters", Clusters({"east"})}});
  ASSERT_TRUE(GetV2Workload(test.Call(), query, "web"));
  for (const char* text : {"NAME", "NAMESPACE", "CLUSTER NAME", "STATUS", "TYPE", "web", "prod", "east", "Ready", "Helm3"})
    EXPECT_NE(out.str().find(text), std::string::npos) << text << "\n" << out.str();
  // The whole text pins the order and the widths: a column is as wide as its longest cell plus a
  // space on each side, so the 12 letters of CLUSTER NAME give 14 dashes.
  EXPECT_EQ(out.str(),
            "+------+-----------+--------------+--------+-------+\n"
            "| NAME | NAMESPACE | CLUSTER NAME | STATUS | TYPE  |\n"
            "+------+-----------+--------------+--------+-------+\n"
            "| web  | prod      | east         | Ready  | Helm3 |\n"
            "+------+-----------+--------------+--------+-------+\n");

  // A missing workload is named before any status is asked for.
  server.ClearJournal();
  // "we" is the beginning of "web" and "web-2", so this also shows that part of a name does not
  // match.
  auto missing = GetV2Workload(test.Call(), query, "we");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "could not find workload we");
  for (const auto& req : server.Journal()) EXPECT_EQ(req.path.find("aggregate"), std::string::npos);

  // A status request that fails otherwise asks whether the workload was published.
  server.Script("GET", "/v2/config/project/p1/aggregate/status/web", fakeplatform::Response::Json(500, {{"error", "x"}}));
  // The 500 with the text "x" is neither the does-not-exist error nor its wording, so no second
  // lookup follows and the question is returned.
  EXPECT_EQ(GetV2Workload(test.Call(), query, "web").error().Text(), "Failed to get workload web. Was the workload published?");

  // Table output named explicitly is refused; rows of unequal length are refused.
  test.SetOutput("table");
  // The refusal comes from the printing step, after list and status were read, so this call relies
  // on the scripted 500 having served only the request before it.
  EXPECT_EQ(GetV2Workload(test.Call(), query, "web").error().Text(), "output value must be json or yaml");
  // The output is still "table" here, yet the other text is expected: the lengths are compared
  // before the output form is looked at.
  EXPECT_EQ(PrintWorkload(test.Call(), "web", "prod", "Helm", {"a"}, {}).error().Text(), "unable to display workloads");
}

}  // namespace
}  // namespace tkctl::workload
