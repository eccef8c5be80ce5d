// The inventory check of the hardware commands reads the cluster's configJson as the
// bare-metal provider configuration: keys matched as that document's reader matches them, and
// a configuration that does not read as one fails the command with the reader's error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/hardware_road.h"

namespace tkctl::tests::e2e {
namespace {

constexpr char kInventoryMachines[] =
    "project_name: alpha\n"
    "cluster_name: bm1\n"
    "hardwareConfig:\n"
    "- hostname: a\n"
    "  labels: type=cp\n"
    "- hostname: b\n"
    "  labels: type=worker\n";

// The reply to the creation, a cluster record with `config` as its configJson.
fakeplatform::Response InventoryReply(const nlohmann::json& config) {
  return fakeplatform::Response::Json(
      200, {{"apiVersion", "infra.k8smgmt.io/v3"},
            {"kind", "Cluster"},
            {"metadata", {{"name", "bm1"}}},
            {"spec", {{"type", "Eksa_bm"}, {"configJson", config.dump()}}}});
}

struct EksaBmInventory : ::testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallHardwareRoad(server);
    WritePlatformConfig(env, server, "p1", "alpha");
  }
  RunResult CreateWithReply(const nlohmann::json& config) {
    server.Script("POST", "/v2/infra/project/p1/cluster/bm1/hardware", InventoryReply(config));
    return env.Run({"create", "hardware", "-f", env.WriteFile("hw.yaml", kInventoryMachines)});
  }
};

TEST_F(EksaBmInventory, KeysMatchWithoutRegardToCase) {
  auto r = CreateWithReply(
      {{"TinkerbellHardwareConfig", {{{"HOSTNAME", "a"}, {"mac", "m1"}}, {{"hostName", "b"}, {"bmc_password", "pw"}}}},
       {"tinkerbellMachineConfig", nullptr}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  auto missing = CreateWithReply({{"tinkerbellHardwareConfig", {{{"hostname", "a"}}}}});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_THAT(missing.err, ::testing::HasSubstr("some hardwares were not created: ,b"));
}

TEST_F(EksaBmInventory, ConfigurationThatDoesNotReadFailsTheCommand) {
  auto r = CreateWithReply({{"tinkerbellHardwareConfig", {{{"hostname", 7}}, {{"hostname", "b"}}}}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, ::testing::HasSubstr("cannot unmarshal number"));
  EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("some hardwares were not created")));
  EXPECT_EQ(r.out, "");
}

// configJson keeps its JSON value as it came: a text is read as the configuration's JSON text,
// any other value as the configuration itself. One that does not read as the configuration
// fails the command with the reader's error after the creation, and nothing more is sent.
TEST_F(EksaBmInventory, ConfigJsonIsReadAsTheConfigurationRecord) {
  const std::string inventory = R"({"tinkerbellHardwareConfig":[{"hostname":"a"},{"hostname":"b"}]})";
  struct Case {
    const char* what;
    std::string config_json;  // the member's JSON value, as the reply holds it
    int exit_code;
    std::string err;  // a part of standard error ("" for none)
  };
  const std::vector<Case> cases = {
      {"the configuration as a JSON text", nlohmann::json(inventory).dump(), 0, ""},
      {"the configuration as an object", inventory, 0, ""},
      {"a host name that is a number, in a text",
       nlohmann::json(R"({"tinkerbellHardwareConfig":[{"hostname":7}]})").dump(), 1,
       "json: cannot unmarshal number 7 into Go struct field TinkerbellHardwareConfig.hostname of type string"},
      {"a host name that is a number, in an object", R"({"tinkerbellHardwareConfig":[{"hostname":true}]})", 1,
       "json: cannot unmarshal bool into Go struct field TinkerbellHardwareConfig.hostname of type string"},
      {"a text that is no JSON", nlohmann::json("not json").dump(), 1,
       "error while validating create hardware response, error: "},
      {"a configuration that is a number", "5", 1, "json: cannot unmarshal number"},
  };
  const std::string create = "/v2/infra/project/p1/cluster/bm1/hardware";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearJournal();
    const std::string reply = R"({"apiVersion":"infra.k8smgmt.io/v3","kind":"Cluster","metadata":{"name":"bm1"},)"
                              R"("spec":{"type":"Eksa_bm","configJson":)" + c.config_json + "}}";
    server.Script("POST", create, fakeplatform::Response::Text(200, reply));
    auto r = env.Run({"create", "hardware", "-f", env.WriteFile("hw.yaml", kInventoryMachines)});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    if (c.err.empty()) {
      EXPECT_THAT(r.out, ::testing::HasSubstr("\"name\": \"bm1\""));
      EXPECT_EQ(r.err.find("rror"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_THAT(r.err, ::testing::HasSubstr(c.err));
      EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("some hardwares were not created")));
    }
    const auto journal = server.Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().method + " " + journal.back().path, "POST " + create);
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
