// Workload references against the fake platform: names and ids resolved in code (a quote
// or a second workload of the same name never matches by accident), ids escaped in paths,
// the exit records failed look-ups carry, and the table layouts.
#include "pkg/apps/workload/lookup.h"

#include <gtest/gtest.h>

#include "pkg/apps/workload/workload_testing.h"

namespace tkctl::workload {
namespace {

class WorkloadLookup : public WorkloadRoadTest {
 protected:
  // The exit record a failed look-up carries.
  template <class T>
  static const exit::CliExit* Record(const utils::Result<T>& r) {
    return r ? nullptr : exit::ExitOf(r.error());
  }
};

const char* kList = R"({"result":[
  {"name":"web","id":"w1","type":"NativeHelm"},
  {"name":"twin","id":"t1","type":"Helm"},
  {"name":"twin","id":"t2","type":"Helm"},
  {"name":"notype","id":"n1"},
  {"name":"w1","id":"x9","type":"NativeYaml"},
  {"name":"it's","id":"q1","type":"Helm"}]})";

TEST(WorkloadRef, NamesThenIds) {
  context::test::TestCall test;
  log::Logger& logger = test.Logger();
  struct Case {
    std::string ref, id, type, error;
  };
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
    auto id = Ref(logger, kList, c.ref);
    auto type = Type(logger, kList, c.ref);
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
  EXPECT_FALSE(Ref(logger, "not json", "web"));
}

TEST_F(WorkloadLookup, ThroughThePlatform) {
  // No list yet: the look-up fails and carries its record.
  auto none = GetWorkloadIdFromName(test.Call(), query, "p1", "web");
  ASSERT_FALSE(none);
  ASSERT_TRUE(Record(none));
  EXPECT_EQ(Record(none)->Message, "Failed to list workloads");

  fakeplatform::PutWorkloadList(server, "p1", nlohmann::json::parse(kList)["result"]);
  auto both = GetWorkloadIdAndTypeFromName(test.Call(), query, "p1", "web");
  ASSERT_TRUE(both) << both.error().Text();
  EXPECT_EQ(both->first, "w1");
  EXPECT_EQ(both->second, "NativeHelm");
  auto notype = GetWorkloadIdAndTypeFromName(test.Call(), query, "p1", "notype");
  EXPECT_FALSE(notype);
  EXPECT_FALSE(Record(notype));
  EXPECT_FALSE(exit::PendingExit());
  EXPECT_EQ(server.Journal().back().path, "/config/v1/projects/p1/workloads/list/basic_info/");

  auto found = GetProjectIdAndWorkloadIdAndType(test.Call(), query, "twin");
  ASSERT_FALSE(found);
  EXPECT_EQ(Record(found)->Message, "Failed to determine the workload id");
  found = GetProjectIdAndWorkloadId(test.Call(), query, "web");
  ASSERT_TRUE(found) << found.error().Text();
  EXPECT_EQ(found->ProjectID, "p1");
  EXPECT_EQ(found->WorkloadID, "w1");
  cfg.ProjectID = "";
  found = GetProjectIdAndWorkloadId(test.Call(), query, "web");
  EXPECT_FALSE(found);
  EXPECT_EQ(Record(found)->Message,
            "Project by name is not present (or you don't have access to it yet). Please use valid project.");
  // Nothing of it was left pending in the process.
  EXPECT_FALSE(exit::PendingExit());
}

TEST_F(WorkloadLookup, RecordAsMap) {
  fakeplatform::PutWorkloadRecord(server, "p1", "a%2Fb", {{"name", "ab"}});
  auto rec = GetWorkloadAsMap(test.Call(), "p1", "a/b");
  ASSERT_TRUE(rec) << rec.error().Text();
  EXPECT_EQ((*rec)["name"], "ab");
  EXPECT_EQ(server.Journal().back().path, "/config/v1/projects/p1/workloads/a%2Fb/");

  auto gone = GetWorkloadAsMap(test.Call(), "p1", "gone");
  EXPECT_FALSE(gone);
  ASSERT_TRUE(Record(gone));
  EXPECT_EQ(Record(gone)->Message, "Failed to GET workload with ID gone, resp ");
}

TEST(WorkloadLayouts, RowsAndColumns) {
  context::test::TestCall test;
  log::Logger& logger = test.Logger();
  const auto reply = utils::json::Value::parse(kList);
  const auto list = NewWorkloadListSpec(logger, reply);
  EXPECT_EQ(list.count, 6);
  EXPECT_EQ(list.base, "$.result[%d]");
  std::vector<std::string> headers;
  for (const auto& c : list.columns) headers.push_back(c.heading + "=" + c.path);
  EXPECT_EQ(headers, (std::vector<std::string>{"NAME=name", "NAMESPACE=namespace", "TYPE=type", "STATE=state", "ID=id"}));
  const auto status = NewWorkloadPublishStatusSpec(logger, reply);
  ASSERT_EQ(status.columns.size(), 3u);
  EXPECT_EQ(status.columns[1].heading, "PUBLISH STATUS");
  EXPECT_EQ(status.columns[2].path, "info");
  const auto summary = NewWorkloadPublishStatusSummarySpec(logger, utils::json::Value::object());
  EXPECT_EQ(summary.count, 0);
  ASSERT_EQ(summary.columns.size(), 1u);
  EXPECT_EQ(summary.columns[0].path, "status");
  EXPECT_EQ(GetCount(logger, utils::json::Value::parse(R"({"result":"x"})")), 0);
}

}  // namespace
}  // namespace tkctl::workload
