// The bare-metal hardware commands and the provisioning template generation, run as a user
// would against the fake platform: the requests they send, what they print, the check that
// every machine sent is in the cluster's inventory, and their refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"
#include <ranges>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/hardware_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

constexpr char kTwoMachines[] =
    "project_name: alpha\n"
    "cluster_name: bm1\n"
    "hardwareConfig:\n"
    "- hostname: a\n"
    "  mac: 00:00:00:00:00:01\n"
    "  ip_address: 10.0.0.1\n"
    "  netmask: 255.255.255.0\n"
    "  gateway: 10.0.0.254\n"
    "  nameservers: 8.8.8.8\n"
    "  labels: type=cp\n"
    "  disk: /dev/sda\n"
    "- hostname: b\n"
    "  labels: 1.10\n";

struct HardwareCommands : ::testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallHardwareRoad(server);
    WritePlatformConfig(env, server, "p1", "alpha");
  }
  // The requests below the v2 infrastructure service and the generator, as "METHOD path".
  std::vector<std::string> Calls() const {
    Args out;
    for (const auto& r : server.Journal())
      if (r.path.starts_with("/v2/")) out.push_back(r.method + " " + r.path);
    return out;
  }
  json LastBody() const {
    for (const auto& r : server.Journal() | std::views::reverse)
      if (r.path.starts_with("/v2/")) return json::parse(r.body, nullptr, false);
    return nullptr;
  }
};

TEST_F(HardwareCommands, CreateSendsEveryMachineAndPrintsTheClusterRecord) {
  const std::string file = env.WriteFile("hw.yaml", kTwoMachines);
  auto r = env.Run({"create", "hw", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Calls(), ::testing::ElementsAre("POST /v2/infra/project/p1/cluster/bm1/hardware"));
  json a = {{"hostname", "a"}, {"mac", "00:00:00:00:00:01"}, {"ip_address", "10.0.0.1"}, {"netmask", "255.255.255.0"},
            {"gateway", "10.0.0.254"}, {"nameservers", "8.8.8.8"}, {"labels", "type=cp"}, {"disk", "/dev/sda"}};
  // Every key is sent, empty or not; a number written for a text is sent as written.
  json b = {{"hostname", "b"}, {"mac", ""}, {"ip_address", ""}, {"netmask", ""}, {"gateway", ""},
            {"nameservers", ""}, {"labels", "1.10"}, {"disk", ""}};
  EXPECT_EQ(LastBody(), json({{"hardwareConfig", {a, b}}}));
  // The record as JSON with one blank of indent.
  EXPECT_THAT(r.out, HasSubstr("{\n \"apiVersion\": \"infra.k8smgmt.io/v3\",\n \"kind\": \"Cluster\",\n"));
  EXPECT_THAT(r.out, HasSubstr("\"configJson\": "));
}

TEST_F(HardwareCommands, CreateReportsTheMachinesLeftOutOfTheInventory) {
  fakeplatform::DropHardwareFromReplies(server, "b");
  auto r = env.Run({"create", "hardware", "-f", env.WriteFile("hw.yml", kTwoMachines)});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("some hardwares were not created: ,b"));
  EXPECT_EQ(r.out, "");
}

// Create and update read their reply the same way: decoded as the cluster record, which is
// what create prints, so that a member the record does not have is not echoed, and a reply
// that does not decode as the record fails both alike.
TEST_F(HardwareCommands, CreateAndUpdateDecodeTheReplyAsTheClusterRecord) {
  const std::string create_file = env.WriteFile("hw.yaml", kTwoMachines);
  const std::string update_file = env.WriteFile("up.yaml", "project_name: alpha\ncluster_name: bm1\nhostname: a\n");
  const std::string inventory = json({{"tinkerbellHardwareConfig", {{{"hostname", "a"}}, {{"hostname", "b"}}}}}).dump();
  const json record = {{"apiVersion", "infra.k8smgmt.io/v3"},
                       {"kind", "Cluster"},
                       {"metadata", {{"name", "bm1"}}},
                       {"spec", {{"configJson", inventory}}},
                       {"notOfTheRecord", "echoed"}};
  const std::string create_path = "/v2/infra/project/p1/cluster/bm1/hardware";

  server.Script("POST", create_path, fakeplatform::Response::Json(200, record));
  auto created = env.Run({"create", "hardware", "-f", create_file});
  ASSERT_EQ(created.exit_code, 0) << created.err;
  EXPECT_THAT(created.out, HasSubstr("\"name\": \"bm1\""));
  EXPECT_THAT(created.out, HasSubstr("\"configJson\": "));
  EXPECT_THAT(created.out, ::testing::Not(HasSubstr("notOfTheRecord")));

  json undecodable = record;
  undecodable["metadata"] = "bm1";  // a text where the record has a record
  struct Case {
    Args args;
    std::string method, path, log_line;
  };
  const Case cases[] = {
      {{"create", "hardware", "-f", create_file}, "POST", create_path,
       "error while validating create hardware response, error: "},
      {{"update", "hardware", "-f", update_file}, "PUT", create_path + "/a",
       "error while validating update hardware response, error: "},
  };
  std::vector<std::string> errors;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    server.Script(c.method, c.path, fakeplatform::Response::Json(200, undecodable));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr(c.log_line));
    const size_t at = r.err.rfind("Error: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    errors.push_back(r.err.substr(at));
  }
  // One reading of both replies: the same error.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], errors[1]);
}

TEST_F(HardwareCommands, RefusalsBeforeAnyRequest) {
  struct Case {
    Args args;
    std::string message;
  };
  const std::string empty = env.WriteFile("empty.yaml", "project_name: alpha\ncluster_name: bm1\nhardwareConfig: []\n");
  const std::string upper = env.WriteFile("hw.YAML", kTwoMachines);
  const std::string example = "\n  Using config file:\n    tkctl create hardware -f inputs.yaml\n";
  std::vector<Case> cases = {
      {{"create", "hardware", "-f", empty}, "no hardware were provided in input file"},
      {{"create", "hardware", "-f", upper}, "file must a yaml file, file type is .YAML"},
      {{"create", "hardware", "-f", env.Home() + "/none.yaml"}, "file " + env.Home() + "/none.yaml does not exist"},
      {{"create", "hardware", "-f", empty, "extra"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n" + example},
      {{"create", "hardware"}, "accepts 1 arg(s), received 0"},
      // The one argument accepted without -f names no file.
      {{"create", "hardware", "x"}, "file  does not exist"},
      {{"update", "hardware", "a", "b"}, "accepts 1 arg(s), received 2"},
      {{"get", "hardware", "a", "b", "c", "d"}, "accepts at most 3 arg(s), received 4"},
      {{"delete", "hardware"}, "accepts 1 arg(s), received 0"},
      {{"create", "tmplgen", "-f", empty, "x"},
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n\ntemplateName: "
       "tmpl-1\ntinkerbellIp: 1.1.1.1\ngatewayIp: 2.2.2.2\nos: bottlerocket\nplatform: equinix\nreleaseBundle: "
       "24\nk8sVersion: 1.24\nnicName: enp1s0f0np0\n"},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << c.args[1];
    EXPECT_THAT(r.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
  EXPECT_THAT(Calls(), ::testing::IsEmpty());
  // The error line of an empty machine list names the count as a number.
  auto r = env.Run({"create", "hardware", "-f", empty});
  EXPECT_THAT(r.err, HasSubstr("no hardware were provided in input file, length of hardware: 0"));
  EXPECT_THAT(r.err, ::testing::Not(HasSubstr("%!")));
}

TEST_F(HardwareCommands, UpdateGetListAndDelete) {
  fakeplatform::PutHardware(server, "p1", "bm1", {{"hostname", "a"}, {"mac", "m1"}});
  fakeplatform::PutHardware(server, "p1", "bm1", {{"hostname", "b"}, {"mac", "m2"}});
  const std::string file = env.WriteFile("up.yaml", "project_name: alpha\ncluster_name: bm1\nhostname: a\nmac: m9\n");
  auto updated = env.Run({"update", "hw", "-f", file});
  ASSERT_EQ(updated.exit_code, 0) << updated.err;
  EXPECT_EQ(LastBody(), json({{"hostname", "a"}, {"mac", "m9"}, {"ip_address", ""}, {"netmask", ""}, {"gateway", ""},
                              {"nameservers", ""}, {"labels", ""}, {"disk", ""}}));
  // The cluster record as YAML under its field names in lower case (an embedded record under
  // its type's name), every field written, none under its JSON key.
  EXPECT_TRUE(updated.out.starts_with("toviktypemeta:\n"
                                      "  apiversion: infra.k8smgmt.io/v3\n"
                                      "  kind: Cluster\n"
                                      "tovikmeta:\n"
                                      "  name: bm1\n"
                                      "  displayname: bm1\n"
                                      "  createdat: \"2024-03-05T07:08:09Z\"\n"
                                      "  modifiedat: null\n"))
      << updated.out;
  for (const char* part : {"\nclusterspec:\n  clustertype: 5\n  config: []\n  blueprint: \"\"\n",
                           "\n  sharemode: 0\n  configjson:\n  - 34\n  - 123\n", "\nclusterstatus:\n  conditions: []\n"}) {
    EXPECT_THAT(updated.out, HasSubstr(part));
  }
  for (const char* json_key : {"apiVersion", "\nmetadata:", "\nspec:", "configJson", "\nstatus:"}) {
    EXPECT_THAT(updated.out, ::testing::Not(HasSubstr(json_key)));
  }

  auto one = env.Run({"get", "hw", "a", "--project", "alpha", "--cluster", "bm1"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  // The reply re-indented by four blanks, its members in the order the platform sent them.
  EXPECT_EQ(one.out, "{\n    \"disk\": \"\",\n    \"gateway\": \"\",\n    \"hostname\": \"a\",\n    \"ip_address\": \"\",\n"
                     "    \"labels\": \"\",\n    \"mac\": \"m9\",\n    \"nameservers\": \"\",\n    \"netmask\": \"\"\n}\n");
  auto list = env.Run({"get", "hw", "x", "y", "--project", "alpha", "--cluster", "bm1"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  EXPECT_THAT(list.out, HasSubstr("\"hostname\": \"b\""));

  auto deleted = env.Run({"delete", "hw", "b", "--project", "alpha", "--cluster", "bm1"});
  EXPECT_EQ(deleted.exit_code, 0) << deleted.err;
  EXPECT_EQ(deleted.out, "");
  EXPECT_THAT(Calls(), ::testing::ElementsAre("PUT /v2/infra/project/p1/cluster/bm1/hardware/a",
                                              "GET /v2/infra/project/p1/cluster/bm1/hardware/a",
                                              "GET /v2/infra/project/p1/cluster/bm1/hardware",
                                              "DELETE /v2/infra/project/p1/cluster/bm1/hardware/b"));

  auto missing = env.Run({"get", "hw", "zz", "--project", "alpha", "--cluster", "bm1"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_THAT(missing.err, HasSubstr("failed to get hardware with host name zz, err: error while fetching hardware: "));
  auto gone = env.Run({"delete", "hw", "zz", "--project", "alpha", "--cluster", "bm1"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_THAT(gone.err, HasSubstr("error while deleting hardware: "));
  auto no_project = env.Run({"get", "hw", "--project", "nope", "--cluster", "bm1"});
  EXPECT_EQ(no_project.exit_code, 1);
  EXPECT_THAT(no_project.err, HasSubstr("failed to find project with name (nope)"));
}

TEST_F(HardwareCommands, TemplateGenerationSendsTheInputsAsTextsAndPrintsTheTemplate) {
  const std::string file = env.WriteFile(
      "in.yaml", "templateName: tmpl-1\ntinkerbellIp: 1.1.1.1\nreleaseBundle: 24\nk8sVersion: 1.20\nos: bottlerocket\n");
  auto r = env.Run({"create", "tbtemplategeneration", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(LastBody(), json({{"os", "bottlerocket"}, {"releaseBundle", "24"}, {"k8sVersion", "1.20"},
                              {"templateName", "tmpl-1"}, {"tinkerbellIp", "1.1.1.1"}}));
  EXPECT_EQ(r.out,
            "template:\n"
            "  globaltimeout: 6000\n"
            "  id: \"\"\n"
            "  name: tmpl-1\n"
            "  tasks:\n"
            "  - name: tmpl-1\n"
            "    actions:\n"
            "    - environment:\n"
            "        DEST_DISK: /dev/sda\n"
            "      name: stream-image\n"
            "      image: public.example/image2disk:v1\n"
            "      timeout: 600\n"
            "      pid: \"\"\n"
            "      volumes: []\n"
            "    volumes:\n"
            "    - /dev:/dev\n"
            "    worker: '{{.device_1}}'\n"
            "  version: \"0.1\"\n");

  server.Script("POST", "/v2/infra/cluster/tbtemplateconfig/generate", fakeplatform::Response::Json(200, {{"x", 1}}));
  auto wrong = env.Run({"create", "tmplgen", "-f", file});
  EXPECT_EQ(wrong.exit_code, 1);
  EXPECT_THAT(wrong.err, HasSubstr("incorrect response from template generation api"));
}

// The generated template is read as the template record from its YAML text: a value of the
// wrong type fails the command with the reader's error and prints nothing, after the one
// request to the generator.
TEST_F(HardwareCommands, TheGeneratedTemplateIsReadAsItsRecord) {
  const std::string file = env.WriteFile("in.yaml", "templateName: tmpl-1\ntinkerbellIp: 1.1.1.1\n");
  const std::string generate = "/v2/infra/cluster/tbtemplateconfig/generate";
  struct Case {
    const char* what;
    std::string template_config;  // the YAML text the reply's templateConfig holds
    int exit_code;
    std::string out_or_err;  // the whole output on success, else a part of standard error
  };
  const std::vector<Case> cases = {
      {"a time-out that is a text", "template:\n  global_timeout: soon\n", 1,
       "json: cannot unmarshal string into Go struct field TinkerbellTemplate.global_timeout of type int64"},
      {"a name that is a list", "template:\n  name: [a]\n", 1,
       "json: cannot unmarshal array into Go struct field TinkerbellTemplate.name of type string"},
      {"an action image that is a number", "template:\n  tasks:\n  - actions:\n    - image: 5\n", 1,
       "json: cannot unmarshal number 5 into Go struct field Action.image of type string"},
      {"a well-formed template", "template:\n  global_timeout: 10\n  name: t\n  version: \"1\"\n  extra: x\n", 0,
       "template:\n  globaltimeout: 10\n  id: \"\"\n  name: t\n  tasks: []\n  version: \"1\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearJournal();
    server.Script("POST", generate, fakeplatform::Response::Json(200, {{"templateConfig", c.template_config}}));
    auto r = env.Run({"create", "tbtemplategeneration", "-f", file});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(r.out, c.out_or_err);
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_THAT(r.err, HasSubstr(c.out_or_err));
    }
    EXPECT_THAT(Calls(), ::testing::ElementsAre("POST " + generate));
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
