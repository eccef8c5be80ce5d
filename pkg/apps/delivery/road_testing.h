// Test support of the delivery kinds: the fake platform serving the typed road, and a call
// whose configuration reaches it with the fake's key, in the project "alpha".
#pragma once

#include <gtest/gtest.h>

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
};

}  // namespace tkctl::delivery
