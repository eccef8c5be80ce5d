// The configuration load as the user meets it: the built tkctl in a temporary home against
// the fake platform on 127.0.0.1. Values that would break a request (a line break in a
// header value, an endpoint written as a URL) and files that cannot be read are reported
// with the setting or file they concern before any request is made; the folders made for
// the configuration are the owner's alone; no look-up is sent without a project id.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e_config/config_fixture.h"

namespace tkctl {
namespace {

using tests::e2e::Env;
using tests::e2e::kKey;
using tests::e2e::kSecret;
using tests::e2e::RunResult;

class LoadChecks : public tests::e2e::ConfigE2E {
 protected:
  // The start of the line every load failure prints.
  std::string LoadFailure() const {
    return fmt::format(
        "Error: Failed to load config file from {}. Please use 'tkctl config init' to install the config file [Err = ",
        env.ConfigPath());
  }
};

// A CR or LF in a value that goes into a header would start a header line of its own.
TEST_F(LoadChecks, ControlCharactersInHeaderValuesAreRefused) {
  struct Case {
    bool from_file;
    const char* setting;  // file key or environment variable
    std::string value;
    std::string want;  // the error after the file path (file) or alone (environment)
  };
  const Case cases[] = {
      {true, "api_key", "key\r\nX-Injected: yes",
       "api_key: control character 0x0D at position 4 is not allowed (the value is sent in a request header)"},
      {true, "api_secret", "sec\nX-Injected: yes",
       "api_secret: control character 0x0A at position 4 is not allowed (the value is sent in a request header)"},
      {true, "organization_name", "org\r\nX-Injected: yes",
       "organization_name: control character 0x0D at position 4 is not allowed (the value is sent in a request "
       "header)"},
      {true, "ops_endpoint", "ops.example\n", "ops_endpoint: control character 0x0A at position 12 is not allowed "
                                              "(the value is sent in a request header)"},
      {false, "TKCTL_API_KEY", "k\nX-Injected: yes",
       "TKCTL_API_KEY: control character 0x0A at position 2 is not allowed (the value is sent in a request header)"},
      {false, "TKCTL_API_SECRET", "s\x01",
       "TKCTL_API_SECRET: control character 0x01 at position 2 is not allowed (the value is sent in a request "
       "header)"},
      {false, "TKCTL_ORGANIZATION", "org\rX-Injected: yes",
       "TKCTL_ORGANIZATION: control character 0x0D at position 4 is not allowed (the value is sent in a request "
       "header)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Env run;
    auto file = FileConfig();
    if (c.from_file) {
      file[c.setting] = c.value;
    } else {
      run.Set(c.setting, c.value);
    }
    run.WriteConfig(file);
    server.ClearJournal();
    RunResult r = run.Run({"config", "show"});
    EXPECT_EQ(r.exit_code, 1);
    std::string where = c.from_file ? run.ConfigPath() + ": " : "";
    EXPECT_EQ(r.out, fmt::format("Error: Failed to load config file from {}. Please use 'tkctl config init' to "
                                 "install the config file [Err = {}{} ]\n",
                                 run.ConfigPath(), where, c.want));
    EXPECT_EQ((r.out + r.err).find("Injected"), std::string::npos);  // the value is not repeated
    EXPECT_TRUE(server.Journal().empty());                          // nothing was sent
  }
}

// `config init` checks the file it installs the same way.
TEST_F(LoadChecks, InitRefusesAHeaderValueWithALineBreak) {
  auto imported = FileConfig();
  imported["api_key"] = "key\nX-Injected: yes";
  std::string src = env.WriteFile("import.json", imported.dump());
  RunResult r = env.Run({"config", "init", src});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, fmt::format("Error: Failed to parse file as json file {} [Err = api_key: control character 0x0A at "
                               "position 4 is not allowed (the value is sent in a request header) ]\n",
                               src));
  EXPECT_EQ(tests::e2e::ReadFile(env.ConfigPath()), "");
}

// An endpoint written as a URL used to fail at the first request with "Could not resolve
// host: https"; it is refused at load with the form that is expected.
TEST_F(LoadChecks, EndpointMustBeHostAndPort) {
  const std::string url = "https://" + server.Endpoint();
  const std::string want = fmt::format(
      "\"{}\" is not of the form host[:port] (such as api.example.com or 127.0.0.1:8443, without a scheme such as "
      "\"https://\") ]\n",
      url);
  auto file = FileConfig();
  file["rest_endpoint"] = url;
  env.WriteConfig(file);
  RunResult in_file = env.Run({"config", "show"});
  EXPECT_EQ(in_file.exit_code, 1);
  EXPECT_EQ(in_file.out, LoadFailure() + env.ConfigPath() + ": rest_endpoint: " + want);

  env.WriteConfig(FileConfig());
  env.Set("TKCTL_REST_ENDPOINT", url);
  RunResult in_env = env.Run({"config", "show"});
  EXPECT_EQ(in_env.exit_code, 1);
  EXPECT_EQ(in_env.out, LoadFailure() + "TKCTL_REST_ENDPOINT: " + want);

  for (std::string bad : {server.Endpoint() + "/api", "user@" + server.Endpoint(), std::string("127.0.0.1:0"),
                          std::string("127.0.0.1:http"), std::string(":8443"), std::string("[::1")}) {
    env.Set("TKCTL_REST_ENDPOINT", bad);
    RunResult r = env.Run({"config", "show"});
    EXPECT_EQ(r.exit_code, 1) << bad;
    EXPECT_EQ(r.out, LoadFailure() + fmt::format("TKCTL_REST_ENDPOINT: \"{}\" is not of the form host[:port] (such "
                                                 "as api.example.com or 127.0.0.1:8443) ]\n",
                                                 bad));
  }
  EXPECT_TRUE(server.Journal().empty());

  // The accepted forms still reach the server.
  env.Set("TKCTL_REST_ENDPOINT", server.Endpoint());
  RunResult ok = env.Run({"config", "show"});
  EXPECT_EQ(ok.exit_code, 0) << ok.out << ok.err;
  EXPECT_FALSE(server.Journal().empty());
}

// A file that is there but broken is reported with its path and the reason, rather than
// passed over (which used to end in "TKCTL_API_KEY is not set").
TEST_F(LoadChecks, BrokenFileIsReported) {
  env.WriteFile(".tovik/cli/config.json", "{\"api_key\": \"k\",}\n");
  RunResult r = env.Run({"config", "show"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out.starts_with(LoadFailure() + env.ConfigPath() + ": invalid JSON: ")) << r.out;
  EXPECT_NE(r.out.find("line 1"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("is not set"), std::string::npos) << r.out;

  // The environment's values do not hide the broken file either.
  env.Set("TKCTL_API_KEY", kKey);
  env.Set("TKCTL_REST_ENDPOINT", server.Endpoint());
  RunResult with_env = env.Run({"config", "show"});
  EXPECT_EQ(with_env.exit_code, 1);
  EXPECT_TRUE(with_env.out.starts_with(LoadFailure() + env.ConfigPath() + ": invalid JSON: ")) << with_env.out;

  env.WriteFile(".tovik/cli/config.json", R"({"api_key": 5})");
  RunResult typed = env.Run({"config", "show"});
  EXPECT_EQ(typed.exit_code, 1);
  EXPECT_EQ(typed.out, LoadFailure() + env.ConfigPath() +
                           ": json: cannot unmarshal number into Go struct field Config.api_key of type string ]\n");
  EXPECT_TRUE(server.Journal().empty());
}

// Without a project id there is no project to look up: "/auth/v1/projects//" is never
// sent, and `config show` reports the project as it reports one it cannot find.
TEST_F(LoadChecks, NoLookUpWithoutAProjectId) {
  auto file = FileConfig();
  file.erase("project_id");
  env.WriteConfig(file);
  RunResult r = env.Run({"config", "show"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(r.out.starts_with("Failed to verify project referred by the config.")) << r.out;
  EXPECT_NE(r.out.find("[Error: invalid]\n"), std::string::npos);
  for (const auto& req : server.Journal()) EXPECT_NE(req.path, "/auth/v1/projects//");

  // The project flag still looks the project up by name.
  server.ClearJournal();
  RunResult flag = env.Run({"config", "show", "-p", "beta", "-o", "json"});
  ASSERT_EQ(flag.exit_code, 0) << flag.out << flag.err;
  EXPECT_EQ(nlohmann::json::parse(flag.out)["project_id"], "p2");
  for (const auto& req : server.Journal()) EXPECT_NE(req.path, "/auth/v1/projects//");
}

// Under a umask that grants everything, every folder made for the configuration is still
// the owner's alone, not only the last one.
TEST_F(LoadChecks, ConfigurationFoldersAreOwnerOnly) {
  std::string src = env.WriteFile("import.json", FileConfig().dump());
  mode_t old = ::umask(0);
  RunResult init = env.Run({"config", "init", src});
  env.Set("TKCTL_API_KEY", kKey);
  env.Set("TKCTL_API_SECRET", kSecret);
  env.Set("TKCTL_REST_ENDPOINT", server.Endpoint());
  env.Set("TKCTL_SKIP_SERVER_CERT_VALIDATION", "true");
  std::string deep = env.Home() + "/a/b/c/";
  RunResult set = env.Run({"config", "set", "project", "beta", "-c", deep});
  ::umask(old);

  ASSERT_EQ(init.exit_code, 0) << init.out << init.err;
  EXPECT_EQ(Mode(env.Home() + "/.tovik"), 0700);
  EXPECT_EQ(Mode(env.Home() + "/.tovik/cli"), 0700);
  EXPECT_EQ(Mode(env.ConfigPath()), 0600);

  ASSERT_EQ(set.exit_code, 0) << set.out << set.err;
  EXPECT_EQ(Mode(env.Home() + "/a"), 0700);
  EXPECT_EQ(Mode(env.Home() + "/a/b"), 0700);
  EXPECT_EQ(Mode(env.Home() + "/a/b/c"), 0700);
  EXPECT_EQ(Mode(deep + "config.json"), 0600);
  EXPECT_EQ(nlohmann::json::parse(tests::e2e::ReadFile(deep + "config.json"))["project_id"], "p2");
}

}  // namespace
}  // namespace tkctl
