// The fixture of the multi-document apply and delete tests: the fake platform with its
// typed store and the apply routes, a configuration pointing at it (project p1 "alpha"),
// and small builders of resource documents.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/apply_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::tests::e2e {

struct ApplyFixture : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "beta");
    fakeplatform::InstallApplyRoutes(server);
    WritePlatformConfig(env, server, "p1", "alpha");
  }

  // "METHOD path" of every request to the typed road and the cluster apply routes.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& req : server.Journal())
      if (req.path.starts_with("/apis/") || req.path.find("/clusterctl/") != std::string::npos)
        out.push_back(req.method + " " + req.path);
    return out;
  }
};

inline std::string AddonDoc(const std::string& name, const std::string& project = "p1",
                            const std::string& version = "v1") {
  std::string doc = "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: " + name + "\n";
  if (!project.empty()) doc += "  project: " + project + "\n";
  return doc + "spec:\n  version: " + version + "\n  namespace: logging\n";
}

inline std::string ClusterDoc(const std::string& name) {
  return "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: " + name +
         "\n  project: p1\nspec:\n  type: imported\n  config:\n    kubernetesProvider: EKS\n";
}

inline std::string Join(const std::vector<std::string>& docs) {
  std::string out;
  for (const auto& d : docs) out += (out.empty() ? "" : "---\n") + d;
  return out;
}

}  // namespace tkctl::tests::e2e
