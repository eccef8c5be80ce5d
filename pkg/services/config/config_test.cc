/*
 * Checks the configuration record, its file forms, the merging of file, environment and profile
 * values, and the project look-ups. Tests of a local record or tracker need no set-up; those that
 * use the disk or the process-wide tracker run in a fixture that resets that state before and
 * after. The server tests add a running fake platform, drive InitConfig or a look-up against it,
 * and then read the tracker, the printed text and the server's journal of requests.
 */
#include "pkg/services/config/config.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "pkg/runtime/log/log.h"
#include "tests/fakeplatform/client_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/testing/env.h"

namespace tkctl::config {
namespace {

// A file that cannot be opened gives an empty string, so the caller's comparison fails rather than
// this helper.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives a test its own directory, a context that points into it and an in-memory environment. The
// tracker and the impersonation values are static, so without the resets one test's settings would
// be merged into the next one's.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetForTest();
    // The process id keeps parallel runs apart, the test name keeps the tests of one process
    // apart.
    dir = std::filesystem::temp_directory_path() /
          ("cfg-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again, so a run that was killed may have left a directory of this name.
    std::filesystem::remove_all(dir);
    // The directory is only named here, not made: a test that writes no file runs without one, and
    // Save has to create both levels itself.
    ctx.ConfigDir = (dir / ".tovik" / "cli").string();
    ctx.ConfigFile = "config.json";
  }
  void TearDown() override {
    ResetForTest();
    std::filesystem::remove_all(dir);
  }
  // Replaces any earlier text, as the stream truncates. The unnamed stream closes at the end of
  // its statement, so the text is on disk before the next Load.
  void WriteConfig(const std::string& text) {
    std::filesystem::create_directories(ctx.ConfigDir);
    std::ofstream(ctx.ConfigFilename()) << text;
  }

  std::filesystem::path dir;
  context::CliContext ctx;
  utils::MapEnvironment env;
};

// The port is compared whole and not as a prefix: ":80" selects http and is dropped, while ":800"
// stays https and keeps its port.
TEST(Endpoint, Port80IsPlainHttpWithoutPort) {
  const std::pair<const char*, const char*> cases[] = {
      {"console.example:80", "http://console.example"},
      {"console.example:8443", "https://console.example:8443"},
      {"console.example", "https://console.example"},
      {"127.0.0.1:80", "http://127.0.0.1"},
      {"[::1]:80", "http://[::1]"},
      {"console.example:800", "https://console.example:800"},
  };
  for (const auto& [endpoint, url] : cases) EXPECT_EQ(EndpointURL(endpoint), url) << endpoint;
}

// An empty record and no record are different results: "dev" gives a record with nothing set, not
// even its profile name, while the unknown "qa" gives none.
TEST(Profiles, BuiltInRecords) {
  EXPECT_EQ(NewDefaultConfig("prod")->Profile, "prod");
  EXPECT_EQ(NewDefaultConfig("prod")->SkipServerCertValid, "false");
  EXPECT_EQ(NewDefaultConfig("prod")->RESTEndpoint.find(':'), std::string::npos);
  EXPECT_EQ(NewDefaultConfig("staging")->Profile, "staging");
  EXPECT_EQ(*NewDefaultConfig("dev"), Config{});
  // The host part depends on the machine the test runs on, so only the port is compared.
  EXPECT_TRUE(NewDefaultConfig("opdev")->RESTEndpoint.ends_with(":80"));
  EXPECT_FALSE(NewDefaultConfig("qa"));
}

// The check stops at its first failure, in the order profile set, profile known, key set. Each
// step here mends only what was reported before it. A missing endpoint is no failure, as the last
// line shows.
TEST(Check, MiniCheckMessages) {
  Config c;
  EXPECT_EQ(c.MiniCheck().error().Text(), "profile name not defined");
  c.Profile = "qa";
  EXPECT_EQ(c.MiniCheck().error().Text(), "unknown profile name");
  c.Profile = "dev";
  EXPECT_EQ(c.MiniCheck().error().Text(), "api key not defined");
  c.APIKey = "k";
  EXPECT_TRUE(c.MiniCheck());
}

// An endpoint is a host with an optional port up to 65535, with no scheme, path, user, query or
// fragment. An IPv6 address needs brackets to keep its own colons apart from the port's, so
// "[::1]" passes and "::1" does not.
TEST(Check, EndpointForms) {
  // The empty value has to pass, because InitConfig checks each variable's value whether it was
  // set or not.
  for (const char* ok : {"console.example", "console.example:8443", "127.0.0.1:80", "[::1]", "[::1]:8443",
                         "my_host.internal:65535", ""}) {
    EXPECT_TRUE(CheckSetting("rest_endpoint", "rest_endpoint", ok)) << ok;
  }
  for (const char* bad : {"https://console.example", "console.example/", "console.example:", "console.example:65536",
                          "console.example:-1", "a b", "[::1]x", "[]:1", "::1", "user@host", "host?x", "host#x"}) {
    EXPECT_FALSE(CheckSetting("rest_endpoint", "rest_endpoint", bad)) << bad;
  }
  // Settings that never reach a header or the host are not checked here.
  EXPECT_TRUE(CheckSetting("project_name", "project_name", "a\nb"));
  // The ops endpoint may carry a scheme, which the REST endpoint may not, but line breaks are
  // refused in it as well.
  EXPECT_TRUE(CheckSetting("ops_endpoint", "ops_endpoint", "https://ops.example"));
  EXPECT_FALSE(CheckSetting("ops_endpoint", "ops_endpoint", "ops.example\r\n"));
  Config c;
  // Positions count from 1: "k" is at 1 and the line feed, 0x0A, at 2.
  c.APIKey = "k\n";
  EXPECT_EQ(c.Validate().error().Text(),
            "api_key: control character 0x0A at position 2 is not allowed (the value is sent in a request header)");
}

TEST(Profile, AppProfileFromConfig) {
  Config c;
  c.RESTEndpoint = "api.example:443";
  c.APIKey = "k";
  c.APISecret = "s";
  // Only the exact text "true" turns the certificate check off. Any other spelling leaves it on,
  // so a mistyped value does not weaken the connection.
  for (const char* text : {"True", "1", "false", ""}) {
    c.SkipServerCertValid = text;
    EXPECT_FALSE(c.GetAppAuthProfile().SkipServerCertValid) << text;
  }
  c.SkipServerCertValid = "true";
  auto p = c.GetAppAuthProfile();
  EXPECT_TRUE(p.SkipServerCertValid);
  EXPECT_EQ(p.Name, "app");
  // Port 443 stays in the URL although https implies it; 80 is the one that is dropped.
  EXPECT_EQ(p.URL, "https://api.example:443");
  EXPECT_EQ(p.Key, "k");
  EXPECT_EQ(p.Secret, "s");
  // The whole map is compared: the header is present even when its value is empty, and no other is
  // added.
  EXPECT_EQ(p.AdditionalHeaders, (std::map<std::string, std::string>{{"X-ORGANIZATION-ID", ""}}));
  c.OPSEndpoint = "ops.example:80";
  EXPECT_EQ(c.GetOpsAuthProfile().URL, "http://ops.example");
  EXPECT_EQ(c.GetOpsAuthProfile().Name, "ops");
}

// The last argument of Merge decides conflicts: with false a value only fills a setting that is
// still empty, with true a non-empty value replaces the one held. The three merges follow the
// order InitConfig uses.
TEST(Tracker, MergeRules) {
  ConfigTracker t;
  Config file;
  file.APIKey = "file-key";
  file.ProjectID = "p1";
  file.ProjectName = "alpha";
  file.OrganizationName = "org";
  t.Merge(file, "File f", false);
  EXPECT_EQ(t.Source.APIKey, "File f");
  EXPECT_EQ(t.Source.RESTEndpoint, "File f");  // empty keys take the (empty) value and the source
  EXPECT_EQ(t.Source.ProjectName, "");          // the project id's source stands for both
  EXPECT_EQ(t.Source.OrganizationName, "");     // never a source

  Config env;
  env.APIKey = "env-key";
  env.ProjectName = "ignored";  // no id: the project is not taken
  t.Merge(env, "Environment variable", true);
  EXPECT_EQ(t.config.APIKey, "env-key");
  EXPECT_EQ(t.Source.APIKey, "Environment variable");
  EXPECT_EQ(t.config.ProjectName, "alpha");
  EXPECT_EQ(t.config.OrganizationName, "org");  // an empty organisation does not replace

  // The key is already "env-key", so the default is passed over; the ops endpoint is still empty
  // after two merges, so it takes both the value and the source.
  Config defaults;
  defaults.APIKey = "default-key";
  defaults.OPSEndpoint = "ops";
  t.Merge(defaults, "Profile prod default", false);
  EXPECT_EQ(t.config.APIKey, "env-key");
  EXPECT_EQ(t.config.OPSEndpoint, "ops");
  EXPECT_EQ(t.Source.OPSEndpoint, "Profile prod default");
}

TEST_F(ConfigTest, FileFormAndSave) {
  Config c;
  c.Profile = "prod";
  c.APIKey = "k<&>";
  c.OrganizationName = "org";
  std::string path = ctx.ConfigFilename();
  ASSERT_TRUE(c.Save(path));
  EXPECT_EQ(ReadFile(path),
            "{\n   \"profile\": \"prod\",\n   \"api_key\": \"k\\u003c\\u0026\\u003e\",\n   \"organization_name\": "
            "\"org\"\n}\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission bits. The file can hold the key and the
  // secret, so only its owner may read it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(ctx.ConfigDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  Config back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back, c);
  // The redacted form is compact and leaves the key out entirely, where the masked form would show
  // stars in its place.
  EXPECT_EQ(c.Redacted(), "{\"profile\":\"prod\",\"organization_name\":\"org\"}");
}

// Each key of the list is one setting of the file: read into the record alone, written back
// under its own name, and refused when it holds no text.
TEST(ConfigKeys, EachKeyIsOneSettingOfTheFile) {
  const auto keys = ConfigKeys();
  ASSERT_EQ(keys.size(), 9u);
  EXPECT_EQ(keys.front(), "profile");
  for (const auto key : keys) {
    SCOPED_TRACE(std::string(key));
    const std::string value = key == "skip_server_cert_check" ? "true" : "v";
    auto c = Config::Read(R"({")" + std::string(key) + R"(":")" + value + R"("})");
    ASSERT_TRUE(c) << c.error().Text();
    // The whole text is compared, so a value that also landed in another setting would show up as
    // a second member.
    EXPECT_EQ(c->Write(), R"({")" + std::string(key) + R"(":")" + value + "\"}\n");
    EXPECT_FALSE(Config::Read(R"({")" + std::string(key) + R"(":1})"));
  }
}

// A plain file stands where a parent directory is needed. That makes the creation fail for every
// user, root included, which taking permissions away would not.
TEST_F(ConfigTest, SaveReportsDirectoryFailure) {
  std::filesystem::create_directories(dir);
  std::ofstream((dir / "blocker").string()) << "x";
  Config c;
  auto r = c.Save((dir / "blocker" / "sub" / "config.json").string());
  ASSERT_FALSE(r);
  // Only the start is compared, because the rest is the system's own error text.
  EXPECT_TRUE(r.error().Text().starts_with("TKCTL config director path [" + (dir / "blocker" / "sub").string() +
                                           "] doesn't exist and attempt to create it failed with error ["))
      << r.error().Text();
}

// An unknown key is skipped whatever its type, but a known key holding a number fails the whole
// load.
TEST_F(ConfigTest, LoadIgnoresUnknownKeysAndRefusesNonText) {
  WriteConfig(R"({"api_key":"k","extra":{"x":1}})");
  Config c;
  ASSERT_TRUE(c.Load(ctx.ConfigFilename()));
  EXPECT_EQ(c.APIKey, "k");
  WriteConfig(R"({"api_key":5})");
  EXPECT_FALSE(c.Load(ctx.ConfigFilename()));
  WriteConfig("not json");
  EXPECT_FALSE(c.Load(ctx.ConfigFilename()));
}

TEST_F(ConfigTest, MissingKeyAndEndpointLines) {
  // Only the variables handed in count: the process's own are not read.
  utils::testing::EnvGuard process;
  process.Set("TKCTL_API_KEY", "process-key");
  process.Set("TKCTL_REST_ENDPOINT", "process.example:443");
  std::ostringstream out;
  // With no file and no variables, both missing settings are printed before the error returns, so
  // the user learns of them in one run.
  auto r = InitConfig(ctx, env, out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "Please set above parameters for tkctl execution");
  EXPECT_EQ(out.str(),
            "TKCTL_API_KEY is not set, Please set using TKCTL_API_KEY environment variable\n"
            "TKCTL_REST_ENDPOINT is not set, Please set using TKCTL_REST_ENDPOINT environment variable\n");

  // Only the key: the prod record's endpoint does not help, it is merged after the check.
  ResetForTest();
  env.vars["TKCTL_API_KEY"] = "k";
  std::ostringstream out2;
  EXPECT_FALSE(InitConfig(ctx, env, out2));
  EXPECT_EQ(out2.str(), "TKCTL_REST_ENDPOINT is not set, Please set using TKCTL_REST_ENDPOINT environment variable\n");
}

class ConfigServerTest : public ConfigTest {
 protected:
  // The base must run first: its reset replaces the tracker, and a clock set earlier would be
  // lost. If the server does not start, the fatal failure keeps the test body from running.
  void SetUp() override {
    ConfigTest::SetUp();
    GetTracker().config.Clock = &utils::SystemClock();  // the server checks the signed time
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    server.AddProject("p2", "alpha-two");
  }
  // The environment of a run against the fake platform: its endpoint and a key it knows.
  void ReachServerFromEnvironment() {
    env.vars["TKCTL_API_KEY"] = "test-api-key";
    env.vars["TKCTL_REST_ENDPOINT"] = server.Endpoint();
  }
  fakeplatform::FakePlatform server;
};

TEST_F(ConfigServerTest, MergeOrderFileEnvironmentProfile) {
  // The key is the same in the file and in the environment, so only its recorded source can tell
  // which of them won. The secret and the endpoint come from the file alone.
  WriteConfig(R"({"api_key":"test-api-key","api_secret":"test-api-secret","rest_endpoint":")" + server.Endpoint() +
              R"(","skip_server_cert_check":"true","project_id":"p1","organization_name":"org"})");
  env.vars["TKCTL_API_KEY"] = "test-api-key";
  // An empty variable counts as not set, so the file's "org" survives the merge.
  env.vars["TKCTL_ORGANIZATION"] = "";
  std::ostringstream out;
  ASSERT_TRUE(InitConfig(ctx, env, out)) << out.str();
  EXPECT_EQ(out.str(), "");
  const ConfigTracker& t = GetTracker();
  std::string file_source = "File " + ctx.ConfigFilename();
  EXPECT_EQ(t.Source.APIKey, "Environment variable");
  EXPECT_EQ(t.Source.APISecret, file_source);
  EXPECT_EQ(t.Source.RESTEndpoint, file_source);
  // Neither the file nor the environment names a profile. InitConfig then picks prod, whose record
  // fills the ops endpoint but leaves the REST endpoint, already set, to the file.
  EXPECT_EQ(t.config.Profile, "prod");
  EXPECT_EQ(t.Source.Profile, "Default");
  EXPECT_EQ(t.config.OPSEndpoint, NewProductionConfig().OPSEndpoint);
  EXPECT_EQ(t.Source.OPSEndpoint, "Profile prod default");
  EXPECT_EQ(t.config.OrganizationName, "org");
  // The name was looked up by id through the signed transport.
  EXPECT_EQ(t.config.ProjectName, "alpha");
  EXPECT_EQ(t.Source.ProjectID, file_source);
  // The name look-up is the last request of the run; its signature needs the key and the file's
  // secret together.
  EXPECT_TRUE(server.Journal().back().signature_ok);
  EXPECT_TRUE(MiniCheck());
}

// An empty setting takes the source of a merge even when the value merged is empty too, so the ops
// endpoint names the dev profile without having a value. The key is set and keeps its own source.
TEST_F(ConfigServerTest, DevProfileFillsNothingButRecordsItsSource) {
  ReachServerFromEnvironment();
  env.vars["TKCTL_PROFILE"] = "dev";
  env.vars["TKCTL_SKIP_SERVER_CERT_VALIDATION"] = "true";
  std::ostringstream out;
  ASSERT_TRUE(InitConfig(ctx, env, out));
  EXPECT_EQ(GetTracker().config.OPSEndpoint, "");
  EXPECT_EQ(GetTracker().Source.OPSEndpoint, "Profile dev default");
  EXPECT_EQ(GetTracker().Source.APIKey, "Environment variable");
}

// There is no record to merge for "qa", so InitConfig skips that step and succeeds; the name is
// refused only by MiniCheck.
TEST_F(ConfigServerTest, UnknownProfileLoadsButFailsTheCheck) {
  ReachServerFromEnvironment();
  env.vars["TKCTL_PROFILE"] = "qa";
  std::ostringstream out;
  ASSERT_TRUE(InitConfig(ctx, env, out));
  EXPECT_EQ(MiniCheck().error().Text(), "unknown profile name");
}

TEST_F(ConfigServerTest, ProjectFromEnvironment) {
  ReachServerFromEnvironment();
  env.vars["TKCTL_API_SECRET"] = "test-api-secret";
  env.vars["TKCTL_SKIP_SERVER_CERT_VALIDATION"] = "true";
  env.vars["TKCTL_PROJECT"] = "alpha";
  std::ostringstream out;
  ASSERT_TRUE(InitConfig(ctx, env, out));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(GetTracker().config.ProjectID, "p1");  // "alpha-two" also matched the search
  EXPECT_EQ(GetTracker().config.ProjectName, "alpha");
  EXPECT_EQ(GetTracker().Source.ProjectID, "Environment variable");
  // The search by name comes before any other request, so it is at the front of the journal.
  auto search = server.Journal().front();
  EXPECT_EQ(search.path, "/auth/v1/projects/");
  EXPECT_EQ(search.query, "q=alpha");

  // The reset forgets the project found above, while the variables in env stay, so only the
  // project's name has to be set anew.
  ResetForTest();
  env.vars["TKCTL_PROJECT"] = "nope";
  std::ostringstream out2;
  // An unknown project is a warning and not an error: the run goes on, here with no project at
  // all.
  ASSERT_TRUE(InitConfig(ctx, env, out2));
  EXPECT_EQ(out2.str(),
            "Project (nope) configured as environment variable \"TKCTL_PROJECT\" is invalid. Please configure a "
            "valid project. Ignoring the environmental variable for now..\n");
  EXPECT_EQ(GetTracker().config.ProjectID, "");
}

TEST_F(ConfigServerTest, ProjectLookups) {
  Config c;
  fakeplatform::Reach(c, server);
  // The search can return several projects, and only an exact name counts, letter case included:
  // "Alpha" finds nothing.
  EXPECT_EQ(*GetProjectIdByNameInConfig(c, "alpha-two"), "p2");
  EXPECT_EQ(GetProjectIdByNameInConfig(c, "Alpha").error().Text(), "failed to find project with name (Alpha)");
  // Taking either of two equal names could act on the wrong project, so the look-up fails with the
  // same text as for no match.
  server.AddProject("p3", "alpha");  // two exact matches
  EXPECT_EQ(GetProjectIdByNameInConfig(c, "alpha").error().Text(), "failed to find project with name (alpha)");
  // A name with characters that mean something in a URL goes out encoded.
  EXPECT_FALSE(GetProjectIdByNameInConfig(c, "a&b=c d"));
  // The & and = are percent-encoded and the space becomes a plus, so the name arrives as one
  // parameter and is not split at the &.
  EXPECT_EQ(server.Journal().back().query, "q=a%26b%3Dc+d");
  EXPECT_EQ(server.Journal().back().params.find("q")->second, "a&b=c d");

  GetTracker().config = c;
  EXPECT_EQ(*GetProjectNameById(GetConfig(), "p2"), "alpha-two");
  EXPECT_EQ(GetProjectNameById(GetConfig(), "zz").error().Text(), "can not find project with id: zz");
  EXPECT_EQ(GetProjectNameById(GetConfig(), "../x").error().Text(), "can not find project with id: ../x");
  // The slash inside the id goes out as %2F, which keeps "../x" a single segment of the path.
  EXPECT_EQ(server.Journal().back().path, "/auth/v1/projects/..%2Fx/");
}

// The requests made with a configuration, and the look-ups through them, note what they do
// on the logger the configuration carries, and on nothing else when it carries none; the
// logger is no setting.
TEST_F(ConfigServerTest, LookupsReportOnTheConfigurationsLogger) {
  std::vector<std::string> lines;
  log::Logger logger{[&](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; }};
  logger.SetLevel(log::Level::kDebug);
  logger.SetStackTraces(false);
  Config c;
  fakeplatform::Reach(c, server);
  server.AddProject("p3", "alpha");  // two exact matches for "alpha"
  struct Case {
    const char* name;
    std::function<bool(const Config&)> call;
    // Pieces of text that must each occur in some line; their order and any further lines are not
    // checked.
    std::vector<std::string> noted;
  };
  const Case cases[] = {
      {"found", [](const Config& cfg) { return bool(GetProjectIdByNameInConfig(cfg, "alpha-two")); },
       {"\tcreating headers", "\tGET https://" + server.Endpoint() + "/auth/v1/projects/?q=alpha-two",
        "\thttp response: status 200"}},
      {"two matches", [](const Config& cfg) { return bool(GetProjectIdByNameInConfig(cfg, "alpha")); },
       {"\tref check failed ref object matches more than one element"}},
      {"no id", [](const Config& cfg) { return bool(GetProjectNameById(cfg, "")); },
       {"\tno project id to look the project name up with"}},
  };
  // Each case runs twice, first without a logger, when no line may appear, then with it. What the
  // call returns is dropped, as only the notes matter here.
  for (const auto& tc : cases) {
    lines.clear();
    c.Logger = nullptr;
    tc.call(c);
    EXPECT_TRUE(lines.empty()) << tc.name;
    c.Logger = &logger;
    tc.call(c);
    for (const auto& want : tc.noted) {
      bool seen = false;
      for (const auto& line : lines) seen = seen || line.find(want) != std::string::npos;
      EXPECT_TRUE(seen) << tc.name << ": no line with " << want;
    }
  }
  Config without = c;
  without.Logger = nullptr;
  EXPECT_EQ(without, c);
  EXPECT_EQ(c.GetAppAuthProfile().Logger, &logger);
}

// An empty secret replaces nothing, so the first call changes the key alone and "my-secret" stays
// until the second.
TEST_F(ConfigTest, ImpersonationReplacesKeyAndSecret) {
  GetTracker().config.APIKey = "mine";
  GetTracker().config.APISecret = "my-secret";
  SetImpersonation("theirs", "");
  EXPECT_EQ(GetConfig().APIKey, "theirs");
  EXPECT_EQ(GetConfig().APISecret, "my-secret");
  SetImpersonation("theirs", "their-secret");
  EXPECT_EQ(GetConfig().APISecret, "their-secret");
}

}  // namespace
}  // namespace tkctl::config

namespace tkctl::config {
namespace {

// The eight stars are a fixed number and do not give the length away. A short key is hidden whole,
// since its last four letters would be nearly all of it; an empty value stays empty, which shows
// that it is not set.
TEST(Show, MaskingKeepsOnlyTheKeysLastFour) {
  struct Case {
    std::string (*mask)(const std::string&);
    const char* in;
    const char* shown;
  };
  const Case cases[] = {
      {MaskSecret, "", ""},
      {MaskSecret, "s", "********"},
      {MaskKey, "", ""},
      {MaskKey, "short", "********"},
      {MaskKey, "0123456789abcdef", "********cdef"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.mask(c.in), c.shown) << c.in;
  Config c;
  c.APIKey = "0123456789abcdef";
  c.APISecret = "top-secret";
  EXPECT_EQ(c.Masked().ToJSON().dump(), R"({"api_key":"********cdef","api_secret":"********"})");
}

TEST_F(ConfigServerTest, ShowTextForms) {
  Config& c = GetTracker().config;
  c.Profile = "prod";
  fakeplatform::Reach(c, server);
  c.ProjectID = "p1";
  c.OrganizationName = "org";
  server.SetCredentials("test-api-key", "test-api-secret");
  std::ostringstream out;
  c.Output(out);
  std::string want;
  // A label is padded to 39 characters and a value set right in 64: "Profile:" gets 31 spaces, one
  // more as separator, then 60 before "prod". The subtraction is unsigned, so keep labels and
  // values within these widths.
  for (auto [label, value] : std::vector<std::pair<std::string, std::string>>{
           {"Profile:", "prod"}, {"REST Endpoint:", server.Endpoint()}, {"OPS Endpoint:", ""},
           {"API Key:", "********-key"}, {"API Secret:", "********"}, {"Skip Server Certificate Validation:", "true"},
           {"Project:", "alpha"}, {"Organization:", "org"}}) {
    want += label + std::string(39 - label.size(), ' ') + " " + std::string(64 - value.size(), ' ') + value + "\n";
  }
  EXPECT_EQ(out.str(), want);

  // An id the server does not know is reported ahead of the listing, which is still printed with
  // an error in the project's place.
  c.ProjectID = "stale";
  std::ostringstream stale;
  c.Output(stale);
  EXPECT_TRUE(stale.str().starts_with("Failed to verify project referred by the config."));
  EXPECT_NE(stale.str().find("[Error: invalid]\n"), std::string::npos);

  // The tracker's own listing puts the source beside each value. No source was recorded for the
  // secret, so its line is blank, and the value is masked here too.
  GetTracker().Source.Profile = "Default";
  std::ostringstream src;
  GetTracker().Output(src);
  EXPECT_TRUE(src.str().starts_with("Project referred by the config doesn't exist or you don't have access to it."));
  EXPECT_NE(src.str().find("Profile:\n  From:    Default\n  Value:   prod\n\nREST Endpoint:\n"), std::string::npos);
  EXPECT_NE(src.str().find("API Secret:\n  From:    \n  Value:   ********\n"), std::string::npos);
}

// The merged record holds the environment's key and secret. Saving a project must start from the
// file's own record, or a run's credentials would end up on disk.
TEST(Tracker, SetProjectWritesOnlyTheFilesOwnValues) {
  ConfigTracker t;
  Config file;
  file.RESTEndpoint = "api.example";
  t.Merge(file, "File f", false);
  // InitConfig makes the same assignment right after it merges the file.
  t.file = file;
  Config env;
  env.APIKey = "ci-key";
  env.APISecret = "ci-secret";
  t.Merge(env, kSourceEnvironment, true);
  Config out = t.FileRecordWithProject("p9", "nine");
  EXPECT_EQ(out.APIKey, "");
  EXPECT_EQ(out.APISecret, "");
  EXPECT_EQ(out.RESTEndpoint, "api.example");
  EXPECT_EQ(out.ProjectID, "p9");
  EXPECT_EQ(out.ProjectName, "nine");
}

}  // namespace
}  // namespace tkctl::config

#include "pkg/runtime/exit/exit.h"

namespace tkctl::config {
namespace {

TEST_F(ConfigServerTest, ProjectOfANameOrTheConfiguredOne) {
  Config c;
  fakeplatform::Reach(c, server);
  // A pending exit outlives a test, so it is cleared here for the final check to mean something.
  exit::ClearExit();

  EXPECT_EQ(ResolveProjectId(c, "", true).error().Text(),
            "project context couldn't be determined. Please use --project argument or init tkctl with the project "
            "context using \"tkctl config set project <project name>\"");
  // With no name given, the last argument says whether the configured project may stand in: true
  // gives "p2", false fails. A given name wins over the configured id.
  c.ProjectID = "p2";
  EXPECT_EQ(*ResolveProjectId(c, "", true), "p2");
  EXPECT_FALSE(ResolveProjectId(c, "", false));
  EXPECT_EQ(*ResolveProjectId(c, "alpha", false), "p1");

  auto missing = ResolveProjectId(c, "missing", true);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "failed to find project with name (missing)");
  ASSERT_NE(exit::ExitOf(missing.error()), nullptr);
  EXPECT_EQ(exit::ExitOf(missing.error())->Message, "Project not found");
  // The record travels with the error; nothing was left pending.
  EXPECT_FALSE(exit::PendingExit());
}

}  // namespace
}  // namespace tkctl::config
