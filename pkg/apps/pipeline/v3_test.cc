// The typed road's pipeline deletes against the fake platform: over the older REST request,
// by name in the given project (empty: the configured one), and from a file in the project
// its document names, as written.
#include "pkg/apps/pipeline/v3.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/services/context/testing/test_call.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/gitops_road.h"

namespace tkctl::pipeline {
namespace {

// Two projects exist, alpha with id p1 and beta with id p2, and alpha is the configured one. A
// request path holding p2 thus shows that the given name was resolved and the default not used.
struct PipelineDelete : testing::Test {
  fakeplatform::FakePlatform server;
  context::test::TestCall test;
  // The process id keeps test processes running side by side from sharing the file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pipeline-delete-" + std::to_string(::getpid()) + ".yaml");

  void SetUp() override {
    // A failed start ends SetUp here, and gtest then does not run the test body.
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallGitopsRoutes(server);
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "beta");
    fakeplatform::Reach(test.config, server);
    test.config.ProjectName = "alpha";
  }
  void TearDown() override { std::filesystem::remove(path); }

  std::vector<std::string> Deletes() const {
    std::vector<std::string> out;
    // Look-ups also land in the journal; only the DELETE requests count, in the order they were
    // made.
    for (const auto& r : server.Journal())
      if (r.method == "DELETE") out.push_back(r.path);
    return out;
  }
};

TEST_F(PipelineDelete, ByNameAndFromAFile) {
  const std::string p1 = "/v2/pipeline/project/p1/pipeline/web", p2 = "/v2/pipeline/project/p2/pipeline/web";
  const std::string head = "apiVersion: gitops.plexora/v3\nkind: Pipeline\nmetadata:\n  name: web\n";
  struct Case {
    const char* name;
    const char* project;   // by name; nullptr: from the file holding `document`
    std::string document;
    std::vector<std::string> deletes;
    std::string error;     // empty: success
  } cases[] = {
      {"name in the configured project", "", "", {p1}, ""},
      {"name in a project given", "beta", "", {p2}, ""},
      {"file naming its project", nullptr, head + "  project: beta\n", {p2}, ""},
      {"file naming no project", nullptr, head, {}, "failed to find project with name ()"},
      {"file of another kind", nullptr, "apiVersion: gitops.plexora/v3\nkind: Agent\nmetadata:\n  name: web\n", {},
       "unable to find pipeline in file '" + path.string() + "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both pipelines are put back each round, since an earlier case may have deleted one.
    fakeplatform::PutGitopsObject(server, "pipeline", "p1", "web", {{"metadata", {{"name", "web"}}}});
    fakeplatform::PutGitopsObject(server, "pipeline", "p2", "web", {{"metadata", {{"name", "web"}}}});
    // Cleared after the set-up and before the call, so the journal holds this case's requests
    // alone.
    server.ClearJournal();
    utils::Result<void> done;
    if (c.project != nullptr) {
      done = PipelineV3DeleteWithName(test.Call(), "web", c.project);
    } else {
      // The temporary stream is closed at the end of this statement, so the document is on disk
      // before the delete reads it.
      std::ofstream(path, std::ios::trunc) << c.document;
      done = PipelineV3Delete(test.Call(), path.string());
    }
    // For the failing cases the expected list is empty, which checks that no DELETE was sent
    // before the error.
    EXPECT_EQ(Deletes(), c.deletes);
    EXPECT_EQ(done ? std::string() : done.error().Text(), c.error);
  }
}

}  // namespace
}  // namespace tkctl::pipeline
