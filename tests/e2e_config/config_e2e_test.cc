/*
 * Runs the tool's config commands against a fake platform and checks the exit code, the output,
 * the file left on disk and the requests the server recorded. The fixture supplies the server, the
 * environment and a working configuration, which a test alters and writes before the run, since
 * each run is a new start that reads its settings afresh. Tests that expect no change read the
 * file before the run and compare it afterwards. The plain HTTP test at the end builds its own
 * server and environment instead of using the fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <fmt/format.h>
#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e_config/config_fixture.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl {
namespace {

using fakeplatform::FakePlatform;
using tests::e2e::ConfigE2E;
using tests::e2e::Env;
using tests::e2e::kKey;
using tests::e2e::kSecret;
using tests::e2e::ReadFile;

// Shows all layers at once: a built-in default, the profile's defaults, the file and the
// environment, with the environment winning over the file for the API key. The output is compared
// as a whole, so order and spacing count too.
TEST_F(ConfigE2E, ShowWithSourcesFollowsTheMergeOrder) {
  auto file = FileConfig();
  // Must differ from kKey: the masked value ending in 0001 then shows that the environment's key
  // was used.
  file["api_key"] = "file-key-will-lose";
  env.WriteConfig(file);
  env.Set("TKCTL_API_KEY", kKey);
  auto r = env.Run({"config", "show", "--source"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  std::string from_file = "File " + env.ConfigPath();
  std::string want = fmt::format(
      "Profile:\n  From:    Default\n  Value:   prod\n\n"
      "REST Endpoint:\n  From:    {0}\n  Value:   {1}\n\n"
      "OPS Endpoint:\n  From:    Profile prod default\n  Value:   {2}\n\n"
      "API Key:\n  From:    Environment variable\n  Value:   ********0001\n\n"
      "API Secret:\n  From:    {0}\n  Value:   ********\n\n"
      "Skip Server Certificate Validation:\n  From:    {0}\n  Value:   true\n\n"
      "Project:\n  From:    {0}\n  Value:   alpha\n",
      from_file, server.Endpoint(), "ops.tovik.io");
  EXPECT_EQ(r.out, want);
  // Every request of the run was signed with the environment's key and verified.
  auto journal = server.Journal();
  ASSERT_FALSE(journal.empty());
  for (const auto& req : journal) EXPECT_TRUE(req.signature_ok) << req.path << ": " << req.verify_error;
}

// The key is masked down to its last four characters and the secret completely, in each output
// format. Where each value came from is included only on request.
TEST_F(ConfigE2E, ShowJsonMasksKeyAndSecret) {
  env.WriteConfig(FileConfig());
  auto r = env.Run({"config", "show", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["api_secret"], "********");
  EXPECT_EQ(j["api_key"], "********0001");
  EXPECT_EQ(j["profile"], "prod");
  EXPECT_FALSE(j.contains("source"));
  // Searches the complete output, so a secret printed under some other field would be caught as
  // well.
  EXPECT_EQ(r.out.find(kSecret), std::string::npos);

  auto s = env.Run({"config", "show", "--source", "--output", "json"});
  ASSERT_EQ(s.exit_code, 0) << s.err;
  auto js = nlohmann::json::parse(s.out);
  EXPECT_EQ(js["source"]["api_key"], "File " + env.ConfigPath());
  EXPECT_EQ(js["source"]["profile"], "Default");
  EXPECT_EQ(js["api_secret"], "********");

  auto y = env.Run({"config", "show", "-o", "yaml"});
  ASSERT_EQ(y.exit_code, 0) << y.err;
  // The quotes are needed: a plain YAML value cannot begin with an asterisk, which marks an alias.
  EXPECT_NE(y.out.find("api_key: '********0001'\n"), std::string::npos) << y.out;
  EXPECT_NE(y.out.find("profile: prod\n"), std::string::npos) << y.out;
  EXPECT_EQ(y.out.find(kSecret), std::string::npos);
}

// Starts with neither a file nor variables. Both missing settings are named before the closing
// error, so the user can mend them in one go.
TEST_F(ConfigE2E, MissingKeyAndEndpointFailLoading) {
  auto r = env.Run({"config", "show"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, fmt::format(
                       "TKCTL_API_KEY is not set, Please set using TKCTL_API_KEY environment variable\n"
                       "TKCTL_REST_ENDPOINT is not set, Please set using TKCTL_REST_ENDPOINT environment variable\n"
                       "Error: Failed to load config file from {}. Please use 'tkctl config init' to install the "
                       "config file [Err = Please set above parameters for tkctl execution ]\n",
                       env.ConfigPath()));

  env.Set("TKCTL_API_KEY", kKey);
  auto only_key = env.Run({"config", "show"});
  EXPECT_EQ(only_key.exit_code, 1);
  // Checking the start of the output shows that the line about the key is gone now that the key is
  // set. The text after "from" is left open.
  EXPECT_TRUE(only_key.out.starts_with(
      "TKCTL_REST_ENDPOINT is not set, Please set using TKCTL_REST_ENDPOINT environment variable\nError: Failed to "
      "load config file from "))
      << only_key.out;
}

// The name is valid JSON text and loads without trouble, so the failure comes from the later check
// and carries its own message.
TEST_F(ConfigE2E, UnknownProfileFailsTheCheck) {
  auto file = FileConfig();
  file["profile"] = "qa";
  env.WriteConfig(file);
  auto r = env.Run({"config", "show"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Error: Config check failed [Err = unknown profile name ]\n");
}

// Init copies known fields only: "extra" is dropped, and the profile, which the import lacks, is
// filled in as prod. The -c path does not exist and has no effect, as the result goes to the
// default file.
TEST_F(ConfigE2E, InitInstallsTheDefaultFile) {
  std::string src = env.WriteFile("import.json", R"({"api_key":"k-import","rest_endpoint":"api.example","extra":1})");
  auto r = env.Run({"config", "init", src, "-c", "/nowhere/else.json"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(ReadFile(env.ConfigPath()),
            "{\n   \"profile\": \"prod\",\n   \"rest_endpoint\": \"api.example\",\n   \"api_key\": \"k-import\"\n}\n");
  // The file holds credentials, so only its owner may read or write it.
  EXPECT_EQ(Mode(env.ConfigPath()), 0600);

  // An import without an API key is refused before the installed file is touched.
  std::string bad = env.WriteFile("bad.json", R"({"rest_endpoint":"x"})");
  auto missing = env.Run({"config", "init", bad});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, fmt::format("Error: Config file has missing fields {} [Err = api key not defined ]\n", bad));
  EXPECT_NE(ReadFile(env.ConfigPath()).find("k-import"), std::string::npos);  // untouched

  auto absent = env.Run({"config", "init", env.Home() + "/absent.json"});
  EXPECT_EQ(absent.exit_code, 1);
  // The reason after "[Err = " is not compared, only that there is one.
  EXPECT_TRUE(absent.out.starts_with("Error: Failed to open file " + env.Home() + "/absent.json [Err = "))
      << absent.out;
}

// The credentials in the environment sign the project look-up but must not end up in the file. The
// command therefore has to write the file's own values plus the new project, not the merged
// configuration it runs with.
TEST_F(ConfigE2E, SetProjectWritesOnlyTheFilesValues) {
  auto file = FileConfig();
  file.erase("api_key");
  file.erase("api_secret");
  env.WriteConfig(file);
  env.Set("TKCTL_API_KEY", kKey);  // a CI system's injected credentials
  env.Set("TKCTL_API_SECRET", kSecret);
  auto r = env.Run({"config", "set", "project", "beta"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  auto written = nlohmann::json::parse(ReadFile(env.ConfigPath()));
  // The id and the name are stored together: the argument gives beta, and the platform's reply
  // supplies p2.
  EXPECT_EQ(written["project_id"], "p2");
  EXPECT_EQ(written["project_name"], "beta");
  EXPECT_FALSE(written.contains("api_key"));
  EXPECT_FALSE(written.contains("api_secret"));
  EXPECT_FALSE(written.contains("ops_endpoint"));  // a profile default, not the file's
  EXPECT_EQ(written["rest_endpoint"], server.Endpoint());
  EXPECT_EQ(Mode(env.ConfigPath()), 0600);

  // Taken after the successful change, so the comparison at the end covers the three failures that
  // follow: a project that is found but not allowed, one that does not exist, and a missing
  // argument.
  std::string before = ReadFile(env.ConfigPath());
  auto locked = env.Run({"config", "set", "project", "locked"});
  EXPECT_EQ(locked.exit_code, 1);
  EXPECT_EQ(locked.out, "Error: Failed to set project locked [Err = operation not allowed ]\n");
  auto unknown = env.Run({"config", "set", "project", "gamma"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out,
            "Error: Failed to get the project by name gamma [Err = failed to find project with name (gamma) ]\n");
  auto no_arg = env.Run({"config", "set", "project"});
  EXPECT_EQ(no_arg.exit_code, 1);
  EXPECT_EQ(no_arg.out, "Error: Failed to get the command args [Err = invalid command ]\n");
  EXPECT_EQ(ReadFile(env.ConfigPath()), before);
}

// The value of -c can be a bare name, looked for in the default directory, or a directory. In both
// cases the file that was read is also the one written.
TEST_F(ConfigE2E, ConfigFlagChoosesTheFileToReadAndWrite) {
  // A bare file name stays in the default directory.
  std::string alt = env.WriteFile(".tovik/cli/alt.json", FileConfig().dump());
  auto r = env.Run({"config", "set", "project", "beta", "-c", "alt.json"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(alt))["project_id"], "p2");
  // This test creates no default file, so finding one would mean the command had written to the
  // wrong place.
  EXPECT_FALSE(std::filesystem::exists(env.ConfigPath()));

  // A directory ending in a separator keeps the name config.json.
  std::string other = env.WriteFile("elsewhere/config.json", FileConfig().dump());
  auto d = env.Run({"config", "set", "project", "beta", "--config", env.Home() + "/elsewhere/"});
  ASSERT_EQ(d.exit_code, 0) << d.out << d.err;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(other))["project_name"], "beta");
}

// The flag replaces both the project's id and its name for this run only. The file stays the same
// byte for byte, and the next run without the flag is back at p1.
TEST_F(ConfigE2E, ProjectFlagSelectsAProjectForOneRun) {
  env.WriteConfig(FileConfig());
  std::string before = ReadFile(env.ConfigPath());
  auto r = env.Run({"config", "show", "--project", "beta", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["project_id"], "p2");
  EXPECT_EQ(j["project_name"], "beta");
  EXPECT_EQ(ReadFile(env.ConfigPath()), before);

  auto next = env.Run({"config", "show", "-o", "json"});
  ASSERT_EQ(next.exit_code, 0);
  EXPECT_EQ(nlohmann::json::parse(next.out)["project_id"], "p1");

  auto unknown = env.Run({"config", "show", "-p", "gamma"});
  EXPECT_EQ(unknown.exit_code, 1);
  // An unknown project from the flag is reported on standard error, while "config set project"
  // prints its error on standard output.
  EXPECT_NE(unknown.err.find("Error: failed to find project with name (gamma)"), std::string::npos) << unknown.err;
}

// A project id the platform does not know is only a warning: show still succeeds, so the user can
// see the settings that need changing. The warning comes before them.
TEST_F(ConfigE2E, StaleProjectIsReportedButShowSucceeds) {
  auto file = FileConfig();
  file["project_id"] = "gone";
  env.WriteConfig(file);
  auto r = env.Run({"config", "show"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("Failed to verify project referred by the config."));
  EXPECT_NE(r.out.find("[Error: invalid]\n"), std::string::npos);
}

// Only the exact text "true" turns the certificate check off. Values that look similar, such as
// "True" and "1", leave it on, and the fake server's certificate is then refused.
TEST_F(ConfigE2E, CertificateIsCheckedUnlessTheSettingIsExactlyTrue) {
  auto file = FileConfig();
  for (const char* skip : {"True", "1", "false"}) {
    file["skip_server_cert_check"] = skip;
    env.WriteConfig(file);
    // Cleared in each round so that the empty journal below speaks for this value alone. A refused
    // handshake ends the connection before any request is sent.
    server.ClearJournal();
    auto r = env.Run({"config", "show"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("[Error: invalid]"), std::string::npos) << skip;  // handshake refused
    EXPECT_TRUE(server.Journal().empty()) << skip;
  }
  // Trusting the server's certificate makes the checked connection work.
  env.Set("SSL_CERT_FILE", server.CertFile());
  auto trusted = env.Run({"config", "show"});
  ASSERT_EQ(trusted.exit_code, 0);
  EXPECT_EQ(trusted.out.find("[Error: invalid]"), std::string::npos) << trusted.out;
  ASSERT_FALSE(server.Journal().empty());
  EXPECT_TRUE(server.Journal().back().signature_ok);
}

// The tool cannot tell that its secret is wrong: it signs as usual, and the server finds that the
// signature does not fit. The server's message has to reach the user.
TEST_F(ConfigE2E, WrongSecretIsRefusedByTheServer) {
  auto file = FileConfig();
  file["api_secret"] = "not-the-secret";
  env.WriteConfig(file);
  auto r = env.Run({"config", "set", "project", "alpha"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out,
            "Error: Failed to get the project by name alpha [Err = server error: signature verification failed: "
            "signature mismatch ]\n");
  ASSERT_FALSE(server.Journal().empty());
  // The journal confirms that the request did arrive and was turned down for its signature, not
  // for some other reason.
  EXPECT_EQ(server.Journal().back().verify_error, "signature mismatch");
}

// Debug lines go to standard error. The two positive checks come first, because the searches for
// secrets would prove nothing if no request had been logged.
TEST_F(ConfigE2E, DebugLogsCarryNoSecrets) {
  env.WriteConfig(FileConfig());
  auto r = env.Run({"config", "show", "--debug"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("GET https://" + server.Endpoint() + "/auth/v1/projects/p1/"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("http response: status 200"), std::string::npos);
  EXPECT_EQ(r.err.find(kKey), std::string::npos);
  EXPECT_EQ(r.err.find(kSecret), std::string::npos);
  // The signature header is left out of the log as a whole, not just the key inside it.
  EXPECT_EQ(r.err.find("Signature keyId"), std::string::npos);
}

// Plain HTTP is only ever used for an endpoint on port 80.
TEST(ConfigE2EPlainHttp, SignedRequestsOverPort80) {
  FakePlatform server({.https = false, .port = 80, .api_key = kKey, .api_secret = kSecret});
  auto started = server.Start();
  // Binding port 80 often needs special rights or finds the port taken, so a failed start skips
  // the test instead of failing it.
  if (!started) GTEST_SKIP() << started.error().Text();
  server.AddProject("p1", "alpha");
  Env env;
  // The configuration names no project; the -p flag below supplies it, so the run has to search
  // for alpha by name.
  env.WriteConfig({{"rest_endpoint", "127.0.0.1:80"}, {"api_key", kKey}, {"api_secret", kSecret}});
  auto r = env.Run({"config", "show", "-p", "alpha", "-o", "json"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["project_id"], "p1");
  auto journal = server.Journal();
  ASSERT_FALSE(journal.empty());
  for (const auto& req : journal) {
    EXPECT_FALSE(req.tls);
    EXPECT_TRUE(req.signature_ok) << req.verify_error;
    // 80 is the default port for HTTP, so the Host header omits it although the configured
    // endpoint spells it out. The signature must still verify with the header in this form.
    EXPECT_EQ(req.Header("Host"), "127.0.0.1");
  }
}

}  // namespace
}  // namespace tkctl
