// The stored inventory records' own rules on small tables: enumeration names, presence of the
// optional fields, the field numbers and keys the package fixes, and the secrets (SSH keys, pass
// phrases, kubeconfigs) kept out of the text form and the log's schema masking while the binary
// and JSON forms carry them.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/log/redact.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/paas/inventory/types/v1/cluster_pelvo_spec.rec.h"
#include "proto/paas/inventory/types/v1/inventory.rec.h"

namespace tkctl::paas::inventory::types::v1 {
namespace paas_inventory_test {

namespace tu = record::testutil;

template <class R>
std::string Bytes(const R& r) {
  auto b = r.Marshal();
  EXPECT_TRUE(b.has_value()) << b.error().Text();
  return b ? tu::Hex(*b) : "";
}

TEST(PaasStoredInventory, EnumerationNames) {
  EXPECT_EQ(String(NodeStatusType::UNAVAILABLE), "UNAVAILABLE");
  EXPECT_EQ(String(HealthType::HEALTHY), "HEALTHY");
  EXPECT_EQ(String(static_cast<HealthType>(5)), "5");
  EXPECT_EQ(String(Inventory_Type::Type_BAREMETAL), "Type_BAREMETAL");
  EXPECT_STREQ(Inventory_Type_table.full_name, "paas.inventory.types.v1.Inventory.Type");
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
  spec.extraConfig.emplace();
  EXPECT_EQ(Bytes(spec), "3a 00");
  InventorySpec spec_back;
  ASSERT_TRUE(spec_back.UnmarshalJSON(R"({"extraConfig":{}})"));
  EXPECT_TRUE(spec_back.GetExtraConfig());
}

TEST(PaasStoredInventory, NumbersAndKeys) {
  InventoryStatus status;
  status.hostClusters.emplace();
  EXPECT_EQ(Bytes(status), "22 00");
  NodeSpec node;
  node.gpu_type = "a100";
  EXPECT_EQ(*node.MarshalPlainJSON(), R"({"gpu_type":"a100"})");
  EXPECT_EQ(*node.MarshalJSON(), R"({"gpuType":"a100"})");
  KubernetesUpgrade up;
  up.Strategy = "rolling";
  EXPECT_EQ(*up.MarshalPlainJSON(), R"({"Strategy":"rolling"})");
  EXPECT_EQ(*up.MarshalJSON(), R"({"Strategy":"rolling"})");
}

// Every place an inventory holds a secret, with the secret's text.
struct SecretCase {
  const char* name;
  const record::MessageTable* table;
  std::string json;  // protocol-buffers JSON of a record holding the secret
  const char* secret;
};

TEST(PaasStoredInventory, SecretsStayOutOfTextFormsAndLogs) {
  const SecretCase cases[] = {
      {"spec ssh key", &Inventory::kTable, R"({"spec":{"sshConfig":{"sshKey":"KEY-1","sshUser":"u"}}})", "KEY-1"},
      {"spec pass phrase", &Inventory::kTable, R"({"spec":{"sshConfig":{"passphrase":"PASS-1"}}})", "PASS-1"},
      {"host cluster kubeconfig", &Inventory::kTable,
       R"({"status":{"hostClusters":{"items":[{"name":"h","kubeConfig":"KUBE-1"}]}}})", "KUBE-1"},
      {"node ssh key", &Inventory::kTable, R"({"status":{"nodes":[{"spec":{"hostname":"n","sshkey":"KEY-2"}}]}})",
       "KEY-2"},
      {"reference spec", &InventoryCompoundRef::kTable, R"({"spec":{"sshConfig":{"sshKey":"KEY-3"}}})", "KEY-3"},
      {"cluster ssh pass phrase", &PelvoConfigObject::kTable, R"({"ssh":{"username":"u","passphrase":"PASS-2"}})",
       "PASS-2"},
      {"cluster node pass phrase", &PelvoConfigObject::kTable,
       R"({"nodes":[{"hostname":"n","ssh":{"ipAddress":"10.0.0.1","passphrase":"PASS-3"}}]})", "PASS-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const record::MessageTable& t = *c.table;
    void* rec = t.ops->create();
    auto r = record::UnmarshalJSON(t, rec, c.json);
    ASSERT_TRUE(r) << r.error().Text();
    std::string text = record::String(t, rec);
    EXPECT_EQ(text.find(c.secret), std::string::npos) << text;
    EXPECT_NE(text.find("\"*****\""), std::string::npos) << text;
    // The binary and both JSON forms carry the secret as it is.
    auto bytes = record::Marshal(t, rec);
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find(c.secret), std::string::npos);
    auto proto = record::MarshalJSON(t, rec);
    auto plain = record::MarshalPlainJSON(t, rec);
    ASSERT_TRUE(proto && plain);
    EXPECT_NE(proto->find(c.secret), std::string::npos);
    EXPECT_NE(plain->find(c.secret), std::string::npos);
    // The log's masking of a record by its schema blanks it.
    auto doc = utils::json::Parse(*proto);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(log::RedactBySchema(*doc, t));
    auto logged = utils::json::Marshal(*doc);
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->find(c.secret), std::string::npos) << *logged;
    EXPECT_NE(logged->find("[redacted]"), std::string::npos) << *logged;
    t.ops->destroy(rec);
  }
}

}  // namespace paas_inventory_test
}  // namespace tkctl::paas::inventory::types::v1
