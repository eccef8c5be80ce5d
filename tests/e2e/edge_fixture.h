// The set-up the cluster command tests share: the fake platform on loopback with project
// p1 ("alpha") and its edge cluster road, and a configuration pointing tkctl at it. A test's
// own SetUp calls this one first, then adds the roads and records it needs.
#pragma once

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::tests::e2e {

struct EdgeFixture : ::testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallEdgeRoad(server);
    WritePlatformConfig(env, server, "p1", "alpha");
  }

  // What `create cluster aks` reads and writes: the credential "azure-creds" (id cred-9) and
  // the default blueprint of p1, and the AKS road.
  void InstallAksCreation() {
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallCollectionRoutes(server, "blueprint");
    fakeplatform::InstallAksRoad(server);
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-9"}, {"name", "azure-creds"}, {"provider", 3}});
    server.Put("rest:blueprint/p1/default", {{"metadata", {{"name", "default"}}}});
  }
};

}  // namespace tkctl::tests::e2e
