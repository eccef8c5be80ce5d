// The fleet-plan client against the fake platform's typed road: apply from a document or a
// file, get and list as tables or JSON/YAML, delete, and the sub-endpoints with their
// tables, bodies and error texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pkg/services/context/testing/test_call.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/infra/fleetplan/fleetplan.h"
#include "tests/fakeplatform/fleetplan_road.h"

namespace tkctl::fleetplan {
namespace {

using ::testing::HasSubstr;

constexpr char kPlan[] =
    "apiVersion: infra.plexora/v3\n"
    "kind: FleetPlan\n"
    "metadata:\n"
    "  name: fp1\n"
    "  project: alpha\n"
    "spec:\n"
    "  fleet:\n"
    "    kind: clusters\n"
    "    labels:\n"
    "      b: \"2\"\n"
    "      a: <1>\n";

class FleetPlanTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallFleetPlanRoad(server);
  }
  // Output of the command so far, then cleared.
  std::string Out() {
    std::string s = out.str();
    out.str("");
    return s;
  }
  std::string Err() {
    std::string s = err.str();
    err.str("");
    return s;
  }
  void ApplyPlan() { ASSERT_TRUE(FleetPlanV3Apply(Cmd(), "", kPlan)); Out(); }

  // A call over the edge test's configuration whose messages go to its output, as a
  // command's do when its output is redirected.
  context::Call Call(std::ostream& to) { return test.CallOver(Cfg(), to, to); }
  context::Call Cmd() { return Call(out); }

  context::test::TestCall test;
  const documents::ListQuery query;
  std::ostringstream out, err;
};

TEST_F(FleetPlanTest, ApplyTakesTheDocumentOrElseTheFile) {
  ASSERT_TRUE(FleetPlanV3Apply(Cmd(), "ignored.yaml", kPlan));
  EXPECT_EQ(Out(), "fleetplan/fp1 applied");
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/alpha/fleetplans");

  // Another kind: reported, nothing applied, no error.
  server.ClearJournal();
  // Messages go to the command's print facility: its output when set, as here.
  EXPECT_TRUE(FleetPlanV3Apply(Cmd(), "", "apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: b\n"));
  EXPECT_EQ(Out(), "FleetPlan not supported");
  EXPECT_TRUE(server.Journal().empty());

  auto bad = FleetPlanV3Apply(Cmd(), "", "kind: [\n");
  EXPECT_FALSE(bad);
  EXPECT_EQ(Out(), "unable to decode file");

  const std::string path = ::testing::TempDir() + "/fp.yaml";
  std::ofstream(path) << kPlan;
  ASSERT_TRUE(FleetPlanV3Apply(Cmd(), path, ""));
  EXPECT_EQ(Out(), "fleetplan/fp1 applied");
  std::ofstream(path) << "apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: b\n";
  auto other = FleetPlanV3Apply(Cmd(), path, "");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "unable to find fleetplan in file '" + path + "'");

  auto neither = FleetPlanV3Apply(Cmd(), "", "");
  ASSERT_FALSE(neither);
  EXPECT_EQ(neither.error().Text(), "Unexpected inputs");
}

TEST_F(FleetPlanTest, GetListAndDelete) {
  ApplyPlan();
  ASSERT_TRUE(hub::client::road::Get(Cmd(), kFleetPlanRoad, "fp1"));
  std::string table = Out();
  EXPECT_THAT(table, HasSubstr("FLEETPLAN NAME"));
  // Labels as compact JSON, keys sorted, <>& escaped.
  EXPECT_THAT(table, HasSubstr(R"({"a":"\u003c1\u003e","b":"2"})"));
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/alpha/fleetplans/fp1");

  test.SetOutput("json");
  ASSERT_TRUE(hub::client::road::Get(Cmd(), kFleetPlanRoad, "fp1"));
  EXPECT_THAT(Out(), HasSubstr("\"name\": \"fp1\""));
  test.SetOutput("table");
  EXPECT_TRUE(hub::client::road::Get(Cmd(), kFleetPlanRoad, "fp1"));
  EXPECT_EQ(Out(), "");
  auto listed = hub::client::road::List(Cmd(), kFleetPlanRoad, {.limit = query.Limit, .offset = query.Offset});
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().Text(), "output value must be json or yaml");
  EXPECT_EQ(Out(), "");

  test.globals = {};
  std::ostringstream plain_out;
  auto plain_list = hub::client::road::List(Call(plain_out), kFleetPlanRoad, {.limit = query.Limit, .offset = query.Offset});
  ASSERT_TRUE(plain_list) << plain_list.error().Text();
  EXPECT_THAT(plain_out.str(), HasSubstr("fp1"));

  auto missing = hub::client::road::Get(Cmd(), kFleetPlanRoad, "nope");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error().Text(), HasSubstr("failed to get fleetplan: nope, "));
  ASSERT_TRUE(FleetPlanV3Delete(Cmd(), "fp1"));
  EXPECT_EQ(Last().method, "DELETE");
  auto gone = FleetPlanV3Delete(Cmd(), "fp1");
  ASSERT_FALSE(gone);
  EXPECT_THAT(gone.error().Text(), HasSubstr("Failed to delete FleetPlan fp1: "));
}

TEST_F(FleetPlanTest, SubEndpoints) {
  ApplyPlan();
  fakeplatform::PutFleetTarget(server, "fp1", "c1", "alpha");
  ASSERT_TRUE(FleetPlanV3Execute(Cmd(), "fp1"));
  EXPECT_EQ(Out(), R"({"fleet_plan_id":"fp1","metadata":{"name":"job-1"},"reason":"","state":"running"})");
  EXPECT_EQ(Target(Last()), "/apis/infra.plexora/v3/projects/alpha/fleetplans/fp1/execute");

  ASSERT_TRUE(FleetPlanV3GetJobs(Cmd(), {"fp1"}));
  EXPECT_EQ(Out(),
            "+----------+---------+--------+\n| JOB NAME | STATE   | REASON |\n+----------+---------+--------+\n"
            "| job-1    | running |        |\n+----------+---------+--------+\n");
  ASSERT_TRUE(FleetPlanV3GetTargets(Cmd(), {"fp1"}));
  const std::string targets = "+------+---------+\n| NAME | PROJECT |\n+------+---------+\n| c1   | alpha   |\n+------+---------+\n";
  EXPECT_EQ(Out(), targets);
  ASSERT_TRUE(FleetPlanV3GetTargets(Cmd(), {"fp1", "job-1"}));
  EXPECT_EQ(Out(), targets);
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/alpha/fleetplans/fp1/jobs/job-1/targets");
  ASSERT_TRUE(FleetPlanV3GetJobStatus(Cmd(), {"fp1", "job-1"}));
  EXPECT_EQ(Out(), R"({"jobStatus":{"name":"job-1","status":"running"}})");
  ASSERT_TRUE(FleetPlanV3Cancel(Cmd(), {"fp1", "job-1"}));
  EXPECT_THAT(Out(), HasSubstr("\"state\":\"cancelled\""));

  // Three names: nothing printed, no request, no error.
  server.ClearJournal();
  EXPECT_TRUE(FleetPlanV3GetTargets(Cmd(), {"fp1", "job-1", "x"}));
  EXPECT_EQ(Out(), "");
  EXPECT_TRUE(server.Journal().empty());

  struct Case {
    utils::Result<void> result;
    std::string text;
  };
  Case cases[] = {
      {FleetPlanV3Cancel(Cmd(), {"fp1"}), "failed to cancel fleetplan. Wrong number of arguments"},
      {FleetPlanV3GetJobs(Cmd(), {}), "failed to get fleetplan jobs. Wrong number of arguments"},
      {FleetPlanV3GetJobStatus(Cmd(), {"fp1"}), "failed to get fleetplan job status. Wrong number of arguments"},
      {FleetPlanV3Execute(Cmd(), "nope"), "failed to execute fleetplan: nope, unable to complete request code 404"},
      {FleetPlanV3GetTargets(Cmd(), {"nope"}), "failed to get fleetplan targets: nope, "},
      {FleetPlanV3GetJobStatus(Cmd(), {"fp1", "job-9"}), "failed to get fleetplan job status: fp1, job-9, "},
      {FleetPlanV3Cancel(Cmd(), {"fp1", "job-9"}), "failed to cancel fleetplan: fp1, job name: job-9, "},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.result) << c.text;
    EXPECT_THAT(c.result.error().Text(), ::testing::StartsWith(c.text));
  }
}

TEST(FleetPlanTables, RepliesThatDoNotDecodePrintTheHeadersAlone) {
  std::ostringstream jobs, targets;
  PrintV3FleetPlanJobs("not json", jobs);
  PrintV3FleetPlanJobTargets(R"({"items":[{"status":"x"}]})", targets);
  EXPECT_THAT(jobs.str(), HasSubstr("JOB NAME"));
  EXPECT_THAT(jobs.str(), ::testing::Not(HasSubstr("not json")));
  EXPECT_THAT(targets.str(), HasSubstr("NAME"));
}

}  // namespace
}  // namespace tkctl::fleetplan
