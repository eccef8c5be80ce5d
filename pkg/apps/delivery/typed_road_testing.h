// Test support of the delivery calls on the typed road: the fake platform serving it, and a
// test call whose configuration points at it in project "alpha", signed with the test key.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/services/context/testing/test_call.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::delivery {

struct TypedRoadTest : ::testing::Test {
  fakeplatform::FakePlatform server;
  context::test::TestCall test;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    config::Config& cfg = test.config;
    cfg.RESTEndpoint = server.Endpoint();
    cfg.SkipServerCertValid = "true";
    cfg.APIKey = "test-api-key";
    cfg.ProjectName = "alpha";
  }
  // Every request the server saw, in order, as "METHOD path".
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& req : server.Journal()) calls.push_back(req.method + " " + req.path);
    return calls;
  }
};

}  // namespace tkctl::delivery
