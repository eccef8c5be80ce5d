// SecretStore: the Vault configuration both ways, the integration details as status data without
// the token reviewer JWT, other providers, absent configurations, inputs unchanged.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/integrations/fixture_testing.h"
#include "pkg/runtime/record/wkt.h"

namespace tkctl::hub::storage::integrations {
namespace secret_store_test {

using Rec = integrationspb::SecretStore;
using Fixture = ConvertorFixture<StorageSecretStore, Rec>;

// A stored Vault store that also fills fields the hub does not receive: skipVerify, the CA
// certificate, the csiAws part and the reviewer token. The tests use them to show what is dropped
// in each direction.
config::SecretStore VaultStored() {
  config::SecretStore s;
  // Just the creation time is given, so the hub modification time has to fall back to it.
  s.metadata = StoredMetadata("vault", "id1", {}, {}, 10, record::Time::Unix(30, 0));
  s.spec.provider = "Vault";
  auto& v = s.spec.config.vault.emplace();
  v.host = "https://vault.example:8200";
  v.authMethod = "kubernetes";
  v.skipVerify = true;
  v.caCertBase64 = "Q0E=";
  // The second cluster has an empty namespace, so the copy is also checked for a field without a
  // value.
  v.clusters = {{"c1", "auth/c1", "ns1"}, {"c2", "auth/c2", ""}};
  s.spec.config.csiAws.emplace();
  auto& d = s.status.details.vault.emplace();
  d.upgradeAvailable = true;
  auto& c = d.clusters.emplace_back();
  c.clusterName = "c1";
  c.kubernetesHost = "https://k8s.example";
  c.tokenReviewerJWT = "eyJ-secret-jwt";
  c.reason = "ok";
  return s;
}

// Looks up a key in a record struct and gives null when it is absent, which lets a test tell a
// missing key from an empty value. The pointer refers into the struct, so the struct must outlive
// it.
const record::Value* Field(const record::Struct& s, const std::string& key) {
  auto it = s.fields.find(key);
  return it == s.fields.end() ? nullptr : it->second.get();
}

TEST(SecretStore, VaultStoredToHub) {
  Fixture fx;
  config::SecretStoreSummaryViewList summary;
  summary.items.emplace_back().clusterName = "c1";
  // The wrapper can carry a summary beside the object. It is compared with a copy after the
  // conversion, because To must leave its input as it was.
  fx.wrapper.Summary = &summary;
  const config::SecretStoreSummaryViewList summary_before = summary;
  auto& old_status = fx.rec().status.emplace();  // replaced by a new status
  old_status.conditionType = "old";
  old_status.deployedClusters = {"c9"};
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, VaultStored()));
  EXPECT_EQ(summary, summary_before);
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "vault");
  EXPECT_EQ(h.metadata->projectID, kOwner);
  // No modification time is stored, so this is the creation time of 30 s.
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 30);
  EXPECT_EQ(h.spec->provider, "Vault");
  ASSERT_TRUE(h.spec->config);
  // The stored csiAws part is present but not carried: To builds a new hub config and fills in its
  // Vault part alone.
  EXPECT_FALSE(h.spec->config->csiAws);
  ASSERT_TRUE(h.spec->config->vault);
  EXPECT_EQ(h.spec->config->vault->host, "https://vault.example:8200");
  EXPECT_EQ(h.spec->config->vault->authMethod, "kubernetes");
  ASSERT_EQ(h.spec->config->vault->clusters.size(), 2u);
  EXPECT_EQ(h.spec->config->vault->clusters[0].vaultNamespace, "ns1");
  EXPECT_EQ(h.spec->config->vault->clusters[1].authPath, "auth/c2");

  ASSERT_TRUE(h.status);
  // To assigns a whole new status before it adds the details, so the old condition type and the
  // cluster "c9" must be gone and not merged.
  EXPECT_EQ(h.status->conditionType, "");
  EXPECT_TRUE(h.status->deployedClusters.empty());
  EXPECT_FALSE(h.status->lastUpdated);
  ASSERT_TRUE(h.status->extra && h.status->extra->data);
  // The details reach the hub as JSON text parsed into a struct, so they are read back by JSON
  // key, and each value sits in the member for its kind, such as bool_value or list_value.
  const record::Struct& data = *h.status->extra->data;
  const record::Value* vault = Field(data, "vault");
  ASSERT_TRUE(vault && vault->struct_value);
  const record::Value* upgrade = Field(*vault->struct_value, "upgradeAvailable");
  ASSERT_TRUE(upgrade && upgrade->bool_value);
  EXPECT_TRUE(*upgrade->bool_value);
  const record::Value* clusters = Field(*vault->struct_value, "clusters");
  ASSERT_TRUE(clusters && clusters->list_value);
  ASSERT_EQ(clusters->list_value->values.size(), 1u);
  const auto& c1 = clusters->list_value->values[0];
  ASSERT_TRUE(c1.struct_value);
  EXPECT_EQ(*Field(*c1.struct_value, "clusterName")->string_value, "c1");
  EXPECT_EQ(*Field(*c1.struct_value, "kubernetesHost")->string_value, "https://k8s.example");
  // The token is cleared on a copy of the details before they are marshalled, and an empty token
  // gives no key at all, so the lookup returns null.
  EXPECT_EQ(Field(*c1.struct_value, "tokenReviewerJWT"), nullptr);
  auto text = data.MarshalJSON();
  ASSERT_TRUE(text);
  // Searching the whole text also covers the token turning up under some other key.
  EXPECT_EQ(text->find("eyJ-secret-jwt"), std::string::npos) << *text;
}

// Without Vault details the marshalled text is an empty object. The data struct is created before
// that, so it is present and has no fields, which is different from having no status.
TEST(SecretStore, VaultWithoutDetailsGivesEmptyData) {
  Fixture fx;
  fx.object = VaultStored();
  fx.object.status.details.vault.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_TRUE(fx.rec().status && fx.rec().status->extra && fx.rec().status->extra->data);
  EXPECT_TRUE(fx.rec().status->extra->data->fields.empty());
}

TEST(SecretStore, OtherProvidersAndAbsentConfigurations) {
  // Not Vault: the provider alone, no config, no status; back, the provider is refused after
  // the metadata, project id and provider are written.
  for (const char* provider : {"CsiAws", "System", "vault"}) {
    SCOPED_TRACE(provider);
    Fixture fx;
    fx.object = VaultStored();
    fx.object.spec.provider = provider;
    // To succeeds for such a provider and returns early. The provider has been merged by then, but
    // config and status come after the check, so they stay unset even though the stored object
    // still has a Vault configuration.
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->provider, provider);
    EXPECT_FALSE(fx.rec().spec->config);
    EXPECT_FALSE(fx.rec().status);

    config::SecretStore back;
    StorageSecretStore w{&back};
    // Init points the same convertor at an empty target, so whatever is found in it afterwards was
    // written by the failing From.
    ASSERT_TRUE(fx.conv->Init(StorageSecretStore::StaticType(), &w));
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "invalid secret store type");
    // From writes metadata, project number and provider before it checks the provider, so a
    // refused conversion still leaves these in the target. A caller must not take an error to mean
    // that the object is unchanged.
    EXPECT_EQ(back.metadata.name, "vault");
    EXPECT_EQ(back.metadata.requestMeta.projectID, 10);
    EXPECT_EQ(back.spec.provider, provider);
    EXPECT_FALSE(back.spec.config.vault);
  }
  // A stored Vault store without its configuration.
  Fixture stored;
  stored.object = VaultStored();
  stored.object.spec.config.vault.reset();
  auto r = stored.conv->ConvertTo(*stored.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.config.vault is not set");
  // The failure comes after the provider was merged and before the hub config is assigned, so the
  // hub record is left half filled.
  EXPECT_EQ(stored.rec().spec->provider, "Vault");
  EXPECT_FALSE(stored.rec().spec->config);
  // A hub Vault store without its configuration, or without its Vault part.
  for (bool with_config : {false, true}) {
    SCOPED_TRACE(with_config);
    Fixture fx;
    Rec h;
    h.metadata.emplace().name = "v";
    auto& spec = h.spec.emplace();
    spec.provider = "Vault";
    if (with_config) spec.config.emplace().csiAws.emplace();
    static_cast<Rec&>(fx.rec()) = h;
    auto e = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(e);
    EXPECT_EQ(e.error().Text(), with_config ? "spec.config.vault is not set" : "spec.config is not set");
    // The provider is stored even on this error, since the merge runs before the configuration is
    // checked.
    EXPECT_EQ(fx.object.spec.provider, "Vault");
  }
}

TEST(SecretStore, VaultHubToStoredToHub) {
  Fixture fx;
  fx.object = VaultStored();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  Rec in = fx.rec();
  // The id is spoiled on purpose to see how From treats text that is not a project id: the
  // conversion goes on and does not fail.
  in.metadata.get()->projectID = "not an id";
  // The target starts as a full stored object and not an empty one, so the checks below can tell
  // replaced fields from kept ones.
  config::SecretStore back = VaultStored();
  StorageSecretStore w{&back};
  ASSERT_TRUE(fx.conv->Init(StorageSecretStore::StaticType(), &w));
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  // A project id that does not decode stores 0.
  EXPECT_EQ(back.metadata.requestMeta.projectID, 0);
  ASSERT_TRUE(back.spec.config.vault);
  const auto& v = *back.spec.config.vault;
  EXPECT_EQ(v.host, "https://vault.example:8200");
  EXPECT_EQ(v.authMethod, "kubernetes");
  // Not carried: skipVerify, the CA certificate and the csiAws configuration.
  EXPECT_FALSE(v.skipVerify);
  EXPECT_EQ(v.caCertBase64, "");
  EXPECT_FALSE(back.spec.config.csiAws);
  ASSERT_EQ(v.clusters.size(), 2u);
  EXPECT_EQ(v.clusters, VaultStored().spec.config.vault->clusters);
  // The status is the platform's.
  EXPECT_EQ(back.status, VaultStored().status);

  // The owner was stored as 0 above. Both sides get the valid owner again, 10 here and kOwner in
  // the expected record, so the final comparison can cover the whole record.
  back.metadata.requestMeta.projectID = 10;
  auto again = fx.FreshHub();
  // The convertor still points at `back`, so this converts the object that From has just written
  // into a new hub record.
  ASSERT_TRUE(fx.conv->ConvertTo(*again));
  Rec got = dynamic_cast<Rec&>(*again);
  in.metadata.get()->projectID = kOwner;
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
}

}  // namespace secret_store_test
}  // namespace tkctl::hub::storage::integrations
