// The environment-manager commands (drivers, workflow handlers, config contexts, environments,
// environment and resource templates) through the built binary against the fake platform: the
// requests of create, update, get, delete, deploy and destroy, their usage errors, the example
// documents, the tables, and the secrets that no printout may show.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/environment_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr char kEaasScope[] = "/apis/eaas.zenthal/v1/projects/alpha";

// A kind as the commands name it: the noun, the kind and its collection.
struct EaasNoun {
  std::string noun, kind, plural;
};
const std::vector<EaasNoun>& EaasNouns() {
  static const std::vector<EaasNoun> nouns{
      {"driver", "Driver", "drivers"},
      {"workflowhandler", "WorkflowHandler", "workflowhandlers"},
      {"configcontext", "ConfigContext", "configcontexts"},
      {"environment", "Environment", "environments"},
      {"environmenttemplate", "EnvironmentTemplate", "environmenttemplates"},
      {"resourcetemplate", "ResourceTemplate", "resourcetemplates"},
  };
  return nouns;
}

std::string EaasDoc(const std::string& kind, const std::string& name, const std::string& project,
                    const std::string& spec = "") {
  return "apiVersion: eaas.zenthal/v1\nkind: " + kind + "\nmetadata:\n  name: " + name + "\n  project: " + project +
         "\n" + spec;
}

struct EnvironmentCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallEnvironmentRoad(server, "test-api-key");
    WritePlatformConfig(env, server, "p1", "alpha");
  }
  // "METHOD target" of every request on the typed road, the query as sent.
  std::vector<std::string> EaasCalls() const {
    Args out;
    for (const auto& r : server.Journal())
      if (r.path.starts_with("/apis/")) out.push_back(r.method + " " + r.target);
    return out;
  }
  void Put(const std::string& plural, const Json& object) {
    fakeplatform::PutTypedObject(server, kEaasScope, plural, object["metadata"]["name"], object);
  }
  // The example document a usage error of `create <noun>` shows.
  std::string ExampleOf(const std::string& noun) {
    auto r = env.Run({"create", noun, "-f", env.WriteFile("any.yaml", "kind: x\n"), "extra"});
    const std::string marker = "See examples: \n";
    const auto at = r.err.find(marker);
    if (at == std::string::npos) return "";
    std::string example = r.err.substr(at + marker.size());
    // The command's error line ends the message; what follows it is the framework's.
    return example.substr(0, example.find("\nUsage:"));
  }
};

// Each kind's create by name, create and update from a file, get, list and delete: the one
// request each sends and what it prints.
TEST_F(EnvironmentCommands, EachKindsRequests) {
  struct Case {
    Args args;
    std::string call;    // "METHOD target"
    std::string out;     // printed on standard output ("" for nothing at all)
  };
  for (const EaasNoun& n : EaasNouns()) {
    const std::string collection = std::string(kEaasScope) + "/" + n.plural;
    const std::string file = env.WriteFile(n.noun + ".yaml", EaasDoc(n.kind, "from-file", "other"));
    const std::string other = "/apis/eaas.zenthal/v1/projects/other/" + n.plural;
    std::vector<Case> cases{
        {{"create", n.noun, "n1"}, "POST " + collection, ""},
        {{"create", n.noun, "-f", file}, "POST " + other, ""},
        {{"get", n.noun, "n1"}, "GET " + collection + "/n1", "n1"},
        {{"get", n.noun}, "GET " + collection + "?limit=50&offset=0", "from-file"},
        {{"get", n.noun, "-l", "0", "-e", "5"}, "GET " + collection + "?offset=5", ""},
        {{"get", n.noun, "--limit", "70"}, "GET " + collection + "?limit=70&offset=0", ""},
        {{"delete", n.noun, "n1"}, "DELETE " + collection + "/n1", ""},
        // The object a file names is deleted from the configured project, whatever the file says.
        {{"delete", n.noun, "-f", file}, "DELETE " + collection + "/from-file", ""},
    };
    if (n.kind != "Driver" && n.kind != "WorkflowHandler")
      cases.push_back({{"update", n.noun, "-f", file}, "POST " + other, ""});
    // The object the file creates in another project is listed there, not here.
    Put(n.plural, Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":")" + n.kind +
                              R"(","metadata":{"name":"from-file","project":"alpha"}})"));
    for (const Case& c : cases) {
      server.ClearJournal();
      auto r = env.Run(c.args);
      const std::string what = testing::PrintToString(c.args);
      EXPECT_EQ(r.exit_code, 0) << what << r.err;
      EXPECT_EQ(EaasCalls(), std::vector<std::string>{c.call}) << what;
      if (c.out.empty()) {
        if (c.args[0] != "get") {
          EXPECT_EQ(r.out, "") << what;
        }
      } else {
        EXPECT_THAT(r.out, HasSubstr(c.out)) << what;
      }
    }
    // The bare object of a name: name and description the name, the configured project, no spec.
    server.ClearJournal();
    ASSERT_EQ(env.Run({"create", n.noun, "bare"}).exit_code, 0);
    const auto sent = Json::parse(server.Journal().back().body);
    EXPECT_EQ(sent["apiVersion"], "eaas.zenthal/v1") << n.kind;
    EXPECT_EQ(sent["kind"], n.kind);
    EXPECT_EQ(sent["metadata"]["name"], "bare");
    EXPECT_EQ(sent["metadata"]["description"], "bare");
    EXPECT_EQ(sent["metadata"]["project"], "alpha");
    EXPECT_TRUE(!sent.contains("spec") || sent["spec"].empty()) << sent.dump();
  }
}

// Deletes by several names stop at the first refusal; the names before it are gone.
TEST_F(EnvironmentCommands, DeletesByNameInTurn) {
  const std::string envs = std::string(kEaasScope) + "/environmenttemplates";
  for (const char* name : {"a", "b", "c"})
    Put("environmenttemplates", {{"apiVersion", "eaas.zenthal/v1"}, {"kind", "EnvironmentTemplate"},
                                 {"metadata", {{"name", name}, {"project", "alpha"}}}});
  server.Script("DELETE", envs + "/b", fakeplatform::Response::Json(500, {{"error", "in use"}}));
  auto r = env.Run({"delete", "environmenttemplate", "a", "b", "c"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("unable to complete request code 500"));
  EXPECT_THAT(r.err, HasSubstr("in use"));
  EXPECT_EQ(EaasCalls(), (std::vector<std::string>{"DELETE " + envs + "/a", "DELETE " + envs + "/b"}));
}

// Deploy and destroy: one POST per name to the environment's sub-endpoint in the configured
// project (by name, not id), nothing printed; the first refusal ends the command.
TEST_F(EnvironmentCommands, DeployAndDestroy) {
  for (const char* name : {"e1", "e2"})
    Put("environments", {{"apiVersion", "eaas.zenthal/v1"}, {"kind", "Environment"},
                         {"metadata", {{"name", name}, {"project", "alpha"}}}});
  const std::string envs = std::string(kEaasScope) + "/environments/";
  struct Case {
    Args args;
    Args calls;
    int exit_code;
    std::string err;
  } cases[] = {
      {{"deploy", "environment", "e1", "e2"}, {"POST " + envs + "e1/deploy?", "POST " + envs + "e2/deploy?"}, 0, ""},
      {{"destroy", "env", "e2"}, {"POST " + envs + "e2/destroy?"}, 0, ""},
      {{"deploy", "env", "missing", "e1"}, {"POST " + envs + "missing/deploy?"}, 1,
       "unable to complete request code 404, body {\"error\":\"environment missing not found\"}"},
      {{"destroy", "environment", "e1", "missing", "e2"},
       {"POST " + envs + "e1/destroy?", "POST " + envs + "missing/destroy?"}, 1, "unable to complete request code 404"},
      {{"deploy", "environment"}, {}, 1, "please provide the name of the environment"},
      {{"destroy", "environment", "-f", "env.yaml"}, {}, 1, "please provide the name of the environment"},
  };
  for (const Case& c : cases) {
    server.ClearJournal();
    auto r = env.Run(c.args);
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << what << r.err;
    EXPECT_EQ(EaasCalls(), c.calls) << what;
    EXPECT_EQ(r.out, "") << what;
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err)) << what;
    }
    for (const auto& req : server.Journal()) {
      if (req.path.starts_with("/apis/")) {
        EXPECT_EQ(req.body, "") << what;
      }
    }
  }
  // e1 was deployed, left alone behind the refused name, then destroyed; e2 was destroyed and
  // then not sent.
  EXPECT_EQ(fakeplatform::LastEnvironmentRun(server, "alpha", "e1"), "destroy");
  EXPECT_EQ(fakeplatform::LastEnvironmentRun(server, "alpha", "e2"), "destroy");
}

// Usage errors and refusals: each fails with its text, exit code 1, and sends nothing.
TEST_F(EnvironmentCommands, RefusalsSendNothing) {
  const std::string driver = env.WriteFile("driver.yaml", EaasDoc("Driver", "d1", "alpha"));
  const std::string draft =
      env.WriteFile("draft.yaml", EaasDoc("EnvironmentTemplate", "t1", "alpha", "spec:\n  versionState: draft\n"));
  const std::string draft_rt =
      env.WriteFile("draft-rt.yaml", EaasDoc("ResourceTemplate", "r1", "alpha", "spec:\n  versionState: draft\n"));
  const std::string broken = env.WriteFile("broken.yaml", "apiVersion: eaas.zenthal/v1\nkind: [\n");
  struct Case {
    Args args;
    std::string err;
  } cases[] = {
      {{"create", "driver", "d1", "d2"}, "accepts 1 arg(s), received 2"},
      {{"create", "environment", "-f", driver, "e1"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n\napiVersion: "
       "eaas.zenthal/v1\nkind: Environment\nmetadata:\n  name: example-environment\n"},
      {{"create", "environment", "-f", driver}, "unable to find environment in file '" + driver + "'"},
      {{"create", "configcontext", "-f", driver}, "unable to find config context in file '" + driver + "'"},
      {{"create", "workflowhandler", "-f", driver}, "unable to find WorkflowHandler in file '" + driver + "'"},
      {{"create", "driver", "-f", broken}, "unable to decode file '" + broken + "': "},
      {{"create", "environmenttemplate", "-f", draft},
       "draft version for EnvironmentTemplate kind is not allowed via TKCTL"},
      {{"update", "resourcetemplate", "-f", draft_rt}, "draft version for ResourceTemplate kind is not allowed via TKCTL"},
      {{"create", "driver", "-f", ""}, "a name is needed to apply a Driver without a file"},
      {{"create", "driver", ""}, "a name is needed to apply a Driver without a file"},
      {{"update", "environment", "e1"}, "please provide config file for creating an environment. See examples: \n"},
      {{"update", "configcontext"}, "please provide config file for creating an config context. See examples: \n"},
      {{"update", "environment", "-f", driver, "e1"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n"},
      {{"delete", "environmenttemplate"},
       "please provide config file or name for deleting an environment template. See examples: \n\napiVersion: "
       "eaas.zenthal/v1\nkind: EnvironmentTemplate\n"},
      {{"delete", "driver"}, "please provide config file or name for deleting an driver. See examples: \n"},
      {{"delete", "resourcetemplate", "-f", driver, "r1"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n\napiVersion"},
      {{"get", "workflowhandler", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"get", "environment", "-l", "-1"}, "provided limit (-1) or offset (0) cannot be negative"},
      {{"get", "driver", "-e", "-3"}, "provided limit (50) or offset (-3) cannot be negative"},
      {{"get", "environment", "e1", "-o", "table"}, "output value must be json or yaml"},
      {{"get", "environment", "e1", "-o", "j"}, "output value must be json or yaml"},
      // A list does not claim success for a format it cannot print.
      {{"get", "environment", "-o", "table"}, "output value must be json or yaml"},
  };
  Put("environments", {{"apiVersion", "eaas.zenthal/v1"}, {"kind", "Environment"},
                       {"metadata", {{"name", "e1"}, {"project", "alpha"}}}});
  for (const Case& c : cases) {
    server.ClearJournal();
    auto r = env.Run(c.args);
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(r.exit_code, 1) << what << r.out;
    EXPECT_THAT(r.err, HasSubstr(c.err)) << what;
    EXPECT_EQ(r.out, "") << what;
    // A get may read before its printing fails; nothing else reaches the platform.
    for (const std::string& call : EaasCalls()) EXPECT_TRUE(call.starts_with("GET ")) << what << call;
    if (std::find(c.args.begin(), c.args.end(), "-o") == c.args.end()) {
      EXPECT_EQ(EaasCalls(), std::vector<std::string>{}) << what;
    }
  }
}

// The configured project decides: a driver is never deleted from an unnamed project, the other
// kinds leave that to the platform.
TEST_F(EnvironmentCommands, DeleteWithoutAProject) {
  WritePlatformConfig(env, server);
  auto r = env.Run({"delete", "driver", "d1"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed to determine the project name"));
  EXPECT_EQ(EaasCalls(), std::vector<std::string>{});
  r = env.Run({"delete", "workflowhandler", "w1"});
  EXPECT_EQ(EaasCalls(), std::vector<std::string>{"DELETE /apis/eaas.zenthal/v1/projects//workflowhandlers/w1"});
}

// The example documents of the usage errors apply as they stand, one by one and all together
// (in the walk's order of kinds), and delete from a file again.
TEST_F(EnvironmentCommands, ExampleDocumentsApplyAsTheyStand) {
  std::string all;
  for (const EaasNoun& n : EaasNouns()) {
    const std::string example = ExampleOf(n.noun);
    ASSERT_TRUE(example.starts_with("\napiVersion: eaas.zenthal/v1\nkind: " + n.kind + "\n")) << example;
    server.ClearJournal();
    auto r = env.Run({"create", n.noun, "-f", env.WriteFile(n.noun + "-example.yaml", example)});
    EXPECT_EQ(r.exit_code, 0) << n.kind << r.err;
    ASSERT_EQ(EaasCalls(), std::vector<std::string>{"POST /apis/eaas.zenthal/v1/projects/defaultproject/" + n.plural})
        << n.kind;
    const auto sent = Json::parse(server.Journal().back().body);
    EXPECT_EQ(sent["spec"]["sharing"]["projects"][1]["name"], "project-2") << sent.dump();
    all += "---" + example;
  }
  const std::string file = env.WriteFile("examples.yaml", all);
  server.ClearJournal();
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string scope = "/apis/eaas.zenthal/v1/projects/defaultproject/";
  EXPECT_EQ(EaasCalls(), (std::vector<std::string>{
                             "POST " + scope + "environments", "POST " + scope + "environmenttemplates",
                             "POST " + scope + "resourcetemplates", "POST " + scope + "configcontexts",
                             "POST " + scope + "drivers", "POST " + scope + "workflowhandlers"}));
  // The walk deletes each object from the project its document names.
  server.ClearJournal();
  r = env.Run({"delete", "-f", file, "--confirm-delete"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string& here = scope;
  EXPECT_EQ(EaasCalls(), (std::vector<std::string>{
                             "DELETE " + here + "environments/example-environment",
                             "DELETE " + here + "environmenttemplates/example-environment-template",
                             "DELETE " + here + "resourcetemplates/example-resource-template",
                             "DELETE " + here + "configcontexts/example-config-context",
                             "DELETE " + here + "drivers/example-driver",
                             "DELETE " + here + "workflowhandlers/example-workflow-handler"}));
}

// A failing document ends the multi-document apply of these kinds with its error.
TEST_F(EnvironmentCommands, ApplyStopsAtTheFirstError) {
  const std::string file = env.WriteFile(
      "two.yaml", EaasDoc("Environment", "e1", "alpha") + "---\n" +
                      EaasDoc("EnvironmentTemplate", "t1", "alpha", "spec:\n  versionState: draft\n") + "---\n" +
                      EaasDoc("Driver", "d1", "alpha"));
  auto r = env.Run({"apply", "-f", file});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("draft version for EnvironmentTemplate kind is not allowed via TKCTL"));
  EXPECT_EQ(EaasCalls(), std::vector<std::string>{"POST " + std::string(kEaasScope) + "/environments"});
}

// The cells of the six tables, with objects that lack the parts a cell reads.
TEST_F(EnvironmentCommands, TableCells) {
  Put("drivers", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Driver","metadata":{"name":"d-http"},
      "spec":{"config":{"type":"http","http":{"endpoint":"https://hook.example","method":"POST"}}}})"));
  Put("drivers", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Driver","metadata":{"name":"d-bare"}})"));
  Put("drivers", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Driver","metadata":{"name":"d-noconf"},
      "spec":{"sharing":{"enabled":true}}})"));
  Put("workflowhandlers", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"WorkflowHandler",
      "metadata":{"name":"w-fn"},"spec":{"config":{"type":"function","function":{"name":"f","language":"go"}}}})"));
  Put("workflowhandlers", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"WorkflowHandler",
      "metadata":{"name":"w-odd"},"spec":{"config":{"type":"unspecified"}}})"));
  Put("configcontexts", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext",
      "metadata":{"name":"cc","modifiedAt":"2024-03-05T07:08:09.120Z"},
      "spec":{"sharing":{"enabled":false,"projects":[{"name":"p1"},{"name":"p2"}]}}})"));
  Put("configcontexts", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext",
      "metadata":{"name":"cc-none"}})"));
  Put("environmenttemplates", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentTemplate",
      "metadata":{"name":"et","modifiedAt":"2024-03-05T07:08:09Z"},"spec":{"version":"v2","versionState":"active",
      "resources":[{"name":"a"},{"name":"b"},{"name":"c"}],"sharing":{"projects":[{"name":"a"},{"name":"*"}]}}})"));
  Put("environmenttemplates", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentTemplate",
      "metadata":{"name":"et-off"},"spec":{"version":"v3","versionState":"disabled"}})"));
  Put("resourcetemplates", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"ResourceTemplate",
      "metadata":{"name":"rt"},"spec":{"version":"v1","versionState":"active",
      "sharing":{"projects":[{"name":"a"},{"name":"b"}]}}})"));
  Put("environments", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment","metadata":{"name":"e-ok"},
      "spec":{"template":{"name":"tmpl","version":"v1"}},"status":{"digestedStatus":{"conditionStatus":2}}})"));
  Put("environments", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment","metadata":{"name":"e-cancel"},
      "spec":{"template":{"name":"tmpl"}},"status":{"digestedStatus":{"conditionStatus":3},
      "latest_events":[{"workflowDetails":{"completedState":"cancelled"}},{}]}})"));
  Put("environments", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment","metadata":{"name":"e-nodigest"},
      "status":{"latest_events":[{"workflowDetails":{"completedState":"cancelled"}}]}})"));
  Put("environments", Json::parse(R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment",
      "metadata":{"name":"e-bare"}})"));
  struct Case {
    std::string noun;
    Args lines;  // each is found on one line of the table, in this order
  } cases[] = {
      {"driver",
       {"DRIVER HANDLER NAME", "d-bare", "d-http", "http", "endpoint:\"https://hook.example\"", "method:\"POST\"",
        "d-noconf"}},
      {"workflowhandler", {"WORKFLOW HANDLER DETAILS", "w-fn", "function", "name:\"f\"", "language:\"go\"", "w-odd"}},
      {"configcontext",
       {"CONFIGCONTEXT NAME", "MODIFIED AT", "SHARING", "cc", "2024-03-05 07:08:09.12 +0000", "-, p1, p2", "UTC",
        "cc-none", "1970-01-01 00:00:00 +0000 UTC", "-"}},
      {"environmenttemplate",
       {"LATEST ACTIVE VERSION", "RESOURCE COUNT", "et", "v2", "3", "2024-03-05 07:08:09 +0000 UTC",
        "ALL PROJECTS", "et-off", "0"}},
      {"resourcetemplate", {"RESOURCE TYPE", "rt", "v1", "ResourceTemplate", "-, a, b"}},
      {"environment",
       {"ENVIRONMENT NAME", "STATUS", "e-bare", "unknown", "e-cancel", "tmpl", "Cancelled", "e-nodigest", "unknown",
        "e-ok", "tmpl", "v1", "StatusOK"}},
  };
  for (const Case& c : cases) {
    auto r = env.Run({"get", c.noun});
    ASSERT_EQ(r.exit_code, 0) << c.noun << r.err;
    size_t at = 0;
    for (const std::string& text : c.lines) {
      const size_t found = r.out.find(text, at);
      ASSERT_NE(found, std::string::npos) << c.noun << ": " << text << " after " << at << " in\n" << r.out;
      at = found + text.size();
    }
  }
  // A get prints a table of one row.
  auto one = env.Run({"get", "environment", "e-ok"});
  EXPECT_THAT(one.out, HasSubstr("StatusOK"));
  EXPECT_THAT(one.out, Not(HasSubstr("e-bare")));
}

// Secrets in every place the kinds keep them (sensitive variables, environment variables and
// files, driver headers, container environment and files, registry passwords, kubeconfigs,
// function build secrets) are blanked in tables, JSON and YAML, in gets and lists, with --debug.
TEST_F(EnvironmentCommands, NoSecretIsPrinted) {
  const std::vector<std::string> secrets{"hdr-s3cret",  "cenv-s3cret",  "reg-s3cret", "kube-s3cret",
                                         "build-s3cret", "var-s3cret",  "env-s3cret", "fn-reg-s3cret"};
  // "file-s3cret", base64 as the JSON form of bytes carries it.
  const std::string file_b64 = "ZmlsZS1zM2NyZXQ=";
  const Json sensitive = {{"sensitive", true}};
  const Json variables = Json::array({{{"name", "v"}, {"value", "var-s3cret"}, {"valueType", "text"},
                                       {"options", sensitive}},
                                      {{"name", "plain"}, {"value", "shown-value"}, {"valueType", "text"}}});
  const Json envs = Json::array({{{"key", "E"}, {"value", "env-s3cret"}, {"options", sensitive}}});
  const Json files = Json::array({{{"name", "f"}, {"data", file_b64}, {"sensitive", true}}});
  auto object = [](const std::string& kind, const std::string& name, Json spec) {
    return Json{{"apiVersion", "eaas.zenthal/v1"},
                {"kind", kind},
                {"metadata", {{"name", name}, {"project", "alpha"}}},
                {"spec", std::move(spec)}};
  };
  Put("drivers", object("Driver", "d-http",
                        {{"config", {{"type", "http"}, {"http", {{"endpoint", "https://hook.example"},
                                                                 {"headers", {{"Authorization", "hdr-s3cret"}}}}}}}}));
  Put("drivers",
      object("Driver", "d-function",
             {{"config", {{"type", "function"},
                          {"function", {{"name", "fn"}, {"buildSecrets", {"build-s3cret"}},
                                        {"imagePullCredentials", {{"username", "u"}, {"password", "fn-reg-s3cret"}}}}}}}}));
  Put("workflowhandlers",
      object("WorkflowHandler", "w-container",
             {{"config", {{"type", "container"},
                          {"container", {{"image", "alpine"},
                                         {"envVars", {{"TOKEN", "cenv-s3cret"}}},
                                         {"files", {{"key.pem", file_b64}}},
                                         {"imagePullCredentials", {{"username", "u"}, {"password", "reg-s3cret"}}},
                                         {"kubeConfigOptions", {{"kubeConfig", "kube-s3cret"}}}}}}}}));
  Put("configcontexts", object("ConfigContext", "cc", {{"envs", envs}, {"files", files}, {"variables", variables}}));
  Put("environments", object("Environment", "e", {{"template", {{"name", "t"}}}, {"variables", variables},
                                                  {"envVars", envs}, {"files", files}}));
  Put("environmenttemplates", object("EnvironmentTemplate", "et", {{"version", "v1"}, {"variables", variables}}));
  Put("resourcetemplates", object("ResourceTemplate", "rt", {{"version", "v1"}, {"variables", variables}}));
  struct Shown {
    std::string noun, name;
  };
  const std::vector<Shown> shown{{"driver", "d-http"},       {"driver", "d-function"},
                                 {"workflowhandler", "w-container"}, {"configcontext", "cc"},
                                 {"environment", "e"},       {"environmenttemplate", "et"},
                                 {"resourcetemplate", "rt"}};
  int masked_json = 0;
  for (const Shown& s : shown) {
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{}, {"-o", "json"}, {"-o", "yaml"}, {"--debug"}, {"--debug", "-o", "json"}}) {
      for (bool list : {false, true}) {
        std::vector<std::string> args{"get", s.noun};
        if (!list) args.push_back(s.name);
        args.insert(args.end(), form.begin(), form.end());
        auto r = env.Run(args);
        const std::string what = testing::PrintToString(args);
        ASSERT_EQ(r.exit_code, 0) << what << r.err;
        EXPECT_THAT(r.out, HasSubstr(s.name)) << what;
        for (const std::string& secret : secrets) {
          EXPECT_THAT(r.out, Not(HasSubstr(secret))) << what;
          EXPECT_THAT(r.err, Not(HasSubstr(secret))) << what;
        }
        for (const std::string& file : {file_b64, std::string("file-s3cret")}) {
          EXPECT_THAT(r.out, Not(HasSubstr(file))) << what;
          EXPECT_THAT(r.err, Not(HasSubstr(file))) << what;
        }
        if (std::find(form.begin(), form.end(), "json") != form.end() && r.out.find("********") != std::string::npos)
          ++masked_json;
      }
    }
  }
  // Every JSON printout held masked values in place of its secrets (so the objects were printed
  // whole), and values that are not secret stay as they are.
  EXPECT_EQ(masked_json, static_cast<int>(shown.size()) * 2 * 2);
  auto plain = env.Run({"get", "environment", "e", "-o", "yaml"});
  EXPECT_THAT(plain.out, HasSubstr("shown-value"));
  // The platform still holds the secrets: masking changes only what is printed.
  EXPECT_EQ(server.Get(std::string("typed:") + kEaasScope + "/drivers/d-http")
                ->at("spec")["config"]["http"]["headers"]["Authorization"],
            "hdr-s3cret");
}

// The help of every command names its flags, aliases and examples.
TEST_F(EnvironmentCommands, HelpTexts) {
  struct Case {
    Args args;
    std::string text;
  } cases[] = {
      {{"create", "environment", "--help"}, "Use this flag to create a environment using a YAML file"},
      {{"create", "configcontext", "--help"}, "Use this flag to create a config context using a YAML file"},
      {{"create", "driver", "--help"}, "Use this flag to create a driver using a YAML file"},
      {{"create", "resourcetemplate", "--help"}, "Use this flag to create a resource template using a YAML file"},
      {{"create", "workflowhandler", "--help"}, "Use this flag to create a workflow handler using a YAML file"},
      {{"create", "et", "--help"}, "tkctl create environmenttemplate -f environment-template.yml"},
      {{"get", "environment", "--help"}, "Set the pagination limit (max 50)"},
      {{"get", "driver", "--help"}, "Set the pagination offset"},
      {{"update", "environment", "--help"}, "config-file"},
      {{"delete", "workflowhandler", "--help"}, "config-file"},
      {{"deploy", "env", "--help"}, "tkctl deploy environment <environment-name>"},
      {{"destroy", "environment", "--help"}, "tkctl destroy environment <environment-name>"},
  };
  for (const Case& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << testing::PrintToString(c.args) << r.err;
    EXPECT_THAT(r.out, HasSubstr(c.text)) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
