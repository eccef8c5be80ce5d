// The waits of the workload and namespace apply under the fake clock, against the fake
// platform's typed road: success only on the success state, failure on a failed state, and
// a time-out when the platform never gets there.
#include <gtest/gtest.h>

#include "pkg/apps/delivery/wait.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::delivery {
namespace {

const char* kKey = "wait-api-key";
using fakeplatform::Response;
using nlohmann::json;

struct Step {
  std::string condition_type;
  int condition_status = 0;
  std::string reason;
};

struct WaitCase {
  std::string name;
  std::vector<Step> steps;  // the replies of the status reads, the last one repeated
  std::string error;        // "" for success
  size_t polls;
};

struct Waits : testing::Test {
  fakeplatform::FakePlatform server;
  TypedCall call;
  utils::FakeClock clock;
  int objects = 0;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallTypedRoad(server, kKey);
    namespace typed = hub::client::typed;
    auto made = typed::NewClientWithUserAgent(server.BaseURL(), kKey, "TKCTL/test", {typed::WithInsecureSkipVerify(true)});
    ASSERT_TRUE(made) << made.error().Text();
    call.client = std::move(*made);
  }

  void Run(const WaitCase& c, const hub::client::road::KindRoad& spec, const std::string& api_version, const std::string& kind,
           const std::string& plural, utils::Result<void> (*wait)(const TypedCall&, const hub::Hub&, const WaitSettings&)) {
    SCOPED_TRACE(c.name);
    // Each case its own object, so replies one case leaves queued reach no other.
    const std::string name = "one" + std::to_string(++objects);
    call.group = hub::client::factory::GroupFor(*call.client, api_version);
    ASSERT_NE(call.group, nullptr);
    const std::string doc = "apiVersion: " + api_version + "\nkind: " + kind + "\nmetadata:\n  name: " + name + "\n  project: p1\n";
    auto object = DecodeV3(spec, "res.yaml", doc);
    ASSERT_TRUE(object) << object.error().Text();
    const std::string path = "/apis/" + api_version + "/projects/p1/" + plural + "/" + name + "/status";
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      json reply = {{"apiVersion", api_version},
                    {"kind", kind},
                    {"metadata", {{"name", name}, {"project", "p1"}}},
                    {"status", {{"conditionType", s.condition_type}, {"conditionStatus", s.condition_status},
                                {"reason", s.reason}}}};
      server.Script("GET", path, Response::Json(200, reply), i + 1 == c.steps.size() ? 1000 : 1);
    }
    clock = utils::FakeClock();
    auto done = wait(call, **object, {.clock = &clock, .interval = std::chrono::seconds(10),
                                      .timeout = std::chrono::seconds(60)});
    if (c.error.empty()) {
      EXPECT_TRUE(done) << done.error().Text();
    } else {
      ASSERT_FALSE(done);
      std::string error = c.error;
      error.replace(error.find(" one"), 4, " " + name);
      EXPECT_EQ(done.error().Text(), error);
    }
    EXPECT_EQ(clock.sleeps.size(), c.polls);
    for (auto d : clock.sleeps) EXPECT_EQ(d, std::chrono::seconds(10));
  }
};

TEST_F(Waits, Workload) {
  const Step deploying{"WorkloadDeploying", 1, "workload is being deployed"};
  const WaitCase cases[] = {
      {"ready at once", {{"WorkloadReady", 2, ""}}, "", 1},
      {"ready after two reads", {deploying, deploying, {"WorkloadReady", 2, ""}}, "", 3},
      {"failed", {deploying, {"WorkloadFailed", 3, "cluster c1: image pull failed"}},
       "workload one failed to deploy: cluster c1: image pull failed", 2},
      // Another reason is not success: the wait goes on until the platform says ready.
      {"other reason then ready", {{"WorkloadNotReady", 4, "partially deployed"}, {"WorkloadReady", 2, ""}}, "", 2},
      {"never ready", {deploying}, "timed out after 60s waiting for workload one", 6},
  };
  for (const auto& c : cases) Run(c, kWorkload, "apps.plexora/v3", "Workload", "workloads", WaitForWorkload);
}

TEST_F(Waits, Namespace) {
  const WaitCase cases[] = {
      {"ok", {{"", 1, ""}, {"", 2, ""}}, "", 2},
      {"failed", {{"", 4, ""}, {"", 3, "cluster c2 unreachable"}}, "namespace one failed to deploy: cluster c2 unreachable", 2},
      {"never set", {{"", 0, ""}}, "timed out after 60s waiting for namespace one", 6},
  };
  for (const auto& c : cases) Run(c, kNamespace, "infra.plexora/v3", "Namespace", "namespaces", WaitForNamespace);
}

TEST_F(Waits, AFailingStatusReadEndsTheWait) {
  call.group = hub::client::factory::GroupFor(*call.client, "apps.plexora/v3");
  auto object = DecodeV3(kWorkload, "res.yaml", "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata:\n  name: gone\n  project: p1\n");
  ASSERT_TRUE(object);
  auto done = WaitForWorkload(call, **object, {.clock = &clock});
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error().Text(), R"(unable to complete request code 404, body {"error":"not found"})");
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

}  // namespace
}  // namespace tkctl::delivery
