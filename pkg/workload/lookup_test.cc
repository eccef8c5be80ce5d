// Workload references against the fake platform: names and ids resolved in code (a quote
// or a second workload of the same name never matches by accident), ids escaped in paths,
// the pending exit records of failed look-ups, and the table layouts.
#include "pkg/workload/lookup.h"

#include <gtest/gtest.h>

#include "pkg/cli/command.h"
#include "pkg/config/config.h"
#include "pkg/exit/exit.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/workload_road.h"

namespace tkctl::workload {
namespace {

// Checks look-ups in two ways: Ref and Type run directly on a fixed list text, and the calls that
// fetch a list or record run against an in-process server. The fixture points the shared
// configuration at that server for one test and restores it afterwards. Failed look-ups report
// through the pending exit record, which is state outside the fixture, so it is cleared before and
// after each test and between steps that read it.
class WorkloadLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallWorkloadRoutes(server);
    // The copy must be taken before the assignments below, because cfg refers to the shared
    // configuration and not to a copy of it.
    saved = cfg;
    cfg.RESTEndpoint = server.Endpoint();
    cfg.SkipServerCertValid = "true";
    cfg.APIKey = "test-api-key";
    cfg.APISecret = "test-api-secret";
    cfg.ProjectID = "p1";
    exit::ClearExit();
  }
  void TearDown() override {
    cfg = saved;
    exit::ClearExit();
  }
  fakeplatform::FakePlatform server;
  config::Config& cfg = config::GetConfig();
  config::Config saved;
};

// The rows collide on purpose: twin occurs twice as a name, w1 is the id of web and also the name
// of x9, and notype has no type.
const char* kList = R"({"result":[
  {"name":"web","id":"w1","type":"NativeHelm"},
  {"name":"twin","id":"t1","type":"Helm"},
  {"name":"twin","id":"t2","type":"Helm"},
  {"name":"notype","id":"n1"},
  {"name":"w1","id":"x9","type":"NativeYaml"},
  {"name":"it's","id":"q1","type":"Helm"}]})";

TEST(WorkloadRef, NamesThenIds) {
  struct Case {
    std::string ref, id, type, error;
  };
  // An empty id or type means that look-up must fail. For notype, Ref gives n1 while Type fails,
  // with the same text as for an unknown name.
  const Case cases[] = {
      {"web", "w1", "NativeHelm", ""},
      {"t2", "t2", "Helm", ""},  // no such name: the id decides
      {"twin", "", "", "Failed to find a match with twin"},
      {"w1", "x9", "NativeYaml", ""},  // a name wins over an id
      {"notype", "n1", "", "Failed to find a match with notype"},
      {"it's", "q1", "Helm", ""},  // compared as a value, not spliced into a query
      {"' || @.name == 'web", "", "", "Failed to find a match with ' || @.name == 'web"},
      {"missing", "", "", "Failed to find a match with missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    auto id = Ref(kList, c.ref);
    auto type = Type(kList, c.ref);
    if (c.id.empty()) {
      ASSERT_FALSE(id);
      EXPECT_EQ(id.error().Text(), c.error);
    } else {
      ASSERT_TRUE(id) << id.error().Text();
      EXPECT_EQ(*id, c.id);
    }
    if (c.type.empty()) {
      ASSERT_FALSE(type);
      EXPECT_EQ(type.error().Text(), c.error);
    } else {
      ASSERT_TRUE(type) << type.error().Text();
      EXPECT_EQ(*type, c.type);
    }
  }
  // A reply that does not parse comes back as an error result.
  EXPECT_FALSE(Ref("not json", "web"));
}

TEST_F(WorkloadLookup, ThroughThePlatform) {
  // No list yet: the look-up fails and leaves its record.
  auto none = GetWorkloadIdFromName(nullptr, "p1", "web");
  ASSERT_FALSE(none);
  ASSERT_TRUE(exit::PendingExit());
  EXPECT_EQ(exit::PendingExit()->Message, "Failed to list workloads");
  // Cleared here so that the check after the notype look-up sees only what the later calls leave.
  exit::ClearExit();

  fakeplatform::PutWorkloadList(server, "p1", nlohmann::json::parse(kList)["result"]);
  auto both = GetWorkloadIdAndTypeFromName(nullptr, "p1", "web");
  ASSERT_TRUE(both) << both.error().Text();
  EXPECT_EQ(both->first, "w1");
  EXPECT_EQ(both->second, "NativeHelm");
  EXPECT_FALSE(GetWorkloadIdAndTypeFromName(nullptr, "p1", "notype"));
  // The list was read and only the match failed, which leaves no pending record at this level;
  // GetProjectIdAndWorkloadIdAndType below does set one.
  EXPECT_FALSE(exit::PendingExit());
  EXPECT_EQ(server.Journal().back().path, "/config/v1/projects/p1/workloads/list/basic_info/");

  cli::Command cmd("get");
  std::string project;
  // The flag stays at its empty default, so the project comes from cfg.ProjectID, which is p1.
  cmd.Flags().StringVar(&project, "project", "p", "", "project");
  auto found = GetProjectIdAndWorkloadIdAndType(cmd, "twin");
  ASSERT_FALSE(found);
  EXPECT_EQ(exit::PendingExit()->Message, "Failed to determine the workload id");
  found = GetProjectIdAndWorkloadId(cmd, "web");
  ASSERT_TRUE(found) << found.error().Text();
  EXPECT_EQ(found->ProjectID, "p1");
  EXPECT_EQ(found->WorkloadID, "w1");
  // With flag and configuration both empty there is no project to use. The earlier record is
  // cleared first, so the message read below belongs to this call.
  cfg.ProjectID = "";
  exit::ClearExit();
  EXPECT_FALSE(GetProjectIdAndWorkloadId(cmd, "web"));
  EXPECT_EQ(exit::PendingExit()->Message,
            "Project by name is not present (or you don't have access to it yet). Please use valid project.");
}

TEST_F(WorkloadLookup, RecordAsMap) {
  // The slash in a/b must travel as %2F, or the id would split into two path segments.
  fakeplatform::PutWorkloadRecord(server, "p1", "a%2Fb", {{"name", "ab"}});
  auto rec = GetWorkloadAsMap("p1", "a/b");
  ASSERT_TRUE(rec) << rec.error().Text();
  EXPECT_EQ((*rec)["name"], "ab");
  EXPECT_EQ(server.Journal().back().path, "/config/v1/projects/p1/workloads/a%2Fb/");

  EXPECT_FALSE(GetWorkloadAsMap("p1", "gone"));
  ASSERT_TRUE(exit::PendingExit());
  // The message ends after "resp " because the reply text is empty here.
  EXPECT_EQ(exit::PendingExit()->Message, "Failed to GET workload with ID gone, resp ");
}

TEST(WorkloadLayouts, RowsAndColumns) {
  const auto reply = utils::json::Value::parse(kList);
  const auto list = NewWorkloadListSpec(reply);
  EXPECT_EQ(list.NRows, 6);
  EXPECT_EQ(list.Base, "$.result[%d]");
  std::vector<std::string> headers;
  // Joining header and path lets one comparison check names, paths and column order.
  for (const auto& c : list.Columns) headers.push_back(c.Header + "=" + c.JsonPath);
  EXPECT_EQ(headers, (std::vector<std::string>{"NAME=name", "NAMESPACE=namespace", "TYPE=type", "STATE=state", "ID=id"}));
  const auto status = NewWorkloadPublishStatusSpec(reply);
  ASSERT_EQ(status.Columns.size(), 3u);
  EXPECT_EQ(status.Columns[1].Header, "PUBLISH STATUS");
  EXPECT_EQ(status.Columns[2].JsonPath, "info");
  const auto summary = NewWorkloadPublishStatusSummarySpec(utils::json::Value::object());
  EXPECT_EQ(summary.NRows, 0);
  ASSERT_EQ(summary.Columns.size(), 1u);
  EXPECT_EQ(summary.Columns[0].JsonPath, "status");
  // A "result" that is a string counts as 0 rows, like a missing one.
  EXPECT_EQ(GetCount(utils::json::Value::parse(R"({"result":"x"})")), 0);
}

}  // namespace
}  // namespace tkctl::workload
