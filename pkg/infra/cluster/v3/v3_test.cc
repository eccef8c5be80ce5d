// The cluster kind's operations against the fake platform's typed store: the cluster table
// (every type, the created-at text, blueprint and provision-status cells, a failed look-up
// printing its line, no table and failing), JSON/YAML output, the configuration without its
// status, power control bodies, cloud-event paths and task sets.
#include "pkg/infra/cluster/v3/v3.h"

#include <gtest/gtest.h>

#include <sstream>

#include <fmt/format.h>

#include "pkg/services/context/testing/test_call.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/runtime/log/log.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::cluster {
namespace v3_test {

using Json = nlohmann::json;
const std::string kAlpha = "/apis/infra.plexora/v3/projects/alpha";
using ::testing::HasSubstr;
using ::testing::Not;

Json Cluster(const std::string& name, const std::string& type, Json status = Json()) {
  Json c = {{"apiVersion", "infra.plexora/v3"},
            {"kind", "Cluster"},
            {"metadata", {{"name", name}, {"project", "alpha"}}},
            {"spec", {{"type", type}, {"blueprintConfig", {{"name", "bp-" + name}}}, {"config", Json::object()}}}};
  if (!status.is_null()) c["status"] = status;
  return c;
}

template <class R>
::testing::AssertionResult Ok(const R& r) {
  if (r) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.error().Text();
}

struct ClusterV3 : testing::EdgeTest {
  std::ostringstream out;

  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallTypedRoad(server, "test-api-key");
  }
  void Put(const Json& cluster) {
    const std::string name = cluster["metadata"]["name"];
    fakeplatform::PutTypedObject(server, kAlpha, "clusters", name, cluster);
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", name}, {"id", "id-" + name}});
  }
  // A call over the edge test's configuration, with the global output flag given when
  // `output` is.
  std::unique_ptr<context::Call> Cmd(const char* output = nullptr) {
    test.SetOutput(output);
    return std::make_unique<context::Call>(test.CallOver(Cfg(), out, test.err));
  }
  context::test::TestCall test;
};

TEST_F(ClusterV3, EveryClusterTypeGetsARow) {
  Put(Cluster("aks1", "aks", {{"createdAt", "2024-03-01T10:20:30Z"}, {"provisionStatus", "CLUSTER_PROVISION_COMPLETE"}}));
  Put(Cluster("imp1", "imported"));
  Json gke = Cluster("gke1", "Gke", {{"commonStatus", {{"conditionType", "ClusterReady"}, {"reason", "done"}}}});
  gke["spec"]["blueprint"] = {{"name", "gke-bp"}};
  Put(gke);
  Put(Cluster("pel1", "pelvo"));
  auto cmd = Cmd();
  ASSERT_TRUE(Ok(GetV3Clusters(*cmd, "alpha")));
  const std::string table = out.str();
  for (const char* name : {"aks1", "imp1", "gke1", "pel1"}) EXPECT_THAT(table, HasSubstr(name));
  EXPECT_THAT(table, HasSubstr("2024-03-01 10:20:30 +0000 UTC"));
  EXPECT_THAT(table, HasSubstr("1970-01-01 00:00:00 +0000 UTC"));
  EXPECT_THAT(table, HasSubstr("CLUSTER_PROVISION_COMPLETE"));
  EXPECT_THAT(table, HasSubstr("ClusterReady : done"));
  EXPECT_THAT(table, HasSubstr("gke-bp"));
  EXPECT_THAT(table, HasSubstr("bp-imp1"));
  EXPECT_THAT(table, HasSubstr("PROVISION STATUS"));
}

TEST_F(ClusterV3, CreatedAtIsWrittenAsAGoTime) {
  EXPECT_EQ(FormatCreatedAt(0, 0), "1970-01-01 00:00:00 +0000 UTC");
  EXPECT_EQ(FormatCreatedAt(1709288430, 500000000), "2024-03-01 10:20:30.5 +0000 UTC");
  EXPECT_EQ(FormatCreatedAt(1709288430, 1), "2024-03-01 10:20:30.000000001 +0000 UTC");
}

// A cluster whose project is unknown, or that has no record on the REST road, prints its
// line instead of the table and fails the command with the same text.
TEST_F(ClusterV3, AFailedLookUpPrintsItsLineNoTableAndFails) {
  Put(Cluster("c1", "aks"));
  Json unknown_project = Cluster("c2", "aks");
  unknown_project["metadata"]["project"] = "nosuch";
  struct Case {
    Json cluster;
    std::string line;
  };
  const Case cases[] = {
      {unknown_project, "error getting project id for project name nosuch: "},
      {Cluster("c3", "aks"), "error getting cluster c3: "},  // no record on the REST road
  };
  for (const auto& c : cases) {
    fakeplatform::PutTypedObject(server, kAlpha, "clusters", c.cluster["metadata"]["name"], c.cluster);
    auto cmd = Cmd();
    out.str("");
    auto listed = GetV3Clusters(*cmd, "alpha");
    const std::string printed = out.str();
    EXPECT_EQ(printed.rfind(c.line, 0), 0u) << printed;
    EXPECT_THAT(printed, Not(HasSubstr("PROVISION STATUS"))) << c.line;  // no table
    ASSERT_FALSE(listed) << c.line;
    EXPECT_EQ(listed.error().Text() + "\n", printed);
    server.Erase("typed:" + kAlpha + "/clusters/" + c.cluster["metadata"]["name"].get<std::string>());
  }
}

// The look-ups of a long list: with two clusters missing on the REST road, the line printed
// names the first of them in list order with the look-up's own failure; the clusters were
// looked up one after another in list order (project, then REST record), whether or not the
// logger shows the requests, and the failed look-up is the last request: neither a later
// cluster nor the project's whole list is asked for.
TEST_F(ClusterV3, LookUpsOfALongListGoOneAfterAnotherAndEndAtTheFirstFailure) {
  constexpr int kClusters = 200;
  const auto name_of = [](int i) { return fmt::format("c{:03}", i); };
  for (int i = 0; i < kClusters; ++i) {
    const Json cluster = Cluster(name_of(i), "aks");
    if (i == 90 || i == 150) {
      fakeplatform::PutTypedObject(server, kAlpha, "clusters", name_of(i), cluster);  // no REST record
    } else {
      Put(cluster);
    }
  }
  std::vector<std::string> lines;
  log::Logger logger{[&](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; }};
  logger.SetStackTraces(false);
  for (const bool shown : {false, true}) {
    logger.SetLevel(shown ? log::Level::kInfo : log::Level::kWarn);
    Cfg().Logger = &logger;
    server.ClearJournal();
    out.str("");
    auto cmd = Cmd();
    auto listed = GetV3Clusters(*cmd, "alpha");
    ASSERT_FALSE(listed) << shown;
    EXPECT_EQ(listed.error().Text(), "error getting cluster c090: error fetching cluster details") << shown;
    EXPECT_EQ(out.str(), listed.error().Text() + "\n") << shown;
    std::vector<std::string> sent, expected;
    const auto journal = server.Journal();
    for (const auto& r : journal) {
      if (r.path == "/auth/v1/projects/") sent.push_back("project");
      if (r.path != "/edge/v1/projects/p1/edges/") continue;
      auto name = r.params.find("name");
      sent.push_back(name != r.params.end() ? name->second : r.target);
    }
    for (int i = 0; i <= 90; ++i) {
      expected.push_back("project");
      expected.push_back(name_of(i));
    }
    EXPECT_EQ(sent, expected) << shown;
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().target, "/edge/v1/projects/p1/edges/?name=c090&user_agent=") << shown;
  }
  Cfg().Logger = nullptr;
}

TEST_F(ClusterV3, OutputFormsAndTheConfiguration) {
  Put(Cluster("c1", "imported", {{"provisionStatus", "DONE"}}));
  auto json = Cmd("json");
  ASSERT_TRUE(Ok(GetV3Cluster(*json, "alpha", "c1")));
  EXPECT_THAT(out.str(), HasSubstr("\"provisionStatus\": \"DONE\""));
  out.str("");
  auto xml = Cmd("xml");
  EXPECT_EQ(GetV3Cluster(*xml, "alpha", "c1").error().Text(), "output value must be json or yaml");
  out.str("");
  auto list = GetV3Clusters(*xml, "alpha");  // a list is refused like one cluster
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().Text(), "output value must be json or yaml");
  EXPECT_EQ(out.str(), "");
  // The output form "table" prints what no output flag prints, one cluster and the list.
  for (const bool one : {true, false}) {
    SCOPED_TRACE(one ? "one" : "list");
    out.str("");
    auto none = Cmd();
    ASSERT_TRUE(Ok(one ? GetV3Cluster(*none, "alpha", "c1") : GetV3Clusters(*none, "alpha")));
    const std::string plain_table = out.str();
    EXPECT_THAT(plain_table, HasSubstr("c1"));
    out.str("");
    auto table = Cmd("table");
    ASSERT_TRUE(Ok(one ? GetV3Cluster(*table, "alpha", "c1") : GetV3Clusters(*table, "alpha")));
    EXPECT_EQ(out.str(), plain_table);
  }
  out.str("");
  auto plain = Cmd();
  ASSERT_TRUE(Ok(GetV3ClusterConfig(*plain, "alpha", "c1")));
  EXPECT_THAT(out.str(), HasSubstr("name: c1"));
  EXPECT_THAT(out.str(), Not(HasSubstr("provisionStatus")));
  auto yaml = Cmd("yaml");
  EXPECT_EQ(GetV3ClusterConfig(*yaml, "alpha", "c1").error().Text(), "output flag is not supported");
}

TEST_F(ClusterV3, PowerControlAndCloudEvents) {
  Put(Cluster("c1", "aks"));
  server.Route("POST", "/apis/infra.plexora/v3/projects/alpha/clusters/c1/powermanagement",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 return fakeplatform::Response::Json(200, Json::object());
               });
  server.Route("GET", "/apis/infra.plexora/v3/projects/alpha/clusters/c1/.*cloudevents",
               [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                 return fakeplatform::Response::Text(200, "events of " + req.path);
               });
  auto cmd = Cmd();
  ASSERT_TRUE(Ok(StartCluster(*cmd, "c1", "alpha")));
  ASSERT_TRUE(Ok(StopCluster(*cmd, "c1", "alpha")));
  std::vector<std::string> bodies;
  for (const auto& req : server.Journal())
    if (req.method == "POST") bodies.push_back(req.body);
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"action":"Running"})", R"({"action":"Stopped"})"}));

  out.str("");
  EXPECT_TRUE(Ok(GetNodegroupCloudEvents(*cmd, "ng/1", "c1", "alpha")));
  EXPECT_TRUE(Ok(GetAddonCloudEvents(*cmd, "a1", "c1", "alpha")));
  EXPECT_TRUE(Ok(GetProvisionCloudEvents(*cmd, "c1", "alpha")));
  const std::string printed = out.str();
  EXPECT_THAT(printed, HasSubstr("events of /apis/infra.plexora/v3/projects/alpha/clusters/c1/nodegroup/ng%2F1/cloudevents\n"));
  EXPECT_THAT(printed, HasSubstr("clusters/c1/addons/a1/cloudevents\n"));
  EXPECT_THAT(printed, HasSubstr("clusters/c1/provision/cloudevents\n"));
}

TEST_F(ClusterV3, TaskSetsFirstOnlyOnRequestAllAfterAnApply) {
  Put(Cluster("c1", "aks", {{"lastTasksets", {{{"tasksetId", "t2"}}, {{"tasksetId", "t1"}}}}}));
  Put(Cluster("c2", "aks"));
  auto cmd = Cmd();
  ASSERT_TRUE(Ok(GetClusterTaskset(*cmd, "c1", "alpha")));
  EXPECT_THAT(out.str(), HasSubstr("\"t2\""));
  EXPECT_THAT(out.str(), Not(HasSubstr("\"t1\"")));
  out.str("");
  ASSERT_TRUE(Ok(PrintAppliedClusterTasksets(*cmd, out, "c1", "alpha")));
  EXPECT_THAT(out.str(), HasSubstr("\"t1\""));
  EXPECT_EQ(GetClusterTaskset(*cmd, "c2", "alpha").error().Text(), "no taskset found for cluster: c2");
  // After a successful apply, task sets the platform has not started are no failure.
  out.str("");
  EXPECT_TRUE(Ok(PrintAppliedClusterTasksets(*cmd, out, "c2", "alpha")));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(printV3Taskset(out, "{not json", "c9").error().Text(),
            "invalid json output found for generated taskset for cluster: c9");
}

}  // namespace v3_test
}  // namespace tkctl::cluster
