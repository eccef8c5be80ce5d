// What the tests of the platform clients share: a configuration that reaches the fake
// platform with the key pair its verifier accepts, and the journal read as request lines.
//
//   fakeplatform::FakePlatform server;
//   config::Config cfg;
//   ASSERT_TRUE(server.Start());
//   fakeplatform::Reach(cfg, server);
//   ... call the client with cfg ...
//   EXPECT_EQ(fakeplatform::RequestLines(server), (std::vector<std::string>{"GET /v2/..."}));
//
// or, as a fixture, `struct Gadgets : fakeplatform::ClientTest {...}` whose SetUp calls
// ClientTest::SetUp() and then installs the routes it needs, or
// `fakeplatform::RoadTest<fakeplatform::InstallGadgetRoutes>` where one road's routes do.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/clock.h"

namespace tkctl::fakeplatform {

// Points the configuration at the server with the default test key pair; the server's own
// certificate is not checked.
inline void Reach(config::Config& cfg, const FakePlatform& server) {
  cfg.RESTEndpoint = server.Endpoint();
  cfg.SkipServerCertValid = "true";
  cfg.APIKey = "test-api-key";
  cfg.APISecret = "test-api-secret";
  cfg.Clock = &utils::SystemClock();  // the server checks the signature's time against its own
}

// Each journalled request as "METHOD path", followed by "?query" when its query is not empty.
inline std::vector<std::string> RequestLines(const FakePlatform& server) {
  std::vector<std::string> out;
  for (const auto& r : server.Journal()) out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
  return out;
}

// A test of a platform client: the server started and cfg reaching it.
struct ClientTest : testing::Test {
  FakePlatform server;
  config::Config cfg;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    Reach(cfg, server);
  }
  std::vector<std::string> Calls() const { return RequestLines(server); }
};

// The same with the routes of one road installed, for the tests that need no others.
template <void (*Install)(FakePlatform&)>
struct RoadTest : ClientTest {
  void SetUp() override {
    ClientTest::SetUp();
    Install(server);
  }
};

}  // namespace tkctl::fakeplatform
