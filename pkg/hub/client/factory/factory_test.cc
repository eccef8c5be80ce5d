#include "pkg/hub/client/factory/factory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "pkg/cli/command.h"
#include "pkg/config/config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/testing/env.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::hub::client::factory {
namespace {

TEST(V3Context, DebugFromFlagOrEnvironment) {
  cli::Command cmd("apply");
  cmd.PersistentFlags().Bool("debug", "", false, "debug");
  EXPECT_EQ(GetV3Context(&cmd).Value("debug"), "false");
  ASSERT_TRUE(cmd.PersistentFlags().Set("debug", "true"));
  EXPECT_EQ(GetV3Context(&cmd).Value("debug"), "true");
  cli::Command bare("x");
  EXPECT_EQ(GetV3Context(&bare).Value("debug"), "false");  // no such flag: off

  const char* cases[][2] = {{"DEBUG", "true"}, {"TRACE", "true"}, {"debug", "false"}, {"INFO", "false"}, {"", "false"}};
  utils::testing::EnvGuard env;
  for (const auto& c : cases) {
    env.Set("TF_LOG", c[0]);
    EXPECT_EQ(GetV3Context(nullptr).Value("debug"), c[1]) << c[0];
  }
  env.Unset("TF_LOG");
  EXPECT_EQ(GetV3Context(nullptr).Value("debug"), "false");
}

TEST(DryRun, OnlyWhenGivenAndOn) {
  EXPECT_FALSE(IsDryRunEnabled(nullptr));
  cli::Command none("x");
  EXPECT_FALSE(IsDryRunEnabled(&none));
  cli::Command cmd("apply");
  cmd.Flags().Bool("dry-run", "", true, "dry run");
  EXPECT_FALSE(IsDryRunEnabled(&cmd));  // default true, but not on the line
  ASSERT_TRUE(cmd.Flags().Set("dry-run", "false"));
  EXPECT_FALSE(IsDryRunEnabled(&cmd));
  ASSERT_TRUE(cmd.Flags().Set("dry-run", "true"));
  EXPECT_TRUE(IsDryRunEnabled(&cmd));
}

TEST(V3Client, BuiltFromConfiguration) {
  config::ResetForTest();
  config::GetTracker().config.RESTEndpoint = "127.0.0.1:1";
  config::GetTracker().config.APIKey = "";
  auto none = GetV3ClientAndContext(nullptr);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "empty api key");

  fakeplatform::FakePlatform::Options o;
  o.https = true;
  fakeplatform::FakePlatform server(o);
  ASSERT_TRUE(server.Start());
  server.Route("GET", "^/apis/.*", [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
    return fakeplatform::Response::Text(200, "ok");
  });
  config::GetTracker().config.RESTEndpoint = server.Endpoint();
  config::GetTracker().config.APIKey = "key-1";
  config::GetTracker().config.APISecret = "secret-1";
  config::GetTracker().config.OrganizationName = "org";
  config::GetTracker().config.SkipServerCertValid = "true";
  config::SetImpersonation("other-key", "other-secret");
  cli::Command cmd("apply");
  cmd.Flags().Bool("debug", "", false, "");
  auto got = GetV3ClientAndContext(&cmd);
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->first.Value("debug"), "false");
  auto req = hub::NewHubExtRequest("/apis/x?", "", "GET");
  ASSERT_TRUE(got->second->InfraV3().Dynamic()->ExtMethod(got->first, *req));
  auto seen = server.Journal().back();
  EXPECT_EQ(seen.Header("X-Api-Key"), "other-key");  // the impersonated user's key
  EXPECT_FALSE(seen.HasHeader("X-Organization-Id"));
  EXPECT_FALSE(seen.HasHeader("Authorization"));
  for (const auto& [name, value] : seen.headers) EXPECT_EQ(value.find("secret"), std::string::npos) << name;
  EXPECT_EQ(seen.Header("User-Agent").rfind("TKCTL/", 0), 0u);
  config::ResetForTest();
}

}  // namespace
}  // namespace tkctl::hub::client::factory
