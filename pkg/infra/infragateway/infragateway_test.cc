// Gateway agents against the fake platform: create and delete with their lines, the list page
// and its failures, look-up by exact name, the configuration download and health, and names
// kept inside their path segment.
#include "pkg/infra/infragateway/infragateway.h"

#include <gtest/gtest.h>

#include <iostream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::infragateway {
namespace infragateway_test {

using fakeplatform::Response;
using Json = nlohmann::json;

// A small gateway service on the fake platform: POST stores the body under "gw/" plus its name,
// DELETE erases that key, and the list route returns what is stored. Download and health answer
// with fixed replies whatever the name.
struct Gateways : cluster::testing::EdgeTest {
  log::Logger logger{stderr, utils::SystemClock()};
  config::Config cfg;
  void SetUp() override {
    // The base fixture is set up first, since the configuration and the routes below build on it.
    EdgeTest::SetUp();
    cfg = Cfg();
    const std::string base = "/v2/infra/project/p1/gateway";
    // The end anchor keeps this route off the /download and /health paths. List requests carry a
    // query and still land here, so the pattern is matched against the path alone. The handler
    // ignores limit and offset and returns every stored gateway.
    server.Route("GET", "^" + base + "$", [](fakeplatform::FakePlatform& s, const fakeplatform::Request&,
                                             const std::smatch&) {
      Json items = Json::array();
      for (const auto& key : s.Keys("gw/")) items.push_back(*s.Get(key));
      return Response::Json(200, {{"metadata", {{"count", items.size()}}}, {"items", items}});
    });
    server.Route("POST", "^" + base + "$", [](fakeplatform::FakePlatform& s, const fakeplatform::Request& req,
                                              const std::smatch&) {
      Json body = Json::parse(req.body);
      s.Put("gw/" + body["metadata"]["name"].get<std::string>(), body);
      return Response::Json(200, body);
    });
    server.Route("DELETE", "^" + base + "/([^/]+)$", [](fakeplatform::FakePlatform& s, const fakeplatform::Request&,
                                                         const std::smatch& m) {
      // Erase tells whether the key existed, so deleting an unknown gateway answers 404.
      return s.Erase("gw/" + m[1].str()) ? Response::Json(200, Json::object()) : Response::Json(404, {{"error", "x"}});
    });
    server.Route("GET", "^" + base + "/([^/]+)/download$",
                 [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                   return Response::Json(200, {{"content_type", "application/yaml"}, {"data", "a2luZDogQWdlbnQK"}});
                 });
    server.Route("GET", "^" + base + "/([^/]+)/health$",
                 [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                   return Response::Text(200, "{\"healthy\": true}");
                 });
  }
};

TEST_F(Gateways, Lifecycle) {
  // Capturing has to start before the calls, which write to std::cout.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(Create(logger, cfg, "gw1", "vsphere", std::cout));
  ASSERT_TRUE(Create(logger, cfg, "gw10", "vsphere", std::cout));
  // "gw10" begins with "gw1"; removing it must leave gw1 in place for the lookups below.
  ASSERT_TRUE(Delete(logger, cfg, "gw10", std::cout));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Request submitted successfully to create gateway agent.\n"
            "Request submitted successfully to create gateway agent.\n"
            "Request submitted successfully to delete infra gateway .\n");
  auto posts = Seen("POST");
  ASSERT_EQ(posts.size(), 2u);
  // Both sides are compared as parsed JSON, so the order of members in the sent text does not
  // matter.
  EXPECT_EQ(Json::parse(posts[0].body), (Json{{"metadata", {{"name", "gw1"}}}, {"spec", {{"gatewayType", "vsphere"}}}}));

  auto got = Get(logger, cfg, "gw1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->spec.gatewayType, "vsphere");
  // Shows that Get reads the listing, with the default page size of 10000. One stored gateway is a
  // short page, so a single request at offset 0 is enough.
  EXPECT_EQ(Target(Last()), "/v2/infra/project/p1/gateway?limit=10000&offset=0");
  // "gw" is a prefix of the stored "gw1" and must still not be found.
  EXPECT_EQ(Get(logger, cfg, "gw").error().Text(), "resource gw of type gateway not found");

  auto body = DownloadGatewayConfig("gw1", cfg);
  ASSERT_TRUE(body) << body.error().Text();
  EXPECT_EQ(body->content_type, "application/yaml");
  // The route sends the data encoded; the decoded text is expected, so decoding belongs to reading
  // the reply.
  EXPECT_EQ(body->data, "kind: Agent\n");
  EXPECT_EQ(Health(cfg, "gw1").value(), "{\"healthy\": true}");

  // A name stays one path segment.
  server.ClearJournal();
  testing::internal::CaptureStdout();
  // Unencoded, this name would climb out of the collection and into project p2. No such gateway is
  // stored, so the delete fails as well.
  EXPECT_FALSE(Delete(logger, cfg, "../p2/gateway/x", std::cout));
  // The text is not checked, but the capture has to be ended: googletest allows one stdout capture
  // at a time.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Last().path, "/v2/infra/project/p1/gateway/..%2Fp2%2Fgateway%2Fx");
}

TEST_F(Gateways, ListFailures) {
  EXPECT_EQ(ListInfraGateway(cfg, -1, 0).error().Text(), "provided limit (-1) or offset (0) cannot be negative");
  // An empty journal proves that the negative limit was refused before a request went out.
  EXPECT_TRUE(server.Journal().empty());
  // The scripted reply takes the place of the route set up in SetUp.
  server.Script("GET", "/v2/infra/project/p1/gateway", Response::Text(500, "boom"));
  auto failed = ListInfraGateway(cfg, 10, 0);
  ASSERT_FALSE(failed);
  // Just the prefix is compared, because the rest is the transport's own error text.
  EXPECT_TRUE(failed.error().Text().starts_with("there was an error while fetching gateway agents: "))
      << failed.error().Text();
  // Valid JSON with status 200, but a list where an object is expected, so the request succeeds
  // and the decoding fails.
  server.Script("GET", "/v2/infra/project/p1/gateway", Response::Text(200, "[]"));
  EXPECT_EQ(ListInfraGateway(cfg, 10, 0).error().Text(),
            "could not complete operation list on resource  of type infragateway");
  // Failures of the transport pass unchanged and print nothing.
  server.Script("POST", "/v2/infra/project/p1/gateway", Response::Text(403, "{\"detail\": \"no\"}"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Create(logger, cfg, "gw2", "vsphere", std::cout));
  // The success line must not appear when the platform refuses the request.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace infragateway_test
}  // namespace tkctl::infragateway
