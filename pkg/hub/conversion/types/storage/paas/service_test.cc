// Service and WorkspaceService: the round trip of each (minus what is not carried), share modes,
// the service type in small letters, the status fields and what ConvertFrom leaves.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/paas/fixture_testing.h"

namespace tkctl::hub::storage::paas {
namespace service_test {

using Svc = paaspb::Service;
using WSvc = paaspb::WorkspaceService;
using SvcFixture = ConvertorFixture<StorageService, Svc>;
using WSvcFixture = ConvertorFixture<StorageWorkspaceService, WSvc>;
using ShareMode = workspace::WorkspaceService_ShareMode;

template <class Spec>
void FillCommon(Spec& s) {
  s.serviceProfile = commonpb::ResourceNameAndVersionRef{"db", "v3", "", true};
  s.variables = {{.name = "size", .valueType = "json", .value = "{}"}};
  s.envVars = {{.key = "K"}};
  s.files = {{.name = "cfg"}};
  s.extraConfig.emplace();
  s.iconURL = "icon";
  s.readme = "readme";
  s.serviceType = "postgres";
}

Svc HubService() {
  Svc h;
  h.metadata = FullHubMetadata();
  auto& spec = h.spec.emplace();
  spec.computeInstance = paaspb::ResourceNameAndWorkspaceRef{"ci", "v1", "w1", "ws"};
  FillCommon(spec);
  auto& sh = spec.sharing.emplace();
  sh.shareMode = "Custom";
  sh.workspaces = {"w2"};
  sh.projects = {paaspb::ServiceProjectSharingSpec{"p2", {"w3", "w4"}}};
  return h;
}

WSvc HubWorkspaceService() {
  WSvc h;
  h.metadata = FullHubMetadata();
  auto& spec = h.spec.emplace();
  spec.workspaceComputeInstance = commonpb::ResourceNameAndVersionRef{"ci", "v1", "", true};
  FillCommon(spec);
  return h;
}

// Both kinds store form B: createdAt is not carried; nor are the reserved keys.
TEST(PaasService, RoundTrip) {
  {
    SvcFixture fx;
    Svc in = HubService();
    Svc got = RoundTrip(fx, in);
    Svc want = in;
    want.metadata = FilteredHubMetadata();
    want.metadata.get()->createdAt.reset();
    ExpectEqualKinded(got, want);
    EXPECT_EQ(fx.object.spec->sharing->shareMode, ShareMode::ShareMode_Custom);
  }
  {
    WSvcFixture fx;
    WSvc in = HubWorkspaceService();
    WSvc got = RoundTrip(fx, in);
    WSvc want = in;
    want.metadata = FilteredHubMetadata();
    want.metadata.get()->createdAt.reset();
    ExpectEqualKinded(got, want);
    EXPECT_TRUE(fx.object.spec->workspaceComputeInstance->systemCatalog);
  }
}

TEST(PaasService, ShareModesAndServiceType) {
  struct ToHub {
    int32_t stored;
    const char* hub;
  } to_hub[] = {{0, "None"}, {1, "All"}, {2, "Custom"}, {7, "None"}};
  for (const auto& c : to_hub) {
    SvcFixture fx;
    auto& spec = fx.object.spec.emplace();
    fx.object.metadata.emplace();
    spec.sharing.emplace().shareMode = static_cast<ShareMode>(c.stored);
    spec.serviceType = "PostGres";
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->sharing->shareMode, c.hub) << c.stored;
    EXPECT_EQ(fx.rec().spec->serviceType, "postgres");
  }
  struct ToStore {
    const char* hub;
    ShareMode stored;
  } to_store[] = {{"CUSTOM", ShareMode::ShareMode_Custom},
                  {"all", ShareMode::ShareMode_All},
                  {"none", ShareMode::ShareMode_None},
                  {"bogus", ShareMode::ShareMode_None}};
  for (const auto& c : to_store) {
    SvcFixture fx;
    fx.rec() = Svc(HubService());
    fx.rec().spec.get()->sharing.get()->shareMode = c.hub;
    fx.rec().spec.get()->serviceType = "MySQL";
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec->sharing->shareMode, c.stored) << c.hub;
    EXPECT_EQ(fx.object.spec->serviceType, "mysql");
  }
}

TEST(PaasService, StatusOfEachKind) {
  workspace::WorkspaceService s;
  s.metadata.emplace();
  s.spec.emplace();
  auto& st = s.status.emplace();
  st.status = workspace::WorkspaceService_Status::Status_DESTROYED;
  st.reason = "r";
  st.environmentId = "e1";
  st.environmentName = "env";
  st.triggerId = "t1";
  st.allocationId = "a1";
  st.output.emplace();

  SvcFixture fx;
  fx.object = s;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  paaspb::ServiceStatus want;
  want.status = "destroyed";
  want.reason = "r";
  want.environmentName = "env";
  want.output.emplace();
  EXPECT_EQ(*fx.rec().status, want) << fx.rec().status->String();

  WSvcFixture wfx;
  wfx.object = s;
  ASSERT_TRUE(wfx.conv->ConvertTo(*wfx.hub));
  EXPECT_EQ(wfx.rec().status->status, "Status_DESTROYED");
  EXPECT_EQ(wfx.rec().status->environmentId, "");
  EXPECT_EQ(wfx.rec().status->triggerId, "");

  // No stored status: no hub status; no stored spec: an error after the metadata.
  s.status.reset();
  fx.object = s;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().status);
  fx.object.spec.reset();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
}

TEST(PaasService, ConvertFromKeepsTheStatusAndDropsWorkspaceSharing) {
  WSvcFixture fx;
  fx.object.spec.emplace().sharing.emplace().shareMode = ShareMode::ShareMode_All;
  fx.object.status.emplace().reason = "kept";
  fx.rec() = WSvc(HubWorkspaceService());
  fx.rec().status.emplace().reason = "hub status";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.object.spec->sharing);
  EXPECT_EQ(fx.object.status->reason, "kept");

  SvcFixture sfx;
  sfx.object.status.emplace().reason = "kept";
  sfx.rec() = Svc(HubService());
  sfx.rec().status.emplace().reason = "hub status";
  ASSERT_TRUE(sfx.conv->ConvertFrom(*sfx.hub));
  EXPECT_EQ(sfx.object.status->reason, "kept");
}

}  // namespace service_test
}  // namespace tkctl::hub::storage::paas
