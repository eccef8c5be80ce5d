// The namespace client against the fake platform's REST road: the publish and its bounded
// wait under the fake clock, names escaped in the paths, and the missing-namespace text.
#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/apps/namespace/namespace.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::namespace_ {
namespace {

using nlohmann::json;

// Each test gets its own fixture object, so the server, configuration and clock start fresh and
// nothing stored by one test is seen by the next.
struct Namespaces : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;
  utils::FakeClock clock;

  // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on without a
  // running server.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallDeliveryRoutes(server);
    fakeplatform::PointAt(cfg, server);
    // Both the id and the name are set: calls that take an id are given p1 directly, while a
    // delete with an empty project name falls back on these.
    cfg.ProjectID = "p1";
    cfg.ProjectName = "alpha";
  }

  // The journal reduced to "METHOD path" texts of the /v2/ requests, in journal order. The query
  // is held apart from the path and does not appear here.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& req : server.Journal())
      if (req.path.starts_with("/v2/")) out.push_back(req.method + " " + req.path);
    return out;
  }
};

// The reply's metadata name stays "web" whatever the namespace is called in the path. An expected
// error that says "web2" therefore shows that the client words it from its argument and not from
// the reply.
json Status(const json& status) { return {{"metadata", {{"name", "web"}}}, {"status", status}}; }

TEST_F(Namespaces, PublishWait) {
  const json c1 = {{"clusterName", "c1"}}, c2 = {{"clusterName", "c2"}};
  struct Case {
    std::string name;
    std::vector<json> replies;  // the last one repeated
    std::string error;
    // Expected GETs after the POST of the publish.
    size_t reads;
  };
  // In the first case a null ready list and then a partial one keep the wait going, and the third
  // read ends it. With nothing assigned, an empty ready list is enough, because it is present. The
  // last case has no ready list: with an interval of 5s and a time-out of 20s the reads fall at 0,
  // 5, 10, 15 and 20 seconds, which makes five reads and four sleeps.
  const Case cases[] = {
      {"ready on every assigned cluster",
       {Status({{"assignedClusters", {c1, c2}}, {"readyClusters", nullptr}}),
        Status({{"assignedClusters", {c1, c2}}, {"readyClusters", {c1}}}),
        Status({{"assignedClusters", {c1, c2}}, {"readyClusters", {c1, c2}}, {"failedClusters", json::array()}})},
       "", 3},
      {"nothing assigned, ready list present", {Status({{"readyClusters", json::array()}})}, "", 1},
      {"a failed cluster fails the publish",
       {Status({{"assignedClusters", {c1, c2}}, {"readyClusters", {c1}}, {"failedClusters", {c2}}})},
       "namespace web failed to publish on clusters: c2", 1},
      {"never ready", {Status({{"assignedClusters", {c1}}})}, "timed out after 20s waiting for namespace web to publish",
       5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case its own namespace, so replies one case leaves queued reach no other.
    const std::string name = "web" + std::to_string(n++);
    const std::string path = "/v2/config/project/p1/namespace/" + name;
    // The namespace has to exist before the publish, since a publish of an unknown one fails with
    // "does not exist", as the next test shows.
    fakeplatform::PutDeliveryObject(server, "namespace", "p1", name, c.replies.front());
    // Earlier replies are scripted for one use each and the last for 100, far more than the five
    // reads of the longest case, so polling never runs past the script.
    for (size_t i = 0; i < c.replies.size(); ++i)
      server.Script("GET", path, fakeplatform::Response::Json(200, c.replies[i]), i + 1 == c.replies.size() ? 100 : 1);
    // Drops what earlier cases sent, so that the first call below is this case's publish and the
    // count is its own.
    server.ClearJournal();
    // A new clock also empties the list of sleeps, which is counted at the end of the case.
    clock = utils::FakeClock();
    auto done = PublishNamespace(cfg, name, "p1", clock,
                                 {.wait = true, .interval = std::chrono::seconds(5),
                                  .timeout = std::chrono::seconds(20)});
    if (c.error.empty()) {
      EXPECT_TRUE(done) << done.error().Text();
    } else {
      ASSERT_FALSE(done);
      // The table writes "web" in its texts; the first occurrence is exchanged for the case's own
      // name, so the third case expects "namespace web2 failed to publish on clusters: c2".
      std::string error = c.error;
      error.replace(error.find("web"), 3, name);
      EXPECT_EQ(done.error().Text(), error);
    }
    auto calls = Calls();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "POST " + path + "/publish");
    EXPECT_EQ(calls.size(), c.reads + 1);
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i], "GET " + path);
    // The first read follows the publish at once; every later one after the interval.
    EXPECT_EQ(clock.sleeps.size(), c.reads - 1);
  }
}

TEST_F(Namespaces, MissingAndEscapedNames) {
  auto got = GetNamespace(cfg, "a/b?c", "p1");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(), "namespace a/b?c does not exist");
  // The slash and the question mark must be escaped, or the name would split into two path
  // segments and a query. The error text above keeps the name as the caller wrote it.
  EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/namespace/a%2Fb%3Fc");
  // Default options ask for no wait, and the missing namespace is still reported.
  auto published = PublishNamespace(cfg, "gone", "p1", clock, {});
  ASSERT_FALSE(published);
  EXPECT_EQ(published.error().Text(), "namespace gone does not exist");

  fakeplatform::PutDeliveryObject(server, "namespace", "p1", "web", Status(json::object()));
  ASSERT_TRUE(NamespaceV3DeleteWithName(cfg, "web", ""));  // the configured project
  EXPECT_EQ(server.Journal().back().method, "DELETE");
  EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/namespace/web");
  // "alpha" resolves to the same project p1, where the namespace is already gone. A delete reports
  // this with its own text, not with the "namespace %s does not exist" of the reads.
  auto again = NamespaceV3DeleteWithName(cfg, "web", "alpha");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().Text(), "resource does not exist");
}

}  // namespace
}  // namespace tkctl::namespace_

namespace tkctl::namespace_ {
namespace {

TEST_F(Namespaces, ListReadsTheWindowInPagesOfAtMostFifty) {
  struct ListCase {
    int count;
    long long limit, offset;
    std::vector<std::string> requests;  // "limit@offset" of each request
    std::vector<std::string> names;     // first and last name listed; empty when none
  };
  // With 120 namespaces, limit 70 and offset 30, the first page asks for 50 at 30 and the second
  // for the remaining 20 at 80, ending at ns099. With limit 1000 the third page still asks for 50
  // although 20 are left, and the covered count stops the reading. Exactly 50 namespaces need no
  // second request, and an offset past the end still costs one, which brings the count.
  const ListCase cases[] = {
      {0, 100, 0, {"50@0"}, {}},
      {120, 1000, 0, {"50@0", "50@50", "50@100"}, {"ns000", "ns119"}},
      {120, 100, 0, {"50@0", "50@50"}, {"ns000", "ns099"}},
      {120, 70, 30, {"50@30", "20@80"}, {"ns030", "ns099"}},
      {120, 5, 118, {"5@118"}, {"ns118", "ns119"}},
      {50, 100, 0, {"50@0"}, {"ns000", "ns049"}},
      {10, 3, 20, {"3@20"}, {}},
  };
  int project = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.limit << "@" << c.offset);
    // A project of its own for each case, so namespaces stored by earlier cases do not add to the
    // count.
    const std::string id = "q" + std::to_string(project++);
    for (int i = 0; i < c.count; ++i)
      fakeplatform::PutDeliveryObject(server, "namespace", id, utils::gofmt::Sprintf("ns%03d", i),
                                      {{"metadata", {{"name", utils::gofmt::Sprintf("ns%03d", i)}}}});
    server.ClearJournal();
    auto window = ListNamespaces(cfg, id, c.limit, c.offset);
    ASSERT_TRUE(window) << window.error().Text();
    // The count is the project's total and not the number listed: the last case expects 10 with no
    // items.
    EXPECT_EQ(window->count, c.count);
    std::vector<std::string> names;
    if (!window->items.empty()) names = {window->items.front().Metadata.Name, window->items.back().Metadata.Name};
    EXPECT_EQ(names, c.names);
    std::vector<std::string> requests;
    // The whole journal is read, so one page too many or too few fails the comparison below.
    for (const auto& req : server.Journal()) {
      EXPECT_EQ(req.query.find("options.limit="), 1u) << req.query;  // after the "&"
      requests.push_back(req.params.find("options.limit")->second + "@" + req.params.find("options.offset")->second);
    }
    EXPECT_EQ(requests, c.requests);
  }
}

TEST_F(Namespaces, CreateUpdateUnpublish) {
  models::Namespace ns;
  ns.Metadata.Name = "web";
  ASSERT_TRUE(CreateNamespace(cfg, ns, "p1"));
  EXPECT_EQ(server.Journal().back().method + " " + server.Journal().back().path, "POST /v2/config/project/p1/namespace");
  // The body is compared as compact JSON, with no space after the colon.
  EXPECT_NE(server.Journal().back().body.find("\"name\":\"web\""), std::string::npos);
  auto gone = UnPublishNamespace(cfg, "gone", "p1");
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().Text(), "namespace gone does not exist");
}

}  // namespace
}  // namespace tkctl::namespace_
