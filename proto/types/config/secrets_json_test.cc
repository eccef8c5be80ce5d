// The JSON and column forms of the secret store records, the credentials, the container
// registries and the integration endpoints: which keys are always written and which are left
// out when empty, enumerations without a name, null list elements, the JSON that the client
// reads back while it waits for a secret store, and the columns of each stored record.
#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/stores_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace secrets_json_test {

// Field 1 as a varint holding -62135596800, the seconds of year 1, which is the time a fresh
// record carries. A negative varint takes ten bytes, so with its tag this is 11 bytes, the 0B that
// stands as the length before it wherever it is used. It is a macro because the tables join it to
// neighbouring literals at compile time, and its trailing space keeps the next byte apart.
#define T0 "08 80 92 B8 C3 98 FE FF FF FF 01 "
// The same instant as T0 in JSON form. The quotes are part of the macro, so a row closes its raw
// string right after the colon and opens the next one after the value.
#define ZERO_TIME R"("0001-01-01T00:00:00Z")"
// A condition in which nothing but the time is set: field 3, length 11, then T0. That makes 13
// bytes, hence the 0D before it when it is nested in another record.
#define EMPTY_CONDITION "1A 0B " T0

using by_name::JsonMembersCase;
using by_name::JsonReadCase;
using by_name::JsonWriteCase;

// Each row pairs the record's bytes with its whole JSON text, so key order and omitted keys are
// checked too. Empty bytes mean a fresh record. An empty cluster list is written as null, while
// empty conditions are left out. In the row 08 01 10 04 22 01 72 28 06, type 1 is
// SecretStoreDeleted, status 4 is Failed, and the retry count is zigzag coded, so 06 reads as 3.
// Type 07 has no name and is written as the quoted number "7". Secrets such as accessSecretKey
// appear in full here, since the JSON form does not mask.
const JsonWriteCase kWrites[] = {
    // The always/omit rules: each record as new.
    {"SecretStoreStatus", "", R"({"details":{}})"},
    {"SecretStoreCondition", "", R"({"type":"SecretStoreUpdated","status":"NotSet","lastUpdated":)" ZERO_TIME "}"},
    {"SecretStoreWorkloadCondition", "",
     R"({"type":"SecretStoreWorkloadAssigned","status":"NotSet","lastUpdated":)" ZERO_TIME "}"},
    {"SecretStoreProcessDetails", "", "{}"},
    {"VaultDetails", "", R"({"clusters":null,"upgradeAvailable":false})"},
    {"VaultClusterDetails", "", R"({"clusterName":"","lastUpdated":)" ZERO_TIME "}"},
    {"SecretStoreSpec", "", R"({"config":{}})"},
    {"SecretStoreConfig", "", "{}"},
    {"VaultSecretStoreConfig", "", R"({"skipVerify":false,"caCertBase64":"","clusters":null})"},
    {"CsiAwsSecretStoreConfig", "", "{}"},
    {"CsiAwsCluster", "", "{}"},
    {"SecretProviderClassMeta", "", "{}"},
    {"CsiAwsIrsa", "", "{}"},
    {"VaultCluster", "", "{}"},
    {"SecretStoreSummary", "", "{}"},
    {"Credential", "", "{}"},
    {"UserPass", "", "{}"},
    {"AWSCredential", "", "{}"},
    {"GCPCredential", "", "{}"},
    {"AzureCredential", "", "{}"},
    {"ContainerRegistrySpec", "", "{}"},
    {"ContainerRegistryStatus", "", "{}"},
    {"IntegrationEndpointSpec", "", "{}"},
    {"IntegrationEndpointConfig", "", "{}"},
    {"AWSS3Config", "", "{}"},
    {"ElasticSearchConfig", "", "{}"},
    {"IntegrationEndpointStatus", "", "{}"},
    // Filled records.
    {"SecretStoreStatus", "0A 02 0A 00 12 00",
     R"({"details":{"vault":{"clusters":null,"upgradeAvailable":false}},"conditions":[{"type":"SecretStoreUpdated",)"
     R"("status":"NotSet","lastUpdated":)" ZERO_TIME "}]}"},
    {"SecretStoreCondition", "08 07", R"({"type":"7","status":"NotSet","lastUpdated":)" ZERO_TIME "}"},
    {"SecretStoreCondition", "08 01 10 04 22 01 72 28 06",
     R"({"type":"SecretStoreDeleted","status":"Failed","lastUpdated":)" ZERO_TIME R"(,"reason":"r","retryCount":3})"},
    {"VaultClusterDetails", "0A 01 63 12 01 70 1A 01 68 22 01 6A 2A 01 63 30 03 42 01 72 48 02 52 01 6E",
     R"({"clusterName":"c","authPath":"p","kubernetesHost":"h","tokenReviewerJWT":"j","kubernetesCACert":"c",)"
     R"("status":"VaultIntegrationFailed","lastUpdated":)" ZERO_TIME
     R"(,"reason":"r","reachability":"VaultReachabilityFailed","vaultNamespace":"n"})"},
    {"VaultDetails", "0A 00 10 01",
     R"({"clusters":[{"clusterName":"","lastUpdated":)" ZERO_TIME R"(}],"upgradeAvailable":true})"},
    {"SecretStoreSpec", "0A 05 56 61 75 6C 74 1A 04 0A 02 18 01",
     R"({"provider":"Vault","config":{"vault":{"skipVerify":true,"caCertBase64":"","clusters":null}}})"},
    {"SecretStoreConfig", "12 00", R"({"csiAws":{}})"},
    {"VaultSecretStoreConfig", "0A 01 68 12 01 6D 22 01 63 2A 00",
     R"({"host":"h","authMethod":"m","skipVerify":false,"caCertBase64":"c","clusters":[{}]})"},
    {"CsiAwsCluster", "0A 01 63 12 03 1A 01 72 1A 00",
     R"({"clusterName":"c","irsa":[{"roleArn":"r"}],"secretProviderClasses":[{}]})"},
    {"Credential", "0A 00", R"({"userPass":{}})"},
    {"Credential", "0A 00 12 00 1A 00 22 00", R"({"userPass":{},"awsCredential":{},"gcpCredential":{},"azureCredential":{}})"},
    {"AWSCredential", "0A 01 72 12 01 69 1A 01 73", R"({"region":"r","accessKeyID":"i","accessSecretKey":"s"})"},
    {"ContainerRegistrySpec", "0A 01 70 12 01 68 1A 02 0A 00", R"({"provider":"p","host":"h","credential":{"userPass":{}}})"},
    {"IntegrationEndpointSpec", "0A 01 74 12 04 0A 00 12 00 1A 00",
     R"({"type":"t","config":{"awss3Config":{},"elasticSearchConfig":{}},"credential":{}})"},
    {"ElasticSearchConfig", "0A 01 61 12 01 62 1A 01 63 22 01 64", R"({"scheme":"a","host":"b","port":"c","index":"d"})"},
    {"AWSS3Config", "0A 01 62 12 01 70", R"({"bucketName":"b","prefix":"p"})"},
};

// A row whose bytes fail to convert ends the helper, so later rows go unchecked; a mere text
// mismatch is reported and the loop goes on.
TEST(SecretsJson, Writing) { by_name::ExpectJsonWrites(kWrites); }

// These records are checked by their key order and by chosen members, so the metadata text of a
// kind is not pinned down here. The bytes 1A 00 are field 3 with length 0, one empty item, which
// is enough to make the items key appear; without it the key is absent.
TEST(SecretsJson, KindsAndLists) {
  // A list's metadata keeps its three counters even at zero, unlike the items key, which goes away
  // when empty.
  const std::string header = R"({"count":0,"offset":0,"limit":0})";
  const std::vector<std::string> kind = {"metadata", "spec", "status"};
  const JsonMembersCase cases[] = {
      {"SecretStore", "", kind, {{"spec", R"({"config":{}})"}, {"status", R"({"details":{}})"}}},
      {"SecretStoreList", "", {"metadata"}, {{"metadata", header}}},
      {"SecretStoreSummaryViewList", "", {"metadata"}, {{"metadata", header}}},
      {"SecretStoreSummaryViewList", "1A 00", {"metadata", "items"}, {{"items", "[{}]"}}},
      {"ContainerRegistry", "", kind, {{"spec", "{}"}, {"status", "{}"}}},
      {"ContainerRegistryList", "", {"metadata"}, {{"metadata", header}}},
      {"IntegrationEndpoint", "", kind, {{"spec", "{}"}, {"status", "{}"}}},
      {"IntegrationEndpointList", "1A 00", {"metadata", "items"}, {}},
  };
  by_name::ExpectJsonMembers(cases);
}

// Expected bytes show what reading leaves in the record, including defaults that the JSON never
// named. A missing lastUpdated stays at year 1 and costs 11 bytes, whereas 1970-01-01 is zero
// seconds and encodes as the empty time 3A 00. Reading does not mirror writing for unnamed
// enumeration values: type 7 is written as "7", yet "7" reads as 0 and so leaves no type bytes.
// Changing a nested value means recomputing every enclosing length: in the Vault row the cluster
// is 16 bytes (10), and with its own tag and length plus the flag's two bytes the store details
// are 20 (14).
const JsonReadCase kReads[] = {
    // A name that the enumeration lacks reads as 0.
    {"SecretStoreCondition", R"({"type":"7"})", EMPTY_CONDITION},
    {"VaultClusterDetails", R"({"clusterName":"","lastUpdated":"0001-01-01T00:00:00Z"})", "3A 0B " T0},
    // Null elements of record lists read as empty records.
    {"SecretStoreStatus", R"({"conditions":[null]})", "0A 00 12 0D " EMPTY_CONDITION},
    {"VaultDetails", R"({"clusters":[null]})", "0A 0D 3A 0B " T0},
    {"VaultSecretStoreConfig", R"({"clusters":[null]})", "2A 00"},
    {"CsiAwsCluster", R"({"irsa":[null],"secretProviderClasses":[null]})", "12 00 1A 00"},
    {"SecretStoreList", R"({"items":[null]})",
     "0A 00 12 00 1A 1B 0A 00 12 0F 1A 0B " T0 "42 00 1A 02 1A 00 22 02 0A 00"},
    // The status extra data of a Vault store, as the waiting client reads it.
    {"SecretStoreProcessDetails",
     R"({"vault":{"clusters":[{"clusterName":"c1","status":"VaultIntegrationFailed","reason":"denied",)"
     R"("lastUpdated":"1970-01-01T00:00:00Z"}],"upgradeAvailable":true}})",
     "0A 14 0A 10 0A 02 63 31 30 03 3A 00 42 06 64 65 6E 69 65 64 10 01"},
    // And that of a CSI-AWS store: per-cluster summaries.
    {"SecretStoreSummaryViewList",
     R"({"items":[{"clusterName":"c","conditions":[{"type":"SecretStoreWorkloadReady","status":"Success","reason":"ok"}]}]})",
     "0A 00 12 00 1A 1A 0A 01 63 12 15 08 02 10 03 " EMPTY_CONDITION "22 02 6F 6B"},
    {"Credential", R"({"gcpCredential":{"jsonKeyData":"{\"type\":1}"}})",
     "1A 0C 0A 0A 7B 22 74 79 70 65 22 3A 31 7D"},
    {"ContainerRegistrySpec", R"({"provider":"any text","credential":{"userPass":{"password":"p"}}})",
     "0A 08 61 6E 79 20 74 65 78 74 1A 05 0A 03 12 01 70"},
};

// Both sides are normalised to hex before they are compared, so the spacing in the table does not
// matter.
TEST(SecretsJson, Reading) { by_name::ExpectJsonReads(kReads); }

TEST(SecretsColumns, StoredRecords) {
  // The header's columns must come first, followed by exactly these in this order, so adding or
  // moving a stored field of the kind needs a change here.
  by_name::ExpectKindColumns("SecretStore", "TovikMeta", {"provider", "config", "details", "conditions"});
  by_name::ExpectKindColumns("ContainerRegistry", "TovikMeta", {"provider", "host", "credential"});
  by_name::ExpectKindColumns("IntegrationEndpoint", "TovikMeta", {"type", "config", "credential"});

  SecretStore store;
  auto cols = by_name::ColumnsOf(SecretStore::kTable, &store);
  EXPECT_EQ(cols["provider"], "");
  // The config is present even in a fresh store, so its column holds an empty object and not a
  // missing value.
  EXPECT_EQ(cols["config"], "{}");
  EXPECT_EQ(cols["details"], "{}");
  ContainerRegistry registry;
  cols = by_name::ColumnsOf(ContainerRegistry::kTable, &registry);
  EXPECT_EQ(cols["provider"], "");
  EXPECT_EQ(cols["host"], "");
  // An unset credential gives a column without a value, which differs from the "{}" of a record
  // that is present but empty.
  EXPECT_EQ(cols["credential"], std::nullopt);
  IntegrationEndpoint endpoint;
  // Makes the optional config present with nothing in it, so that its column below is "{}".
  endpoint.spec.config.emplace();
  cols = by_name::ColumnsOf(IntegrationEndpoint::kTable, &endpoint);
  EXPECT_EQ(cols["type"], "");
  EXPECT_EQ(cols["config"], "{}");
}

// A credential record reaches a log line with the fields its schema marks secret blanked,
// also those whose names say nothing of a secret (jsonKeyData), and with the rest intact.
TEST(SecretsJson, LoggedCredentialsHideTheSchemasSecretFields) {
  Credential c;
  // Every value is distinct, so a failed search below tells which field leaked or was lost.
  ASSERT_TRUE(c.UnmarshalJSON(R"({"userPass":{"username":"dev","password":"pw-2"},)"
                              R"("awsCredential":{"region":"eu-1","accessKeyID":"AK-1","accessSecretKey":"SK-3"},)"
                              R"("gcpCredential":{"jsonKeyData":"KEYDATA-4"}})"));
  std::vector<std::string> lines;
  // The sink keeps a reference to lines, so lines has to be declared before the logger and outlive
  // it.
  log::Logger logger([&](std::string_view l) { lines.emplace_back(l); }, [] { return std::int64_t{0}; });
  logger.SetLevel(log::Level::kDebug);
  // The record goes through both logging routes, the format verb here and the key and value pair
  // below, as each must blank the secrets.
  logger.Debugf("credential %v", c);
  logger.Infow("credential", "record", c);
  // This stops the test unless each call gave one line; with no lines the loop below would pass
  // without checking anything.
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    for (const char* secret : {"pw-2", "SK-3", "KEYDATA-4"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // The name jsonKeyData must remain although its value is blanked, and accessKeyID keeps its
    // value because it is not a secret field.
    for (const char* kept : {"dev", "eu-1", "AK-1", "jsonKeyData"}) EXPECT_NE(line.find(kept), std::string::npos) << line;
  }
}

}  // namespace secrets_json_test
}  // namespace tkctl::types::config

#undef T0
#undef ZERO_TIME
#undef EMPTY_CONDITION
