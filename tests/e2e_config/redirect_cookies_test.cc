// Cookies on the signed transport, seen from the built tkctl: a cookie set by a server
// during a redirect is sent nowhere afterwards, neither back to that server nor to the
// redirect's target on another port (cookies do not tell ports apart, so the target would
// otherwise receive the first server's cookie, past the filter that drops credentials).
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e_config/config_fixture.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl {
namespace {

using fakeplatform::FakePlatform;
using fakeplatform::Response;
using tests::e2e::Env;
using tests::e2e::kKey;
using tests::e2e::kSecret;

Response RedirectSettingCookie(std::string location) {
  Response r = Response::Redirect(302, std::move(location));
  r.headers.emplace_back("Set-Cookie", "session=first-server-session; Path=/");
  return r;
}

TEST(RedirectCookies, NoCookieFollowsARedirect) {
  FakePlatform first({.https = true, .port = 0, .api_key = kKey, .api_secret = kSecret});
  FakePlatform second({.https = true, .port = 0, .api_key = kKey, .api_secret = kSecret, .require_signature = false});
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(second.Start());
  first.AddProject("p1", "alpha");
  second.AddProject("p2", "beta");
  Env env;
  env.WriteConfig({{"rest_endpoint", first.Endpoint()},
                   {"api_key", kKey},
                   {"api_secret", kSecret},
                   {"skip_server_cert_check", "true"},
                   {"project_id", "p1"}});

  // To another origin: the name look-up is sent on to the second server.
  first.Script("GET", "/auth/v1/projects/", RedirectSettingCookie(second.BaseURL() + "/auth/v1/projects/?q=beta"));
  auto r = env.Run({"config", "show", "-p", "beta", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["project_id"], "p2");
  auto landed = second.Journal();
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].path, "/auth/v1/projects/");
  EXPECT_FALSE(landed[0].HasHeader("Cookie")) << landed[0].Header("Cookie");
  EXPECT_FALSE(landed[0].HasHeader("Key"));

  // Within the same origin the cookie does not come back either.
  first.ClearJournal();
  first.Script("GET", "/auth/v1/projects/", RedirectSettingCookie("/auth/v1/projects/?q=alpha"));
  auto same = env.Run({"config", "show", "-p", "alpha", "-o", "json"});
  ASSERT_EQ(same.exit_code, 0) << same.out << same.err;
  EXPECT_EQ(nlohmann::json::parse(same.out)["project_id"], "p1");
  int searches = 0;
  for (const auto& req : first.Journal()) {
    EXPECT_FALSE(req.HasHeader("Cookie")) << req.path << ": " << req.Header("Cookie");
    searches += req.path == "/auth/v1/projects/";
  }
  EXPECT_EQ(searches, 2);  // the redirect and the request it led to
}

}  // namespace
}  // namespace tkctl
