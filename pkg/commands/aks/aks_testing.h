// Test support of the AKS commands: a small command tree with the parents' flags the
// commands read (the root's `project`, `wait` and `debug`; `create cluster`'s `blueprint`
// and `config-file`), a test factory (fake clock, captured streams and log, the configuration
// of the fake platform), and the fake platform of the cluster client tests (project p1
// "alpha", here also p2 "beta") with the credential, blueprint and AKS routes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/options.h"
#include "pkg/commands/testing/test_factory.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/runtime/exit/exit.h"
#include "tests/fakeplatform/aks_road.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::commands::aks::testing {

class CommandTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    // The commands reach the platform, and look their project up, with their factory's
    // configuration.
    factory.tracker.config = Cfg();
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallCollectionRoutes(server, "blueprint");
    fakeplatform::InstallBlueprintRoutes(server);
    fakeplatform::InstallAksRoad(server);
    server.AddProject("p2", "beta");
    fakeplatform::PutProvider(server, "p1", {{"ID", "cred-9"}, {"name", "azure-creds"}, {"provider", 3}});
    fakeplatform::PutProvider(server, "p2", {{"ID", "cred-7"}, {"name", "azure-creds"}, {"provider", 3}});
    for (const char* p : {"p1", "p2"}) server.Put(std::string("rest:blueprint/") + p + "/default", {{"metadata", {{"name", "default"}}}});
    server.Put("rest:blueprint/p1/web", {{"metadata", {{"name", "web"}, {"labels", {{"corvane/published", "true"}}}}}});
  }
  void TearDown() override {
    EdgeTest::TearDown();
    exit::ClearExit();
  }

  // The project's default blueprints are "default" only (the next listing).
  void ScriptGlobals(const std::string& project = "p1") {
    server.Script("GET", "/v2/config/project/" + project + "/blueprint",
                  fakeplatform::Response::Json(200, {{"items", {{{"metadata", {{"name", "default"}}}}}}}));
  }

  // A root with the global flags, `create cluster` with its persistent flags, and the
  // command at `path` (below `create cluster`, or its own words) bound to the options.
  struct Tree {
    std::unique_ptr<cli::Command> root;
    cli::Command* leaf = nullptr;
  };
  Tree MakeTree(const std::vector<std::string>& path, std::shared_ptr<CmdOptions> options, bool cluster_flags) {
    Tree t;
    t.root = std::make_unique<cli::Command>("tkctl");
    auto& g = t.root->PersistentFlags();
    g.Bool("debug", "d", false, "Enable debug logs");
    g.Bool("wait", "", false, "Wait for the operation to complete");
    g.String("project", "p", "", "provide a specific project context");
    t.root->PersistentPreRunE = [](cli::Command&, const cli::Args&) -> utils::Result<void> { return {}; };
    cli::Command* at = t.root.get();
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      auto child = std::make_unique<cli::Command>(path[i]);
      if (cluster_flags && path[i] == "cluster") {
        child->PersistentFlags().String("blueprint", "b", "default", "Blueprint");
        AddYamlConfigFlag(*child, "Use this flag to create a cluster using a YAML file");
      }
      at = &at->AddCommand(std::move(child));
    }
    auto leaf = std::make_unique<cli::Command>(path.back());
    BindOptions(*leaf, std::move(options));
    t.leaf = &at->AddCommand(std::move(leaf));
    return t;
  }

  std::vector<fakeplatform::Request> SeenAt(const std::string& method, const std::string& contains) const {
    std::vector<fakeplatform::Request> out;
    for (const auto& r : server.Journal())
      if (r.method == method && r.path.find(contains) != std::string::npos) out.push_back(r);
    return out;
  }

  test::TestFactory factory;
};

}  // namespace tkctl::commands::aks::testing
