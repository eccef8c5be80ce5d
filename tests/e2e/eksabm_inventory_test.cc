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

}  // namespace
}  // namespace tkctl::tests::e2e
