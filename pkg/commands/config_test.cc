// The configuration commands run against a test factory: the configuration record and the
// run context are the test's own, the results land in captured streams and the file in a
// temporary home directory, so nothing of the process or the user's home is touched.
#include "pkg/commands/config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include "utils/json/nlohmann.h"

#include "pkg/commands/global.h"
#include "pkg/commands/testing/test_factory.h"
#include "pkg/runtime/exit/exit.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::commands {
namespace {

namespace fs = std::filesystem;
using test::TestFactory;

// root (global flags, no hooks) > config > init, show, set > project, each bound to a new
// options object made with the factory.
struct ConfigTree {
  explicit ConfigTree(Factory& factory) : global(std::make_shared<GlobalOptions>(factory)) {
    global->AddFlags(root);
    // The commands write to the call's output, and the framework its errors, on the factory's
    // streams.
    factory.HandStreams(root);
    auto& config = root.AddCommand(std::make_unique<cli::Command>("config"));
    BindOptions(config.AddCommand(std::make_unique<cli::Command>("init")), std::make_shared<ConfigInitOptions>(factory));
    BindOptions(config.AddCommand(std::make_unique<cli::Command>("show")), std::make_shared<ConfigShowOptions>(factory));
    auto& set = config.AddCommand(std::make_unique<cli::Command>("set"));
    BindOptions(set.AddCommand(std::make_unique<cli::Command>("project")),
                std::make_shared<ConfigSetProjectOptions>(factory));
  }
  utils::Result<void> Run(const cli::ArgList& args) { return root.Execute(args); }

  cli::Command root{"tkctl"};
  std::shared_ptr<GlobalOptions> global;
};

struct ConfigCommands : ::testing::Test {
  void SetUp() override { exit::ClearExit(); }
  void TearDown() override { exit::ClearExit(); }

  std::string ConfigPath() const { return f.context.ConfigFilename(); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TestFactory f;
  ConfigTree tree{f};
};

TEST_F(ConfigCommands, ShowWritesTheMaskedRecordToTheFactoryStream) {
  f.tracker.config.Profile = "prod";
  f.tracker.config.APIKey = "key-1";
  f.tracker.config.APISecret = "secret-1";
  f.tracker.config.RESTEndpoint = "127.0.0.1:1";
  f.tracker.Source.APIKey = "Environment variable";

  ASSERT_TRUE(tree.Run({"config", "show", "-o", "json"}));
  auto shown = nlohmann::json::parse(f.out.str());
  EXPECT_EQ(shown["rest_endpoint"], "127.0.0.1:1");
  EXPECT_EQ(shown["api_secret"], "********");
  EXPECT_EQ(shown["profile"], "prod");
  EXPECT_FALSE(shown.contains("source"));
  EXPECT_EQ(f.out.str().find("secret-1"), std::string::npos);
  // Start and end lines went to the factory's logger, not to the process's standard error.
  ASSERT_EQ(f.log_lines.size(), 2u);
  EXPECT_NE(f.log_lines[0].find("Start [tkctl config show]"), std::string::npos) << f.log_lines[0];
  EXPECT_NE(f.log_lines[1].find("End [tkctl config show]"), std::string::npos) << f.log_lines[1];

  f.out.str("");
  ASSERT_TRUE(tree.Run({"config", "show", "-o", "json", "--source"}));
  shown = nlohmann::json::parse(f.out.str());
  EXPECT_EQ(shown["source"]["api_key"], "Environment variable");
  EXPECT_EQ(shown["api_secret"], "********");
}

TEST_F(ConfigCommands, InitInstallsTheFileInTheFactoryHome) {
  fs::path input = f.HomePath() / "in.json";
  std::ofstream(input) << R"({"api_key":"k","api_secret":"s","rest_endpoint":"127.0.0.1:9","extra":1})";

  ASSERT_TRUE(tree.Run({"config", "init", input.string()}));
  EXPECT_FALSE(exit::PendingExit().has_value());
  EXPECT_EQ(ConfigPath(), (f.HomePath() / ".tovik" / "cli" / "config.json").string());
  auto saved = nlohmann::json::parse(Read(ConfigPath()));
  EXPECT_EQ(saved["api_key"], "k");
  EXPECT_EQ(saved["profile"], "prod");  // a file without a profile gets the default one
  EXPECT_FALSE(saved.contains("extra"));
  EXPECT_EQ(fs::status(ConfigPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ConfigCommands, InitWithMissingFieldsLeavesTheInstalledFileAlone) {
  fs::create_directories(fs::path(ConfigPath()).parent_path());
  std::ofstream(ConfigPath()) << "old";
  fs::path input = f.HomePath() / "in.json";
  std::ofstream(input) << R"({"api_secret":"s"})";

  ASSERT_TRUE(tree.Run({"config", "init", input.string()}));
  ASSERT_TRUE(exit::PendingExit().has_value());
  EXPECT_EQ(exit::PendingExit()->Message, "Config file has missing fields " + input.string());
  EXPECT_EQ(exit::PendingExit()->ReturnCode, 1);
  EXPECT_EQ(Read(ConfigPath()), "old");
}

struct ConfigSetProject : ConfigCommands {
  void SetUp() override {
    ConfigCommands::SetUp();
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    server.AddProject("p9", "locked", /*accessible=*/false);
    config::Config file;
    fakeplatform::Reach(file, server);
    f.tracker.file = file;
    f.tracker.config = file;
    f.tracker.config.Profile = "prod";  // from the built-in profile: never written back
  }
  fakeplatform::FakePlatform server;
};

TEST_F(ConfigSetProject, WritesTheFileRecordWithTheProjectInTheFactoryHome) {
  ASSERT_TRUE(tree.Run({"config", "set", "project", "alpha"}));
  EXPECT_FALSE(exit::PendingExit().has_value()) << exit::PendingExit()->String();
  auto saved = nlohmann::json::parse(Read(ConfigPath()));
  EXPECT_EQ(saved["project_id"], "p1");
  EXPECT_EQ(saved["project_name"], "alpha");
  EXPECT_EQ(saved["api_key"], "test-api-key");
  EXPECT_FALSE(saved.contains("profile"));
  EXPECT_EQ(f.Config().ProjectID, "p1");
}

TEST_F(ConfigSetProject, AnUnreachableProjectWritesNothing) {
  ASSERT_TRUE(tree.Run({"config", "set", "project", "locked"}));
  ASSERT_TRUE(exit::PendingExit().has_value());
  EXPECT_EQ(exit::PendingExit()->Message, "Failed to set project locked");
  EXPECT_FALSE(fs::exists(ConfigPath()));
  EXPECT_EQ(f.Config().ProjectID, "");
}

}  // namespace
}  // namespace tkctl::commands
