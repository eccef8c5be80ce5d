// The typed road's agent applies against the fake platform: a file's agent comes back as it
// was decoded, a file of another kind sends nothing, and a pool document handed over as text
// is applied in its own project.
#include "pkg/apps/agent/v3.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/services/context/testing/test_call.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::agent {
namespace {

struct AgentApply : fakeplatform::ClientTest {
  context::test::TestCall test;

  void SetUp() override {
    ClientTest::SetUp();
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    cfg.ProjectName = "alpha";
  }
  context::Call Run() { return test.CallOver(cfg, test.out, test.err); }
};

TEST_F(AgentApply, TheDecodedAgentComesBack) {
  const auto path = std::filesystem::temp_directory_path() / ("agent-apply-" + std::to_string(::getpid()) + ".yaml");
  std::ofstream(path) << "apiVersion: gitops.plexora/v3\nkind: Agent\nmetadata:\n  name: ag1\n  project: p1\n"
                         "spec:\n  type: Docker\n";
  auto agent = AgentV3Apply(Run(), path.string());
  ASSERT_TRUE(agent) << agent.error().Text();
  ASSERT_NE(agent->get(), nullptr);
  EXPECT_EQ((*agent)->GetMetadata()->name, "ag1");
  EXPECT_EQ(fakeplatform::RequestLines(server),
            (std::vector<std::string>{"POST /apis/gitops.plexora/v3/projects/p1/agents"}));

  server.ClearJournal();
  std::ofstream(path, std::ios::trunc) << "apiVersion: gitops.plexora/v3\nkind: AgentPool\nmetadata:\n  name: ag1\n";
  auto other = AgentV3Apply(Run(), path.string());
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "unable to find agent in file '" + path.string() + "'");
  EXPECT_TRUE(server.Journal().empty());
  std::filesystem::remove(path);
}

TEST_F(AgentApply, APoolDocumentGivenAsText) {
  ASSERT_TRUE(AgentPoolApply(Run(), "pools.yaml",
                             "apiVersion: gitops.plexora/v3\nkind: AgentPool\nmetadata:\n  name: pool1\n"
                             "  project: p1\nspec:\n  agents: [ag1]\n"));
  EXPECT_EQ(fakeplatform::RequestLines(server),
            (std::vector<std::string>{"POST /apis/gitops.plexora/v3/projects/p1/agentpools"}));
  auto other = AgentPoolApply(Run(), "pools.yaml", "apiVersion: gitops.plexora/v3\nkind: Agent\nmetadata:\n  name: a\n");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "unable to find Agent Pool in file 'pools.yaml'");
  EXPECT_EQ(server.Journal().size(), 1u);
}

}  // namespace
}  // namespace tkctl::agent
