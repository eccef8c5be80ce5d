// PaasInventory: the round trip (minus what is not carried), the inventory type words, the
// provider and config records, the project id "all", nodes and host clusters towards the hub.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/paas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"

namespace tkctl::hub::storage::system {
namespace paasinventory_test {

using Rec = systempb::PaasInventory;
using Fixture = storage::ConvertorFixture<StoragePaasInventory, Rec, &types::SystemScheme>;

Rec HubInventory() {
  Rec h;
  h.metadata = paas::FullHubMetadata();
  h.metadata.get()->createdAt = record::Timestamp{10, 1'500'000'000};
  auto& spec = h.spec.emplace();
  spec.configType = "ansible";
  spec.sshConfig = systempb::PaasSSHConfig{"KEY", "root", "22", "secret"};
  spec.providerInfo.emplace().fields["cloud"] = record::Value::Text("aws");
  spec.proxyConfig.emplace();
  spec.extraConfig.emplace();
  spec.config = systempb::PaasInventoryConfig{"yaml", "hosts.yaml", std::string("data")};
  spec.type = "Nodes";
  h.status.emplace().commonStatus.emplace().reason = "not read";
  return h;
}

// Back from the store: the project id is "all", createdAt normalised, the reserved keys gone, and
// the status absent (ConvertFrom does not write it).
TEST(PaasInventory, RoundTrip) {
  Fixture fx;
  Rec in = HubInventory();
  Rec got = storage::RoundTrip(fx, in);
  EXPECT_EQ(fx.object.metadata->projectId, "all");
  EXPECT_EQ(fx.object.spec->type, inventory::Inventory_Type::Type_Nodes);
  EXPECT_EQ(fx.object.spec->provider->name, "");
  Rec want = in;
  want.metadata = paas::FilteredHubMetadata();
  want.metadata.get()->projectID = "all";
  want.metadata.get()->createdAt = record::Timestamp{11, 500'000'000};
  want.status.reset();
  ExpectEqualKinded(got, want);
}

TEST(PaasInventory, TypeWords) {
  struct ToHub {
    int32_t stored;
    const char* hub;
  } to_hub[] = {{0, "None"}, {1, "HostClusters"}, {2, "Nodes"}, {3, "Baremetal"}, {9, "None"}};
  for (const auto& c : to_hub) {
    Fixture fx;
    fx.object.metadata.emplace();
    fx.object.spec.emplace().type = static_cast<inventory::Inventory_Type>(c.stored);
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->type, c.hub) << c.stored;
  }
  struct ToStore {
    const char* hub;
    int32_t stored;
  } to_store[] = {{"HostClusters", 1}, {"Nodes", 2}, {"Baremetal", 3}, {"nodes", 0}, {"BAREMETAL", 0}, {"None", 0}, {"", 0}};
  for (const auto& c : to_store) {
    Fixture fx;
    fx.rec() = Rec(HubInventory());
    fx.rec().spec.get()->type = c.hub;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(static_cast<int32_t>(fx.object.spec->type), c.stored) << c.hub;
  }
}

// The config record is always present towards the hub and only when given towards the store; the
// provider record always towards the store, its name never towards the hub.
TEST(PaasInventory, ConfigAndProvider) {
  Fixture fx;
  fx.object.metadata.emplace();
  auto& spec = fx.object.spec.emplace();
  spec.provider.emplace().name = "never shown";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_TRUE(fx.rec().spec->config);
  EXPECT_EQ(*fx.rec().spec->config, systempb::PaasInventoryConfig{});
  EXPECT_FALSE(fx.rec().spec->providerInfo);
  EXPECT_FALSE(fx.rec().spec->sshConfig);

  Rec h = HubInventory();
  h.spec.get()->config.reset();
  h.spec.get()->providerInfo.reset();
  h.spec.get()->sshConfig.reset();
  fx.rec() = h;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.object.spec->config);
  EXPECT_FALSE(fx.object.spec->sshConfig);
  ASSERT_TRUE(fx.object.spec->provider);
  EXPECT_EQ(*fx.object.spec->provider, inventory::InventoryProvider{});

  // No hub spec: no stored spec; the project id is "all" whatever the hub holds.
  fx.rec().spec.reset();
  fx.rec().metadata.get()->projectID = "p9";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_FALSE(fx.object.spec);
  EXPECT_EQ(fx.object.metadata->projectId, "all");
}

TEST(PaasInventory, NodesAndHostClusters) {
  Fixture fx;
  fx.object.metadata.emplace();
  fx.object.spec.emplace();
  auto& st = fx.object.status.emplace();
  inventory::Node n;
  n.metadata.emplace().id = "node-1";
  n.metadata.get()->name = "not carried";
  n.spec = inventory::NodeSpec{"h1", "linux", "amd64", "10.0.0.1", "a100", "2", "8", "32Gi", "1Ti", "KEY", "ops", {}};
  n.status = inventory::NodeStatus{inventory::NodeStatusType::UNAVAILABLE, inventory::HealthType::HEALTHY, "r"};
  inventory::Node odd = n;
  odd.status.get()->status = static_cast<inventory::NodeStatusType>(5);
  st.nodes = {n, odd};
  st.hostClusters.emplace().items = {inventory::HostClusterSpec{"c1", "id1", "proj", "eks", "KUBE"}};
  fx.rec().status.emplace().commonStatus.emplace();

  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& hs = *fx.rec().status;
  EXPECT_FALSE(hs.commonStatus);
  ASSERT_EQ(hs.nodes.size(), 2u);
  const auto& hn = hs.nodes[0];
  commonpb::Metadata md;
  md.id = "node-1";
  EXPECT_EQ(*hn.metadata, md);
  EXPECT_EQ(*hn.spec, (systempb::PaasNodeSpec{"h1", "linux", "amd64", "10.0.0.1", "a100", "2", "8", "32Gi", "1Ti",
                                               "KEY", "ops", {}}));
  EXPECT_EQ(hn.status->status, "UNAVAILABLE");
  EXPECT_EQ(hn.status->health, "HEALTHY");
  EXPECT_EQ(hs.nodes[1].status->status, "5");
  ASSERT_EQ(hs.hostClusters->items.size(), 1u);
  EXPECT_EQ(hs.hostClusters->items[0], (systempb::PaasHostClusterSpec{"c1", "id1", "proj", "", "KUBE"}));

  // A node without its status is an error naming the field; no stored status: no hub status.
  fx.object.status.get()->nodes[1].status.reset();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "status.nodes.status is not set");
  fx.object.status.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().status);
  fx.object.spec.reset();
  r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
}

}  // namespace paasinventory_test
}  // namespace tkctl::hub::storage::system
