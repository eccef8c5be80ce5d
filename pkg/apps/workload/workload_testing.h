// Test support of the workload clients: the fake platform serving the workload routes with
// the project "alpha" (id "p1"), and a call whose configuration reaches it in that project.
// The process's exit record is cleared before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "pkg/runtime/exit/exit.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/testing/test_call.h"
#include "pkg/services/documents/helpers.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/workload_road.h"

namespace tkctl::workload {

struct WorkloadRoadTest : ::testing::Test {
  fakeplatform::FakePlatform server;
  context::test::TestCall test;
  config::Config& cfg = test.config;
  const documents::ListQuery query;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallWorkloadRoutes(server);
    fakeplatform::Reach(cfg, server);
    cfg.ProjectID = "p1";
    exit::ClearExit();
  }
  void TearDown() override { exit::ClearExit(); }
};

}  // namespace tkctl::workload
