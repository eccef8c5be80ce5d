// The JSON and column forms of the repository, agent, agent version and agent pool records:
// which keys are always written and which are left out when empty, keys that differ from the
// field names (and the misspelt retry count), reading, and the columns of each stored record.
#include <gtest/gtest.h>

#include "proto/types/config/config.rec.h"
#include "proto/types/config/stores_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace agents_json_test {

#define T0 "08 80 92 B8 C3 98 FE FF FF FF 01 "
#define ZERO_TIME R"("0001-01-01T00:00:00Z")"
#define EMPTY_REPO_SPEC                                                                                        \
  R"({"repositoryType":"RepositoryTypeNotSet","endpoint":"","insecure":false,"credentials":{},)"            \
  R"("credentialType":"CredentialTypeNotSet","internalNetworkAccessOnly":false,"enableSubmodules":false,)" \
  R"("maxRetries":0,"enableLFS":false})"

using by_name::JsonMembersCase;
using by_name::JsonReadCase;
using by_name::JsonWriteCase;

const JsonWriteCase kWrites[] = {
    // The always/omit rules: each record as new.
    {"RepositorySpec", "", EMPTY_REPO_SPEC},
    {"RepositoryStatus", "", R"({"agents":null})"},
    {"ProjectRepository", "", R"({"project_id":""})"},
    {"AgentRef", "", "{}"},
    {"WebhookConfig", "", "{}"},
    {"RepoCredentials", "", "{}"},
    {"RepoUserPassCredentials", "", "{}"},
    {"RepoSSHCredentials", "", "{}"},
    {"AgentSpec", "", R"({"agentType":"ClusterAgent"})"},
    {"AgentConfig", "", "{}"},
    {"AgentConfigEnvironment", "", "{}"},
    {"KubernetesLimits", "", "{}"},
    {"DockerLimits", "", "{}"},
    {"DockerAgentConfig", "", "{}"},
    {"KubernetesAgentConfig", "", "{}"},
    {"AgentCondition", "",
     R"({"type":"AgentCreate","status":"NotSet","lastUpdated":)" ZERO_TIME R"(,"retryCount":0,"payload":null})"},
    {"AgentConditionPayload", "", "{}"},
    {"HealthCheck", "", R"({"lastUpdated":)" ZERO_TIME "}"},
    {"AgentStatus", "", "{}"},
    {"ProjectAgent", "", R"({"project_id":""})"},
    {"AgentVersionStatus", "", "{}"},
    {"AgentVersionSpec", "", "{}"},
    {"ProjectAgentPool", "", R"({"project_id":""})"},
    {"AgentPoolStatus", "", "{}"},
    {"AgentPoolSpec", "", "{}"},
    {"AgentPoolAgent", "", "{}"},
    // Filled records.
    {"RepositorySpec", "08 01 12 01 65 22 01 63 2A 02 12 00 32 01 61 38 02 58 06 68 02 70 01 7A 01 70",
     R"({"repositoryType":"GitRepository","endpoint":"e","insecure":false,"caCert":"c","credentials":{"ssh":{}},)"
     R"("agentNames":["a"],"credentialType":"SSHCredential","internalNetworkAccessOnly":false,)"
     R"("enableSubmodules":false,"maxRetries":3,"enableLFS":false,"shareMode":"CUSTOM","provider":"Github",)"
     R"("agentPoolNames":["p"]})"},
    {"RepositoryStatus", "12 00 1A 00 22 00", R"({"agents":[{}],"projects":[{"project_id":""}],"webhookConfig":{}})"},
    {"AgentRef", "0A 01 6E 12 01 69", R"({"name":"n","id":"i"})"},
    {"WebhookConfig", "12 01 75", R"({"webhookURL":"u"})"},
    {"AgentSpec", "08 03 12 01 63 1A 01 76 20 01 28 01 32 00",
     R"({"agentType":"HostAgent","clusterName":"c","version":"v","inactive":true,"shareMode":"ALL","config":{}})"},
    {"AgentConfig", "0A 02 0A 00 12 00 1A 02 08 01 20 01",
     R"({"docker":{"limits":{}},"kubernetes":{},"environment":{"numWorkers":-1},"concurrency":-1})"},
    {"KubernetesAgentConfig", "0A 03 0A 01 31 12 05 0A 01 61 12 00 22 00",
     R"({"limits":{"cpu":"1"},"nodeSelector":{"a":""},"affinity":{}})"},
    {"AgentCondition", "08 03 10 05 22 01 72 28 02 32 02 08 01",
     R"({"type":"AgentUpdateSync","status":"Retry","lastUpdated":)" ZERO_TIME
     R"(,"reason":"r","retryCount":2,"payload":{"skipVersionUpgrade":true}})"},
    {"HealthCheck", "08 01 1A 01 63", R"({"status":"HEALTHY","lastUpdated":)" ZERO_TIME R"(,"comment":"c"})"},
    {"AgentStatus", "12 00 1A 00 22 00",
     R"({"health":{"lastUpdated":)" ZERO_TIME
     R"(},"artifactFiles":[{"name":"","fileType":"FileTypeNotSet","ordinal":0}],"projects":[{"project_id":""}]})"},
    {"AgentPoolStatus", "12 01 61", R"({"healthy_agents":["a"]})"},
    {"AgentPoolStatus", "0A 00 1A 01 62", R"({"projects":[{"project_id":""}],"active_agents":["b"]})"},
    {"AgentPoolSpec", "0A 01 61 10 02", R"({"agents":["a"],"shareMode":"CUSTOM"})"},
    {"AgentPoolAgent", "0A 01 70 12 01 61", R"({"agentPoolID":"p","agentID":"a"})"},
    {"AgentVersionSpec", "0A 01 62 12 01 64", R"({"buildImage":"b","dockerImage":"d"})"},
};

TEST(AgentsJson, Writing) { by_name::ExpectJsonWrites(kWrites); }

TEST(AgentsJson, KindsAndLists) {
  const std::string header = R"({"count":0,"offset":0,"limit":0})";
  const std::vector<std::string> kind = {"metadata", "spec", "status"};
  const JsonMembersCase cases[] = {
      {"Repository", "", kind, {{"spec", EMPTY_REPO_SPEC}, {"status", R"({"agents":null})"}}},
      {"RepositorySummaryView", "", kind, {{"spec", EMPTY_REPO_SPEC}}},
      {"RepositoryList", "", {"metadata"}, {{"metadata", header}}},
      {"RepositorySummaryViewList", "1A 00", {"metadata", "items"}, {}},
      {"Agent", "", kind, {{"spec", R"({"agentType":"ClusterAgent"})"}, {"status", "{}"}}},
      {"AgentSummaryView", "", kind, {}},
      {"AgentList", "", {"metadata"}, {{"metadata", header}}},
      {"AgentSummaryViewList", "", {"metadata"}, {}},
      {"AgentVersion", "", kind, {{"spec", "{}"}, {"status", "{}"}}},
      {"AgentVersion", "0A 06 0A 01 76 12 01 4B", {"apiVersion", "kind", "metadata", "spec", "status"}, {}},
      {"AgentVersionList", "", {"metadata"}, {}},
      {"AgentPool", "", kind, {{"spec", "{}"}, {"status", "{}"}}},
      {"AgentPoolList", "1A 00", {"metadata", "items"}, {}},
  };
  by_name::ExpectJsonMembers(cases);
}

const JsonReadCase kReads[] = {
    // The retry count is read from maxRetries only.
    {"RepositorySpec", R"({"maxRetries":3})", "2A 00 58 06"},
    {"RepositorySpec", R"({"maxRetires":3})", "2A 00"},
    {"RepositorySpec", R"({"credentials":{"userPass":{"username":"u","password":"p"}},"provider":"Bitbucket"})",
     "2A 08 0A 06 0A 01 75 12 01 70 70 03"},
    {"RepositoryStatus", R"({"agents":[null,{"name":"a"}],"webhookConfig":{"webhookSecret":"s"}})",
     "12 00 12 03 0A 01 61 22 03 1A 01 73"},
    {"AgentPoolStatus", R"({"healthyAgents":["a"],"activeAgents":["b"]})", ""},
    {"AgentPoolStatus", R"({"healthy_agents":["a"],"active_agents":["b"]})", "12 01 61 1A 01 62"},
    {"AgentCondition", R"({"type":"AgentDelete","retryCount":-1,"payload":null})",
     "08 01 1A 0B " T0 "28 FF FF FF FF FF FF FF FF FF 01"},
    {"KubernetesAgentConfig", R"({"tolerations":[{"key":"k","operator":"Exists"}],"nodeSelector":{"a":"b"}})",
     "12 06 0A 01 61 12 01 62 1A 0F 0A 01 6B 12 06 45 78 69 73 74 73 1A 00 22 00"},
    {"HealthCheck", R"({"status":"INACTIVE","lastUpdated":"1970-01-01T00:00:00Z"})", "08 03 12 00"},
    {"AgentList", R"({"items":[{"spec":{"agentType":"DockerAgent"}}]})",
     "0A 00 12 00 1A 19 0A 00 12 0F 1A 0B " T0 "42 00 1A 02 08 01 22 00"},
};

TEST(AgentsJson, Reading) { by_name::ExpectJsonReads(kReads); }

TEST(AgentsColumns, StoredRecords) {
  by_name::ExpectKindColumns("Agent", "TovikMeta",
                             {"agent_type", "cluster_name", "version", "inactive", "share_mode", "config", "conditions",
                              "health"});
  by_name::ExpectKindColumns("AgentSummaryView", "TovikMetaV2",
                             {"agent_type", "cluster_name", "version", "inactive", "share_mode", "config", "conditions",
                              "health"});
  by_name::ExpectKindColumns("AgentVersion", "TovikMeta", {"build_image", "docker_image"});
  by_name::ExpectKindColumns("AgentPool", "TovikMeta", {"share_mode"});
  const std::vector<std::string> repo = {
      "repository_type", "endpoint", "insecure", "ca_cert", "credentials", "agent_names", "credential_type",
      "internal_network_access_only", "enable_submodles", "max_retries", "enable_lfs", "share_mode", "provider",
      "agent_pool_names", "webhook_config"};
  by_name::ExpectKindColumns("Repository", "TovikMeta", repo);
  by_name::ExpectKindColumns("RepositorySummaryView", "TovikMetaV2", repo);
  EXPECT_EQ(by_name::ColumnNames("ProjectRepository"), (std::vector<std::string>{"repository_id", "project_id"}));
  EXPECT_EQ(by_name::ColumnNames("ProjectAgent"), (std::vector<std::string>{"agent_id", "project_id"}));
  EXPECT_EQ(by_name::ColumnNames("ProjectAgentPool"), (std::vector<std::string>{"agent_pool_id", "project_id"}));
  EXPECT_EQ(by_name::ColumnNames("AgentPoolAgent"), (std::vector<std::string>{"agent_pool_id", "agent_id"}));

  // Every repository column keeps zero values; an absent webhook stays NULL.
  RepositorySpec spec;
  auto cols = by_name::ColumnsOf(RepositorySpec::kTable, &spec);
  EXPECT_EQ(cols["repository_type"], "RepositoryTypeNotSet");
  EXPECT_EQ(cols["endpoint"], "");
  EXPECT_EQ(cols["insecure"], "false");
  EXPECT_EQ(cols["max_retries"], "0");
  EXPECT_EQ(cols["credentials"], "{}");
  EXPECT_EQ(cols["provider"], "RepositoryProviderNotSet");
  RepositoryStatus status;
  EXPECT_EQ(by_name::ColumnsOf(RepositoryStatus::kTable, &status)["webhook_config"], std::nullopt);
  Agent agent;
  cols = by_name::ColumnsOf(Agent::kTable, &agent);
  EXPECT_EQ(cols["agent_type"], "ClusterAgent");
  EXPECT_EQ(cols["cluster_name"], "");
  EXPECT_EQ(cols["inactive"], "false");
  EXPECT_EQ(cols["version"], std::nullopt);
  EXPECT_EQ(cols["config"], std::nullopt);
  AgentPool pool;
  EXPECT_EQ(by_name::ColumnsOf(AgentPool::kTable, &pool)["share_mode"], "ShareModeNotSet");
}

}  // namespace agents_json_test
}  // namespace tkctl::types::config

#undef T0
#undef ZERO_TIME
#undef EMPTY_REPO_SPEC
