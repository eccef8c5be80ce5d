// Operations of the data protection, template, repository, agent, secret store, credential,
// registry and endpoint records beyond their tables of examples: agreement with protoc on a
// filled sample of each family, secrets kept in the binary and JSON forms but masked in the
// text form, registration by name and index path, list decoding that appends, long lengths,
// and the numeric project id's JSON form through the hash-id codec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "proto/types/config/conditions.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/stores_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace stores_ops_test {

using record::testutil::Hex;
using record::testutil::Unhex;

// protoc reads our bytes by the schema alone and writes them back unchanged, every field placed
// by its declaration; our decoder reads them into a record that writes the same bytes again
// (compared as bytes: the text form masks secrets).
void ExpectAgreement(const std::string& name, int depth) {
  by_name::WithFresh<bool>(name, [&](const record::MessageTable& t, void* msg) {
    SCOPED_TRACE(name);
    record::testutil::Fill(t, msg, depth);
    std::string text = record::testutil::ExpectProtocRoundTrip(t, msg, "types/config/config.proto");
    EXPECT_FALSE(text.empty());
    record::testutil::ExpectNoUnknownFields(text);
    auto ours = record::Marshal(t, msg);
    EXPECT_TRUE(ours.has_value());
    if (ours) {
      EXPECT_EQ(by_name::RoundTrip(name, *ours).value_or(""), *ours);
    }
    return true;
  });
}

TEST(StoresOps, AgreementWithProtoc) {
  const std::pair<const char*, int> samples[] = {
      // Data protection installation, policies and locations, share references, templates.
      {"DataProtectionList", 5},
      {"SupportedDataProtectionVersions", 3},
      {"DataProtectionVersionInfo", 1},
      {"DataProtectionPolicyList", 5},
      {"DataProtectionLocationList", 5},
      {"VeleroCondition", 1},
      {"DataProtectionRef", 1},
      {"ProjectWorkload", 1},
      {"ProjectWorkloadTemplate", 1},
      {"ProjectTaskSet", 1},
      {"ProjectBlueprint", 1},
      {"ProjectOverride", 1},
      {"WorkloadTemplateList", 6},
      // Repositories, agents, agent versions and pools.
      {"RepositoryList", 6},
      {"RepositorySummaryViewList", 6},
      {"AgentList", 8},
      {"AgentSummaryViewList", 8},
      {"AgentVersionList", 5},
      {"AgentPoolList", 5},
      {"AgentPoolAgent", 1},
      // Secret stores, credentials, registries and endpoints.
      {"SecretStoreList", 7},
      {"SecretStoreSummaryViewList", 5},
      {"Credential", 2},
      {"ContainerRegistryList", 6},
      {"IntegrationEndpointList", 7},
  };
  for (const auto& [name, depth] : samples) ExpectAgreement(name, depth);
}

// Each record read from JSON that holds the secret text "S3CR3T-x" (and the plain text
// "plain-x" beside it): the binary and JSON forms keep the secret, the text form shows
// "*****" in its place and keeps the plain text.
TEST(StoresOps, SecretsMaskedInTheTextForm) {
  struct Case {
    const char* record;
    const char* json;
  };
  const Case cases[] = {
      {"UserPass", R"({"username":"plain-x","password":"S3CR3T-x"})"},
      {"AWSCredential", R"({"accessKeyID":"plain-x","accessSecretKey":"S3CR3T-x"})"},
      {"Credential", R"({"userPass":{"username":"plain-x"},"gcpCredential":{"jsonKeyData":"S3CR3T-x"}})"},
      {"AzureCredential", R"({"servicePrincipalID":"plain-x","servicePrincipalPassword":"S3CR3T-x"})"},
      {"Credential",
       R"({"userPass":{"password":"S3CR3T-x"},"awsCredential":{"region":"plain-x","accessSecretKey":"S3CR3T-x"},)"
       R"("gcpCredential":{"jsonKeyData":"S3CR3T-x"},"azureCredential":{"servicePrincipalPassword":"S3CR3T-x"}})"},
      {"ContainerRegistry", R"({"spec":{"host":"plain-x","credential":{"userPass":{"password":"S3CR3T-x"}}}})"},
      {"ContainerRegistryList", R"({"items":[{"spec":{"host":"plain-x","credential":{"gcpCredential":{"jsonKeyData":"S3CR3T-x"}}}}]})"},
      {"IntegrationEndpoint",
       R"({"spec":{"type":"plain-x","credential":{"awsCredential":{"accessSecretKey":"S3CR3T-x"}}}})"},
      {"IntegrationEndpointList",
       R"({"items":[{"spec":{"type":"plain-x","credential":{"azureCredential":{"servicePrincipalPassword":"S3CR3T-x"}}}}]})"},
      {"RepoUserPassCredentials",
       R"({"username":"plain-x","password":"S3CR3T-x","clientCertData":"plain-x","clientCertKey":"S3CR3T-x"})"},
      {"RepoCredentials", R"({"userPass":{"username":"plain-x"},"ssh":{"sshPrivateKey":"S3CR3T-x"}})"},
      {"WebhookConfig", R"({"webhookURL":"plain-x","webhookSecret":"S3CR3T-x"})"},
      {"Repository",
       R"({"spec":{"endpoint":"plain-x","credentials":{"userPass":{"password":"S3CR3T-x"},)"
       R"("ssh":{"sshPrivateKey":"S3CR3T-x"}}},"status":{"webhookConfig":{"webhookSecret":"S3CR3T-x"}}})"},
      {"RepositorySummaryViewList",
       R"({"items":[{"spec":{"endpoint":"plain-x","credentials":{"userPass":{"clientCertKey":"S3CR3T-x"}}}}]})"},
      {"VaultClusterDetails", R"({"clusterName":"plain-x","tokenReviewerJWT":"S3CR3T-x"})"},
      {"SecretStoreProcessDetails", R"({"vault":{"clusters":[{"clusterName":"plain-x","tokenReviewerJWT":"S3CR3T-x"}]}})"},
      {"SecretStore",
       R"({"spec":{"provider":"plain-x"},"status":{"details":{"vault":{"clusters":[{"tokenReviewerJWT":"S3CR3T-x"}]}}}})"},
      {"DataProtection", R"({"spec":{"provider":"plain-x","customerKey":"S3CR3T-x"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    by_name::WithFresh<bool>(c.record, [&](const record::MessageTable& t, void* msg) {
      auto read = record::UnmarshalJSON(t, msg, c.json);
      EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().Text());
      std::string text = record::String(t, msg);
      EXPECT_EQ(text.find("S3CR3T"), std::string::npos) << text;
      EXPECT_NE(text.find("\"*****\""), std::string::npos) << text;
      EXPECT_NE(text.find("plain-x"), std::string::npos) << text;
      auto json = record::MarshalJSON(t, msg);
      auto bytes = record::Marshal(t, msg);
      EXPECT_TRUE(json && bytes);
      if (json && bytes) {
        EXPECT_NE(json->find("S3CR3T-x"), std::string::npos) << *json;
        EXPECT_NE(bytes->find("S3CR3T-x"), std::string::npos);
        // The JSON form reads back to the same record, secrets included; an empty id reads
        // back as the codec's default id text, the id type's own rule.
        std::string want = *json;
        if (const record::IdCodec* codec = record::GetIdCodec()) {
          const std::string empty = "\"id\":\"\"", filled = "\"id\":\"" + codec->default_text + "\"";
          for (size_t at = 0; (at = want.find(empty, at)) != std::string::npos; at += filled.size())
            want.replace(at, empty.size(), filled);
        }
        by_name::WithFresh<bool>(c.record, [&](const record::MessageTable& t2, void* again) {
          EXPECT_TRUE(record::UnmarshalJSON(t2, again, *json).has_value());
          EXPECT_EQ(record::MarshalJSON(t2, again).value_or(""), want);
          return true;
        });
      }
      return true;
    });
  }
  // An empty secret is left out of the text form like any empty text.
  UserPass empty;
  empty.username = "u";
  EXPECT_EQ(empty.String(), "username:\"u\" ");
}

TEST(StoresOps, RegistrationAndIndexPaths) {
  const std::pair<const char*, int> records[] = {
      {"SecretStoreSummary", 67},          {"SecretStoreSpec", 70},       {"VaultCluster", 77},
      {"SecretStoreStatus", 78},           {"VaultClusterDetails", 83},   {"SecretStoreList", 84},
      {"ContainerRegistry", 85},           {"ContainerRegistryStatus", 88}, {"IntegrationEndpoint", 89},
      {"IntegrationEndpointStatus", 95},   {"Credential", 96},            {"AzureCredential", 100},
      {"ProjectRepository", 152},          {"RepositorySummaryViewList", 163}, {"AgentSpec", 164},
      {"AgentStatus", 174},                {"AgentSummaryViewList", 179}, {"AgentVersionStatus", 180},
      {"AgentPoolAgent", 189},             {"DataProtection", 190},       {"SupportedDataProtectionVersions", 200},
      {"DataProtectionPolicy", 201},       {"DataProtectionLocation", 208}, {"DataProtectionRef", 210},
      {"WorkloadTemplateSpec", 211},       {"WorkloadTemplateList", 213}, {"ProjectWorkloadTemplate", 215},
      {"ProjectOverride", 218},
  };
  for (const auto& [name, index] : records) {
    const auto& t = by_name::Table(name);
    auto path = record::Describe(t).path;
    EXPECT_EQ(std::vector<int>(path.begin(), path.end()), std::vector<int>{index}) << name;
  }
  for (const char* entry : {"DataProtectionSpec.PodAnnotationsEntry", "DataProtectionSpec.PodLabelsEntry",
                            "DataProtectionSpec.ExtraEnvVarsEntry", "DataProtectionStatus.ClustersEntry",
                            "DataProtectionPolicySpec.LabelSelectorEntry", "DataProtectionPolicySpec.NamespaceMappingEntry",
                            "DataProtectionLocationSpec.ConfigEntry", "DataProtectionLocationSpec.ObjectStorageEntry",
                            "KubernetesAgentConfig.NodeSelectorEntry"})
    EXPECT_NE(record::FindMessage(std::string("corvane.config.types.v2.") + entry), nullptr) << entry;
  EXPECT_EQ(SupportedDataProtectionVersion::XXX_MessageName(), "corvane.config.types.v2.SupportedDataProtectionVersion");
  EXPECT_EQ(IntegrationEndpointConfig::XXX_MessageName(), "corvane.config.types.v2.IntegrationEndpointConfig");
}

TEST(StoresOps, DecodingAppendsAndMerges) {
  // The same bytes decoded twice into one list double its items.
  SecretStoreList list;
  list.items.resize(2);
  list.items[1].spec.provider = "Vault";
  auto bytes = list.Marshal();
  ASSERT_TRUE(bytes.has_value());
  SecretStoreList twice;
  ASSERT_TRUE(twice.Unmarshal(*bytes).has_value());
  ASSERT_TRUE(twice.Unmarshal(*bytes).has_value());
  ASSERT_EQ(twice.items.size(), 4u);
  EXPECT_EQ(twice.items[3].spec.provider, "Vault");

  // A failing list element stays in the list with what was decoded of it.
  VaultSecretStoreConfig vault;
  auto failed = vault.Unmarshal(Unhex("2A 04 0A 01 63 00"));
  ASSERT_FALSE(failed.has_value());
  ASSERT_EQ(vault.clusters.size(), 1u);
  EXPECT_EQ(vault.clusters[0].clusterName, "c");

  // A 200-byte service-account key: a two-byte length.
  Credential credential;
  credential.gcpCredential.emplace().jsonKeyData = std::string(200, 'k');
  EXPECT_EQ(credential.gcpCredential->Size(), 203u);
  auto out = credential.Marshal();
  ASSERT_TRUE(out.has_value());
  ASSERT_EQ(out->size(), 206u);
  EXPECT_EQ(Hex(out->substr(0, 5)), Hex(Unhex("1A CB 01 0A C8")));

  // An agent condition payload present or not; its status and config parts by value.
  AgentStatus status;
  ASSERT_TRUE(status.Unmarshal(Unhex("0A 00")).has_value());
  ASSERT_EQ(status.conditions.size(), 1u);
  EXPECT_EQ(status.conditions[0].GetType(), AgentConditionType::AgentCreate);
  EXPECT_EQ(status.conditions[0].lastUpdated.seconds, -62135596800);
  EXPECT_EQ(Hex(*status.Marshal()), Hex(Unhex("0A 0D 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01")));
}

// The condition helpers on the filled kinds: secret stores and agents hold their conditions in
// `status.conditions`; the text form names the retry count as the schema spells it.
TEST(StoresOps, ConditionHelpersOnTheKinds) {
  utils::FakeClock clock{utils::Clock::TimePoint{std::chrono::seconds(1700000000)}};
  SecretStore store;
  store.status.conditions = DefaultSecretStoreConditions(record::TimeOf(clock.Now()));
  EXPECT_TRUE(IsSecretStoreUpdatedPending(store));
  EXPECT_TRUE(IsSecretStoreDeletedNotSet(store));
  EXPECT_FALSE(IsSecretStoreDeletedFailed(store));
  store.status.conditions[1].status = ConditionStatus::Retry;
  store.status.conditions[1].lastUpdated = TimeMinus(record::TimeOf(clock.Now()), 60'000'000'000);
  EXPECT_TRUE(IsSecretStoreDeletedCooledDown(store, 30'000'000'000, clock));
  EXPECT_FALSE(IsSecretStoreDeletedCooledDown(store, 90'000'000'000, clock));

  Agent agent;
  EXPECT_EQ(GetAgentUpdateCondition(agent).status, ConditionStatus::NotSet);
  agent.status.conditions.push_back(NewAgentUpdateCondition(clock, ConditionStatus::Failed, "no route"));
  EXPECT_TRUE(IsAgentUpdateFailed(agent));
  EXPECT_EQ(GetAgentUpdateCondition(agent).reason, "no route");
  auto back = Agent{};
  ASSERT_TRUE(back.Unmarshal(*agent.Marshal()).has_value());
  EXPECT_TRUE(IsAgentUpdateFailed(back));

  RepositorySpec spec;
  spec.maxRetires = 3;
  EXPECT_NE(spec.String().find("maxRetires:3"), std::string::npos) << spec.String();
}

// A stand-in for the platform's hash-id codec, refusing negative ids as the platform's does.
utils::Result<std::string> EncodeId(int64_t id) {
  if (id < 0) return utils::Fail("negative number not supported");
  return "id" + std::to_string(id);
}
utils::Result<int64_t> DecodeId(std::string_view text) { return std::stoll(std::string(text.substr(2))); }
const record::IdCodec kIds = {EncodeId, DecodeId, ""};

TEST(StoresOps, NumericProjectIdInJson) {
  const record::IdCodec* before = record::GetIdCodec();
  record::SetIdCodec(&kIds);
  WorkloadTemplateSpec spec;
  spec.projectTovikID = 7;
  auto json = spec.MarshalJSON();
  ASSERT_TRUE(json.has_value()) << json.error().Text();
  EXPECT_EQ(*json, R"({"artifactType":"ArtifactTypeNotSet","extra":{},"projectTovikID":"id7"})");
  WorkloadTemplateSpec back;
  ASSERT_TRUE(back.UnmarshalJSON(*json).has_value());
  EXPECT_EQ(back.projectTovikID, 7);
  spec.projectTovikID = -1;
  auto refused = spec.MarshalJSON();
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().Text().find("negative number not supported"), std::string::npos) << refused.error().Text();
  EXPECT_EQ(Hex(*spec.Marshal()), Hex(Unhex("1A 00 40 01")));  // the binary form takes it
  record::SetIdCodec(before);
}

}  // namespace stores_ops_test
}  // namespace tkctl::types::config
