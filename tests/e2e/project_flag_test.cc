// The global project flag: resolved to the project's id through the platform before the
// command runs, for this run only.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::tests::e2e {
namespace {

struct ProjectFlag : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  std::string config_text;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    config_text = ReadFile(WritePlatformConfig(env, server));
  }

  // Look-ups by name; loading the configuration itself may also ask for the configured
  // project's name by id.
  std::vector<fakeplatform::Request> NameLookups() const {
    std::vector<fakeplatform::Request> out;
    for (auto& req : server.Journal())
      if (req.path == "/auth/v1/projects/" && req.query.starts_with("q=")) out.push_back(req);
    return out;
  }
};

TEST_F(ProjectFlag, KnownNameIsLookedUpWithASignedRequest) {
  auto r = env.Run({"-p", "alpha", "version"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(r.err.starts_with("VERSION: ")) << r.err;
  auto journal = NameLookups();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].method, "GET");
  EXPECT_EQ(journal[0].path, "/auth/v1/projects/");
  EXPECT_EQ(journal[0].query, "q=alpha");
  EXPECT_TRUE(journal[0].signature_ok) << journal[0].verify_error;
  // The configuration file is not changed.
  EXPECT_EQ(ReadFile(env.ConfigPath()), config_text);
}

TEST_F(ProjectFlag, UnknownNameFailsWithTheLookupError) {
  auto r = env.Run({"version", "--project", "nosuch"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Error: failed to find project with name (nosuch)\n");
}

TEST_F(ProjectFlag, NotGivenMeansNoLookup) {
  auto r = env.Run({"version"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(NameLookups().empty());
}

}  // namespace
}  // namespace tkctl::tests::e2e
