// The stored inventory records' own rules on small tables: enumeration names, presence of the
// optional fields, and the field numbers and keys the package fixes.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/paas/inventory/types/v1/cluster_pelvo_spec.rec.h"
#include "proto/paas/inventory/types/v1/inventory.rec.h"

namespace tkctl::paas::inventory::types::v1 {
namespace paas_inventory_test {

namespace tu = record::testutil;
constexpr auto Bytes = [](const auto& r) { return tu::MarshalHex(r); };

TEST(PaasStoredInventory, EnumerationNames) {
  EXPECT_EQ(String(NodeStatusType::UNAVAILABLE), "UNAVAILABLE");
  EXPECT_EQ(String(HealthType::HEALTHY), "HEALTHY");
  EXPECT_EQ(String(static_cast<HealthType>(5)), "5");
  EXPECT_EQ(String(Inventory_Type::Type_BAREMETAL), "Type_BAREMETAL");
  EXPECT_STREQ(Inventory_Type_table.full_name, "paas.inventory.types.v1.Inventory.Type");
  // The zero values are AVAILABLE and HEALTHY, so a status nobody filled in reads as a healthy
  // node, and its JSON is {} with no key to show it. Reordering either enumeration would change
  // what an empty record means.
  NodeStatus zero;
  EXPECT_EQ(zero.status, NodeStatusType::AVAILABLE);
  EXPECT_EQ(zero.health, HealthType::HEALTHY);
  EXPECT_EQ(*zero.MarshalPlainJSON(), "{}");
  NodeStatus down;
  down.status = NodeStatusType::UNAVAILABLE;
  EXPECT_EQ(*down.MarshalPlainJSON(), R"({"status":1})");
  EXPECT_EQ(*down.MarshalJSON(), R"({"status":"UNAVAILABLE"})");
}

TEST(PaasStoredInventory, OptionalFieldsKeepTheirPresence) {
  // An optional text set to "" differs from an unset one: it is written as 1a 00, field 3 with
  // length 0, and is present after reading.
  InventoryConfig empty_data;
  empty_data.data = "";
  EXPECT_EQ(Bytes(empty_data), "1a 00");
  InventoryConfig back;
  ASSERT_TRUE(back.Unmarshal(tu::Unhex("1a 00")));
  ASSERT_TRUE(back.data.has_value());
  EXPECT_EQ(*back.data, "");
  InventoryConfig none;
  EXPECT_EQ(Bytes(none), "");
  InventorySpec spec;
  EXPECT_FALSE(spec.GetExtraConfig());
  // An empty record is kept the same way, as field 7 (tag 3a), and an empty JSON object also makes
  // it present.
  spec.extraConfig.emplace();
  EXPECT_EQ(Bytes(spec), "3a 00");
  InventorySpec spec_back;
  ASSERT_TRUE(spec_back.UnmarshalJSON(R"({"extraConfig":{}})"));
  EXPECT_TRUE(spec_back.GetExtraConfig());
}

TEST(PaasStoredInventory, NumbersAndKeys) {
  InventoryStatus status;
  // Tag 22 is field 4 with length 0.
  status.hostClusters.emplace();
  EXPECT_EQ(Bytes(status), "22 00");
  NodeSpec node;
  node.gpu_type = "a100";
  EXPECT_EQ(*node.MarshalPlainJSON(), R"({"gpu_type":"a100"})");
  EXPECT_EQ(*node.MarshalJSON(), R"({"gpuType":"a100"})");
  // Strategy has no underscore, so its capital letter survives in both forms, while gpu_type turns
  // into gpuType in one of them.
  KubernetesUpgrade up;
  up.Strategy = "rolling";
  EXPECT_EQ(*up.MarshalPlainJSON(), R"({"Strategy":"rolling"})");
  EXPECT_EQ(*up.MarshalJSON(), R"({"Strategy":"rolling"})");
}

}  // namespace paas_inventory_test
}  // namespace tkctl::paas::inventory::types::v1
