/*
 * Checks the path from a configuration to a working typed client: how the debug switch reaches the
 * request context, which credentials go out on the wire, whose trust store decides on a
 * certificate, and what a connection holds for each way of asking. The wire tests start a local
 * HTTPS server and read its journal of received requests; the others look at the context or the
 * connection record alone.
 */
#include "pkg/hub/client/factory/factory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "pkg/services/context/testing/test_call.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/testing/env.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::hub::client::factory {
namespace {

TEST(V3Context, DebugFromFlagOrEnvironment) {
  // The flag's part: the command layer reads it (commands::ReadGlobalOptions) and hands it here.
  EXPECT_EQ(GetV3Context(false).Value("debug"), "false");
  EXPECT_EQ(GetV3Context(true).Value("debug"), "true");

  // Pairs of a TF_LOG value and the "debug" value expected from it. The lower-case "debug" row
  // pins the comparison as case-sensitive.
  const char* cases[][2] = {{"DEBUG", "true"}, {"TRACE", "true"}, {"debug", "false"}, {"INFO", "false"}, {"", "false"}};
  utils::testing::EnvGuard env;
  for (const auto& c : cases) {
    env.Set("TF_LOG", c[0]);
    EXPECT_EQ(GetV3Context(DebugFromEnvironment(utils::ProcessEnvironment())).Value("debug"), c[1]) << c[0];
  }
  // A variable that is not set at all must also give "false", not an absent value.
  env.Unset("TF_LOG");
  EXPECT_EQ(GetV3Context(DebugFromEnvironment(utils::ProcessEnvironment())).Value("debug"), "false");
}

// The connection takes the key of the configuration it is given (an impersonated user's
// included: the configuration accessor puts that key in place before the command reads it).
TEST(V3Client, BuiltFromConfiguration) {
  context::test::TestCall test;
  test.config.RESTEndpoint = "127.0.0.1:1";
  test.config.APIKey = "";
  // The failure comes from making the client, so nothing has to listen at the address above.
  auto none = Connect(ConnectionOf(test.config, {.debug = DebugFromEnvironment(utils::ProcessEnvironment())}));
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "empty api key");

  fakeplatform::FakePlatform::Options o;
  o.https = true;
  fakeplatform::FakePlatform server(o);
  ASSERT_TRUE(server.Start());
  server.Route("GET", "^/apis/.*", [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
    return fakeplatform::Response::Text(200, "ok");
  });
  test.config.RESTEndpoint = server.Endpoint();
  test.config.APIKey = "other-key";
  // The secret and the organisation are filled in so that their absence from the request, checked
  // below, proves something.
  test.config.APISecret = "other-secret";
  test.config.OrganizationName = "org";
  // The profile turns this text into its boolean; without it the server's certificate would be
  // checked against a store that does not name it.
  test.config.SkipServerCertValid = "true";
  auto got = Connect(ConnectionOf(test.config, {.debug = false}));
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->context.Value("debug"), "false");
  auto req = hub::NewHubExtRequest("/apis/x?", "", "GET");
  ASSERT_TRUE(got->client->InfraV3().Dynamic()->ExtMethod(got->context, *req));
  auto seen = server.Journal().back();
  EXPECT_EQ(seen.Header("X-Api-Key"), "other-key");  // the impersonated user's key
  EXPECT_FALSE(seen.HasHeader("X-Organization-Id"));
  EXPECT_FALSE(seen.HasHeader("Authorization"));
  // Searches the values under all header names, so the secret would be found wherever it was put;
  // "other-key" does not contain the word.
  for (const auto& [name, value] : seen.headers) EXPECT_EQ(value.find("secret"), std::string::npos) << name;
  // rfind at position 0 is a prefix test, which leaves the rest of the agent text free.
  EXPECT_EQ(seen.Header("User-Agent").rfind("TKCTL/", 0), 0u);
}

// A checked connection trusts the store its configuration's environment names, and only
// that environment's: the process's own variables are not read.
TEST(V3Client, ChecksTheCertificateWithTheEnvironmentsTrustStore) {
  fakeplatform::FakePlatform::Options o;
  o.https = true;
  fakeplatform::FakePlatform server(o);
  ASSERT_TRUE(server.Start());
  server.Route("GET", "^/apis/.*", [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
    return fakeplatform::Response::Text(200, "ok");
  });
  context::test::TestCall test;
  test.config.RESTEndpoint = server.Endpoint();
  test.config.APIKey = "key-1";
  test.config.SkipServerCertValid = "false";
  // Builds a new connection and client on each use, so a change to test.config.Env between two
  // uses takes effect. A failure to connect and a failed request both count as false.
  auto call = [&] {
    auto got = Connect(ConnectionOf(test.config, {.debug = false}));
    if (!got) return false;
    auto req = hub::NewHubExtRequest("/apis/x?", "", "GET");
    return got->client->InfraV3().Dynamic()->ExtMethod(got->context, *req).has_value();
  };

  // The process names the right certificate while the configuration's environment names none. A
  // client that read the process's variables would succeed here and fail the test.
  utils::testing::EnvGuard process;
  process.Set("SSL_CERT_FILE", server.CertFile());
  utils::MapEnvironment none;
  test.config.Env = &none;
  EXPECT_FALSE(call());
  // An empty journal shows that the connection was given up before a request was recorded.
  EXPECT_TRUE(server.Journal().empty());
  // Put back before the second half, so that success there can come from the map alone.
  process.Restore();

  utils::MapEnvironment trusting;
  trusting.vars["SSL_CERT_FILE"] = server.CertFile();
  test.config.Env = &trusting;
  // The connection holds the environment by pointer, so the map must live through the calls made
  // with it.
  EXPECT_EQ(ConnectionOf(test.config, {}).env, &trusting);
  EXPECT_TRUE(call());
  // Exactly one entry: the refused call added nothing.
  ASSERT_EQ(server.Journal().size(), 1u);
  EXPECT_TRUE(server.Journal().back().tls);
}

// Each caller states what its connection holds beyond the profile: the plain client's user
// agent, the debug switch of the request context (or none) and the logger.
TEST(Connection, HoldsWhatItsCallerNames) {
  context::test::TestCall test;
  test.config.RESTEndpoint = "127.0.0.1:1";
  test.config.APIKey = "key-1";
  test.config.SkipServerCertValid = "true";
  test.config.ProjectName = "alpha";
  test.globals.Debug = true;
  const context::Call run = test.Call();
  struct Case {
    const char* name;
    Connection conn;
    bool plain;
    std::string debug;  // the context's "debug" value; empty: none
    bool logger;
  };
  // Separates an absent debug switch, expected as an empty value, from an explicit false, expected
  // as "false". The run's Debug is true, so the fourth case gets "true", and the fifth gets no
  // value because its last argument is false, yet keeps the logger.
  const Case cases[] = {
      {"profile only", ConnectionOf(test.config, {}), false, "", false},
      {"debug and logger", ConnectionOf(test.config, {.debug = false, .logger = &test.Logger()}), false, "false", true},
      {"plain client", ConnectionOf(test.config, {.plain_client = true, .debug = std::nullopt}), true, "", false},
      {"the run's", RunConnection(run), false, "true", true},
      {"the run's, plain, no debug", RunConnection(run, true, false), true, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.conn.endpoint, test.config.GetAppAuthProfile().URL);
    EXPECT_EQ(c.conn.api_key, "key-1");
    // Holds for the plain cases too: the record keeps the profile's choice, and it is
    // NewTypedClient that overrides it.
    EXPECT_TRUE(c.conn.skip_verify);
    EXPECT_EQ(c.conn.project, "alpha");
    EXPECT_EQ(c.conn.user_agent.empty(), c.plain);
    if (!c.plain) {
      EXPECT_EQ(c.conn.user_agent.rfind("TKCTL/", 0), 0u) << c.conn.user_agent;
    }
    EXPECT_EQ(c.conn.context.Value("debug"), c.debug);
    // Compared by address: the connection must point at the very logger it was given.
    EXPECT_EQ(c.conn.logger, c.logger ? &test.Logger() : nullptr);
  }
}

}  // namespace
}  // namespace tkctl::hub::client::factory
