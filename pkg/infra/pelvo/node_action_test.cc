// Node actions and the installer-certificate lifetime against the fake platform: the
// cluster look-up on the edge road, the refusals that come before any typed request, the
// bodies and paths of the sub-endpoint calls, and the lines printed for each outcome.
#include <gtest/gtest.h>

#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/pelvo/node_action.h"

namespace tkctl::pelvo {
namespace {

using fakeplatform::Response;
const std::string kObj = "/apis/infra.plexora/v3/projects/alpha/clusters/";

class NodeActionTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm"}, {"id", "e1"}, {"cluster_type", "manual"}});
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm-2"}, {"id", "e2"}, {"cluster_type", "manual"}});
    fakeplatform::PutEdgeCluster(server, "p1", {{"name", "eks1"}, {"id", "e3"}, {"cluster_type", "aws-eks"}});
    server.Route("POST", "^/apis/infra\\.plexora/v3/projects/[^/]+/clusters/[^/]+/.*",
                 [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                   if (req.Header("X-Api-Key") != "test-api-key") return Response::Json(401, {{"error", "unauthorized"}});
                   return Response::Json(200, {{"message", "node " + req.path.substr(req.path.rfind('/') + 1) + " done"}});
                 });
    logger.SetLevel(log::Level::kDebug);
    logger.SetStackTraces(false);
  }
  std::vector<fakeplatform::Request> Typed() const {
    std::vector<fakeplatform::Request> out;
    for (auto& r : server.Journal()) {
      if (r.path.rfind("/apis/", 0) == 0) out.push_back(r);
    }
    return out;
  }
  std::vector<std::string> lines;
  log::Logger logger{[this](std::string_view l) { lines.emplace_back(l); }, [] { return std::int64_t{0}; }};
  std::ostringstream out;
};

TEST_F(NodeActionTest, EachActionSendsItsBodyAndPrintsItsOutcome) {
  struct Case {
    NodeActionRequest req;
    std::string path, body, printed;
  };
  const Case cases[] = {
      {{"bm", "n1", "cordon"}, "bm/nodes/n1/actions/cordon", R"({"drain":{"gracePeriod":-1}})", "node cordon done\n"},
      {{"bm", "n1", "uncordon"}, "bm/nodes/n1/actions/uncordon", R"({"drain":{"gracePeriod":-1}})",
       "node uncordon done\n"},
      {{"bm", "n1", "drain", true, true, true, 0}, "bm/nodes/n1/actions/drain",
       R"({"drain":{"ignoreDaemonsets":true,"deleteEmptydirData":true,"force":true}})",
       "Request is submitted, and it will take 0 seconds to terminate gracefully.\n"},
      {{"bm", "n1", "drain", false, true, false, 30}, "bm/nodes/n1/actions/drain",
       R"({"drain":{"deleteEmptydirData":true,"gracePeriod":30}})",
       "Request is submitted, and it will take 30 seconds to terminate gracefully.\n"},
      {{"bm", "n1", "drain"}, "bm/nodes/n1/actions/drain", R"({"drain":{"gracePeriod":-1}})",
       "Action/Operation submitted and this will take 3 to 5 minutes.\n"},
      // A node name is one path segment whatever it holds.
      {{"bm", "n/1 x", "reboot"}, "bm/nodes/n%2F1%20x/actions/reboot", R"({"drain":{"gracePeriod":-1}})",
       "Action/Operation submitted and this will take 3 to 5 minutes.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.req.action + " " + c.path);
    out.str("");
    lines.clear();
    auto r = CreateNodeAction(false, logger, Cfg(), c.req, out);
    ASSERT_TRUE(r) << r.error().Text();
    auto sent = Typed().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, kObj + c.path);
    EXPECT_EQ(sent.query, "");
    EXPECT_EQ(sent.body, c.body);
    EXPECT_EQ(out.str(), c.printed);
    // The cluster is looked up by a search on the edge records, in the configured project.
    auto search = Seen("GET").back();
    EXPECT_EQ(Target(search), "/edge/v1/projects/p1/edges/?q=bm");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("name: bm, node_name: " + c.req.node + ", action_name: " + c.req.action),
              std::string::npos)
        << lines[0];
  }
}

TEST_F(NodeActionTest, RefusalsComeBeforeAnyTypedRequest) {
  struct Case {
    std::string cluster;
    std::string project_name;
    std::string action_error, cert_error;
    bool searched;
  };
  const Case cases[] = {
      // Only an exact name counts, whatever else the list holds.
      {"bm-", "alpha", "clustername bm- does not exist", "clustername bm- does not exist", true},
      {"BM", "alpha", "clustername BM does not exist", "clustername BM does not exist", true},
      {"eks1", "alpha", "node action does not support for aws-eks cluster type",
       "quillop certificate configure does not support for aws-eks cluster type", true},
      {"", "alpha", "node action does not support for  cluster type",
       "quillop certificate configure does not support for  cluster type", false},
      {"bm", "", "failed to get the project name", "failed to get the project name", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cluster + "/" + c.project_name);
    config::Config cfg = Cfg();
    cfg.ProjectName = c.project_name;
    const size_t before = Seen("GET").size();
    auto action = CreateNodeAction(false, logger, cfg, {c.cluster, "n1", "drain"}, out);
    ASSERT_FALSE(action);
    EXPECT_EQ(action.error().Text(), c.action_error);
    auto cert = CreateQuillopCertConfiguration(false, logger, cfg, c.cluster, 30, out);
    ASSERT_FALSE(cert);
    EXPECT_EQ(cert.error().Text(), c.cert_error);
    EXPECT_EQ(Seen("GET").size() - before, c.searched ? 2u : 0u);
  }
  EXPECT_TRUE(Typed().empty());
  EXPECT_EQ(out.str(), "");

  // A failed search is passed on.
  server.Script("GET", "/edge/v1/projects/p1/edges/", Response::Text(500, "boom"), 2);
  auto failed = CreateNodeAction(false, logger, Cfg(), {"bm", "n1", "cordon"}, out);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Text().rfind("there was an error while fetching edges: ", 0), 0u) << failed.error().Text();
  auto cert = CreateQuillopCertConfiguration(false, logger, Cfg(), "bm", 30, out);
  ASSERT_FALSE(cert);
  EXPECT_EQ(cert.error().Text().rfind("there was an error while fetching edges: ", 0), 0u) << cert.error().Text();
  // A reply that is no list of edges.
  server.Script("GET", "/edge/v1/projects/p1/edges/", Response::Text(200, "not json"));
  EXPECT_EQ(CreateNodeAction(false, logger, Cfg(), {"bm", "n1", "cordon"}, out).error().Text(),
            "could not complete operation list on resource  of type EdgeData");
  EXPECT_TRUE(Typed().empty());
}

TEST_F(NodeActionTest, PlatformRepliesOfAnAction) {
  // A cordon reply that is not JSON: the request went out, the failure is printed and returned.
  server.Script("POST", kObj + "bm/nodes/n1/actions/cordon", Response::Text(200, "queued"));
  auto r = CreateNodeAction(false, logger, Cfg(), {"bm", "n1", "cordon"}, out);
  ASSERT_FALSE(r);
  ASSERT_EQ(Typed().size(), 1u);
  EXPECT_EQ(out.str(), "Error unmarshalling JSON: " + r.error().Text() + "\n");
  EXPECT_FALSE(r.error().Text().empty());

  // The answer to a drain is not read; a refusal by the platform is passed on.
  out.str("");
  server.Script("POST", kObj + "bm/nodes/n1/actions/drain", Response::Text(200, "queued"));
  ASSERT_TRUE(CreateNodeAction(false, logger, Cfg(), {"bm", "n1", "drain"}, out));
  server.Script("POST", kObj + "bm/nodes/n1/actions/drain", Response::Json(403, {{"error", "forbidden"}}));
  auto denied = CreateNodeAction(false, logger, Cfg(), {"bm", "n1", "drain"}, out);
  ASSERT_FALSE(denied);
  EXPECT_EQ(out.str(), "Action/Operation submitted and this will take 3 to 5 minutes.\n");
}

TEST_F(NodeActionTest, InstallerCertificateLifetime) {
  auto r = CreateQuillopCertConfiguration(false, logger, Cfg(), "bm", 365, out);
  ASSERT_TRUE(r) << r.error().Text();
  auto sent = Typed().back();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, kObj + "bm/installerconfig");
  EXPECT_EQ(sent.query, "");
  EXPECT_EQ(sent.body, R"({"installer_ttl":365})");
  EXPECT_EQ(out.str(), "projectName alpha\nRequest submitted successfully to configure quillop certificate(s).\n");
  EXPECT_TRUE(lines.empty());

  // A refusal by the platform comes back after the project line, without the success line.
  out.str("");
  server.Script("POST", kObj + "bm/installerconfig", Response::Json(500, {{"error", "boom"}}));
  ASSERT_FALSE(CreateQuillopCertConfiguration(false, logger, Cfg(), "bm", 7, out));
  EXPECT_EQ(Typed().back().body, R"({"installer_ttl":7})");
  EXPECT_EQ(out.str(), "projectName alpha\n");
}

}  // namespace
}  // namespace tkctl::pelvo
