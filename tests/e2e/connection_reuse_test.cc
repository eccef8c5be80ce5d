// The signed transport's kept-alive connections seen from the platform: a listing that
// looks every cluster up sends its look-ups over one connection, and a kept connection the
// platform drops is opened again for a look-up without the user seeing it.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
namespace fp = fakeplatform;

constexpr const char* kRecordPath = "/edge/v1/projects/p1/edges/";

struct KeptConnections : testing::Test {
  fp::FakePlatform server{fp::FakePlatform::Options{}};
  Env env;

  // Clusters on both roads, so that the current kind's table finds each one's record.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fp::InstallEdgeRoad(server);
    fp::InstallTypedRoad(server, "test-api-key");
    server.AddProject("p1", "alpha");
    WritePlatformConfig(env, server, "p1", "alpha");
    env.SetWorkDir(env.Home());
    for (int i = 1; i <= 4; ++i) {
      const std::string name = "c" + std::to_string(i);
      fp::PutEdgeCluster(server, "p1", {{"name", name}, {"id", "id" + name}, {"cluster_type", "imported"},
                                        {"project_id", "p1"}});
      fp::PutTypedObject(server, "/apis/infra.plexora/v3/projects/alpha", "clusters", name,
                         {{"apiVersion", "infra.plexora/v3"}, {"kind", "Cluster"},
                          {"metadata", {{"name", name}, {"project", "alpha"}}},
                          {"spec", {{"type", "imported"}, {"blueprintConfig", {{"name", "default"}}},
                                    {"config", json::object()}}},
                          {"status", {{"provisionStatus", "CLUSTER_PROVISION_COMPLETE"}}}});
    }
  }

  // The look-ups of the table: a project by name and a cluster's record, per cluster.
  std::vector<fp::Request> LookUps() const {
    std::vector<fp::Request> out;
    for (const auto& r : server.Journal())
      if (r.method == "GET" && (r.path == "/auth/v1/projects/" || r.path == kRecordPath)) out.push_back(r);
    return out;
  }
};

TEST_F(KeptConnections, ListingLooksEveryClusterUpOverOneConnection) {
  auto r = env.Run({"get", "clusters", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* name : {"| c1 ", "| c2 ", "| c3 ", "| c4 "}) EXPECT_NE(r.out.find(name), std::string::npos) << r.out;
  auto looked = LookUps();
  ASSERT_EQ(looked.size(), 8u);
  std::set<std::string> connections;
  for (const auto& req : looked) {
    EXPECT_TRUE(req.signature_ok) << req.target << ": " << req.verify_error;
    connections.insert(req.connection);
  }
  EXPECT_EQ(connections.size(), 1u) << "the eight look-ups came over " << connections.size() << " connections";
}

// The platform drops the kept connection just as the first cluster's record is asked for
// on it: the look-up goes again over a new connection, and the table is the same as
// without the drop.
TEST_F(KeptConnections, DroppedConnectionIsOpenedAgainForALookUp) {
  auto plain = env.Run({"get", "clusters", "--v3"});
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  server.ClearJournal();
  server.Script("GET", kRecordPath, fp::Response{.status = 200, .body = "", .content_type = "application/json",
                                            .headers = {}, .drop_connection = true});
  auto r = env.Run({"get", "clusters", "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, plain.out);
  EXPECT_EQ(r.err, plain.err);
  auto looked = LookUps();
  ASSERT_EQ(looked.size(), 9u);
  std::vector<fp::Request> edges;
  for (const auto& req : looked)
    if (req.path == kRecordPath) edges.push_back(req);
  ASSERT_EQ(edges.size(), 5u);
  // The dropped request, then the same request again on another connection.
  EXPECT_EQ(edges[0].target, edges[1].target);
  EXPECT_NE(edges[0].connection, edges[1].connection);
  EXPECT_TRUE(edges[1].signature_ok) << edges[1].verify_error;
}

}  // namespace
}  // namespace tkctl::tests::e2e
