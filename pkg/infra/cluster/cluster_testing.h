// Test support of the older REST clients: a fake platform on loopback with the older
// cluster road installed and a configuration of the test's own pointing at it (project "p1").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::cluster::testing {

class EdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallEdgeRoad(server);
    auto& c = configuration;
    c.Profile = "prod";
    fakeplatform::Reach(c, server);
    c.ProjectID = "p1";
    c.ProjectName = "alpha";
    server.AddProject("p1", "alpha");
  }
  // The configuration the calls under test are given: the one pointing at the server.
  config::Config& Cfg() { return configuration; }

  // The requests seen, optionally only those of one method.
  std::vector<fakeplatform::Request> Seen(const std::string& method = "") const {
    std::vector<fakeplatform::Request> out;
    for (auto& r : server.Journal()) {
      if (method.empty() || r.method == method) out.push_back(r);
    }
    return out;
  }
  fakeplatform::Request Last() const {
    auto j = server.Journal();
    return j.empty() ? fakeplatform::Request{} : j.back();
  }
  // The writing requests seen (every method but GET), as "METHOD path?query".
  std::vector<std::string> Writes() const {
    std::vector<std::string> out;
    for (const auto& r : server.Journal())
      if (r.method != "GET") out.push_back(r.method + " " + Target(r));
    return out;
  }
  // Path and query as sent.
  static std::string Target(const fakeplatform::Request& r) {
    return r.query.empty() ? r.path : r.path + "?" + r.query;
  }

  fakeplatform::FakePlatform server;
  config::Config configuration;
};

}  // namespace tkctl::cluster::testing
