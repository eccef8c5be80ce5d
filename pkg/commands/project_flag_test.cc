// The project of a command line against the fake platform: the flag's name resolved, the
// configured project as the fallback, and the pending exit record of an unknown name.
#include "pkg/commands/project_flag.h"

#include <gtest/gtest.h>

#include "pkg/commands/testing/test_factory.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::commands {
namespace {

class ProjectFlag : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "alpha-two");
  }
  void TearDown() override { exit::ClearExit(); }
  fakeplatform::FakePlatform server;
  test::TestFactory factory;  // the command's configuration and exit record
};

TEST_F(ProjectFlag, ProjectFromFlagOrConfig) {
  config::Config& c = factory.Config();
  fakeplatform::Reach(c, server);
  cli::Command cmd("get");
  std::string project;
  cmd.Flags().StringVar(&project, "project", "p", "", "project");
  exit::ClearExit();

  EXPECT_EQ(GetProjectIdFromFlagAndConfig(factory, cmd).error().Text(),
            "project context couldn't be determined. Please use --project argument or init tkctl with the project "
            "context using \"tkctl config set project <project name>\"");
  EXPECT_FALSE(factory.exit_record);
  c.ProjectID = "p2";
  EXPECT_EQ(*GetProjectIdFromFlagAndConfig(factory, cmd), "p2");
  EXPECT_FALSE(GetProjectIdFromFlag(factory, cmd));

  ASSERT_TRUE(cmd.ParseFlags({"--project", "alpha"}, nullptr));
  EXPECT_EQ(*GetProjectIdFromFlagAndConfig(factory, cmd), "p1");
  EXPECT_EQ(*GetProjectNameFromFlagAndConfig(cmd), "alpha");

  ASSERT_TRUE(cmd.ParseFlags({"--project", "missing"}, nullptr));
  EXPECT_EQ(GetProjectIdFromFlagAndConfig(factory, cmd).error().Text(), "failed to find project with name (missing)");
  ASSERT_TRUE(factory.exit_record);
  EXPECT_EQ(factory.exit_record->Message, "Project not found");
  EXPECT_FALSE(exit::PendingExit());  // the command's record, not the process's
}

}  // namespace
}  // namespace tkctl::commands
