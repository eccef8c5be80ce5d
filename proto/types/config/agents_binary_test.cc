// The binary form of the repository, agent, agent version and agent pool records: the byte
// sequences they fix, zigzag and two's-complement numbers, map entries, Kubernetes objects
// held as nested records, and the exact error texts. One table of cases over the records by name.
#include <gtest/gtest.h>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace agents_binary_test {

// The never-set time as a Timestamp record: seconds -62135596800.
#define T0 "08 80 92 B8 C3 98 FE FF FF FF 01 "
// An empty object header as field 2 of a kind: its never-set creation time and empty request part.
#define META "12 0F 1A 0B " T0 "42 00 "
#define EMPTY_REPO "0A 00 " META "1A 02 2A 00 22 00 "
#define EMPTY_KIND "0A 00 " META "1A 00 22 00 "
#define MINUS_ONE "FF FF FF FF FF FF FF FF FF 01 "

using by_name::BinaryCase;
using by_name::ErrorCase;

const BinaryCase kCases[] = {
    // Repositories: the credentials always written, numbers zigzag or two's complement.
    {"Repository", "", EMPTY_REPO},
    {"RepositorySummaryView", "", EMPTY_REPO},
    {"RepositorySpec", "", "2A 00"},
    {"RepositoryStatus", "", nullptr},
    {"RepoCredentials", "", nullptr},
    {"ProjectRepository", "", nullptr},
    {"AgentRef", "", nullptr},
    {"WebhookConfig", "", nullptr},
    {"RepoUserPassCredentials", "", nullptr},
    {"RepoSSHCredentials", "", nullptr},
    {"RepositoryList", "", "0A 00 12 00"},
    {"RepositorySummaryViewList", "", "0A 00 12 00"},
    {"RepositoryList", "1A 00", "0A 00 12 00 1A 19 " EMPTY_REPO},
    {"RepositorySummaryViewList", "1A 00", "0A 00 12 00 1A 19 " EMPTY_REPO},
    {"RepoCredentials", "12 00", nullptr},
    {"RepoCredentials", "0A 03 0A 01 75 12 00 0A 03 12 01 70", "0A 06 0A 01 75 12 01 70 12 00"},
    {"RepositoryStatus", "12 00", nullptr},
    {"RepositoryStatus", "22 00 1A 00 12 00", "12 00 1A 00 22 00"},
    {"RepositoryStatus", "0A 01 61", ""},  // field 1: not a field of the status
    {"WebhookConfig", "0A 01 61 12 01 75 1A 01 73", "12 01 75 1A 01 73"},
    {"RepositorySpec", "58 02", "2A 00 58 02"},
    {"RepositorySpec", "58 01", "2A 00 58 01"},
    {"RepositorySpec", "70 " MINUS_ONE, "2A 00 70 " MINUS_ONE},
    {"RepositorySpec", "40 01", "2A 00"},  // field 8: skipped
    {"RepositorySpec", "18 02", "18 01 2A 00"},
    {"RepositorySpec", "7A 01 70 7A 00 32 00 32 01 61", "2A 00 32 00 32 01 61 7A 01 70 7A 00"},
    {"RepositorySpec",
     "08 02 12 01 65 18 01 22 01 63 2A 00 38 01 48 01 50 01 58 06 60 01 68 02 70 03",
     "08 02 12 01 65 18 01 22 01 63 2A 00 38 01 48 01 50 01 58 06 60 01 68 02 70 03"},
    // Agent spec and status: optional records written when present, also empty.
    {"AgentSpec", "", nullptr},
    {"AgentConfig", "", nullptr},
    {"AgentConfigEnvironment", "", nullptr},
    {"KubernetesLimits", "", nullptr},
    {"DockerLimits", "", nullptr},
    {"DockerAgentConfig", "", nullptr},
    {"KubernetesAgentConfig", "", nullptr},
    {"AgentConditionPayload", "", nullptr},
    {"AgentStatus", "", nullptr},
    {"ProjectAgent", "", nullptr},
    {"AgentCondition", "", "1A 0B " T0},
    {"HealthCheck", "", "12 0B " T0},
    {"AgentStatus", "0A 00", "0A 0D 1A 0B " T0},
    {"AgentStatus", "12 00", "12 0D 12 0B " T0},
    {"AgentCondition", "28 " MINUS_ONE, "1A 0B " T0 "28 " MINUS_ONE},
    {"AgentCondition", "28 00", "1A 0B " T0},
    {"AgentCondition", "1A 00", nullptr},
    {"HealthCheck", "12 00", nullptr},
    {"AgentCondition", "32 00", "1A 0B " T0 "32 00"},
    {"AgentCondition", "32 02 08 01", "1A 0B " T0 "32 02 08 01"},
    {"AgentCondition", "1A 02 08 05 1A 02 10 07", "1A 02 10 07"},  // replaced whole
    {"AgentConfig", "20 01", nullptr},
    {"AgentConfig", "20 02", nullptr},
    {"AgentConfig", "20 FF FF FF FF 0F", nullptr},
    {"AgentConfig", "20 82 80 80 80 10", "20 02"},  // the low 32 bits
    {"AgentConfigEnvironment", "08 01", nullptr},
    {"AgentConfig", "20 02 1A 00 12 00 0A 00", "0A 00 12 00 1A 00 20 02"},
    {"AgentSpec", "08 07", nullptr},
    {"AgentSpec", "38 01", ""},  // field 7: skipped
    {"AgentSpec", "32 00 28 02 20 01 1A 01 76 12 01 63 08 01", "08 01 12 01 63 1A 01 76 20 01 28 02 32 00"},
    {"DockerAgentConfig", "0A 00", nullptr},
    {"KubernetesAgentConfig", "12 05 0A 01 61 12 00", nullptr},
    {"KubernetesAgentConfig", "12 00", "12 04 0A 00 12 00"},
    {"KubernetesAgentConfig", "12 03 12 01 78", "12 05 0A 00 12 01 78"},
    {"KubernetesAgentConfig", "12 06 0A 01 61 12 01 31 12 06 0A 01 61 12 01 32", "12 06 0A 01 61 12 01 32"},
    {"KubernetesAgentConfig", "12 08 0A 01 61 18 01 12 01 76", "12 06 0A 01 61 12 01 76"},
    {"KubernetesAgentConfig", "0A 00 22 00", nullptr},
    {"KubernetesAgentConfig", "1A 00", "1A 08 0A 00 12 00 1A 00 22 00"},  // a toleration's texts always go out
    {"AgentStatus", "1A 00 22 00 22 03 0A 01 61", nullptr},
    // Agents and summary views: four parts always written; items appended.
    {"Agent", "", EMPTY_KIND},
    {"AgentSummaryView", "", EMPTY_KIND},
    {"AgentList", "", "0A 00 12 00"},
    {"AgentSummaryViewList", "", "0A 00 12 00"},
    {"AgentList", "1A 00", "0A 00 12 00 1A 17 " EMPTY_KIND},
    {"AgentList", "1A 00 1A 00", "0A 00 12 00 1A 17 " EMPTY_KIND "1A 17 " EMPTY_KIND},
    {"Agent", "28 01", EMPTY_KIND},
    {"Agent", "1A 02 08 01 1A 02 28 02", "0A 00 " META "1A 04 08 01 28 02 22 00"},  // parts merge
    // Agent versions and pools.
    {"AgentVersion", "", EMPTY_KIND},
    {"AgentPool", "", EMPTY_KIND},
    {"AgentVersion", "1A 05 0A 03 61 62 63", "0A 00 " META "1A 05 0A 03 61 62 63 22 00"},
    {"AgentVersion", "22 02 08 01", EMPTY_KIND},
    {"AgentVersionStatus", "", nullptr},
    {"AgentVersionStatus", "08 01 12 01 61", ""},
    {"AgentVersionList", "", "0A 00 12 00"},
    {"AgentPoolList", "", "0A 00 12 00"},
    {"AgentPoolList", "1A 00", "0A 00 12 00 1A 17 " EMPTY_KIND},
    {"AgentPoolSpec", "0A 01 61 0A 00 10 02", nullptr},
    {"AgentPoolSpec", "10 82 80 80 80 10", "10 02"},
    {"AgentPoolSpec", "10 " MINUS_ONE, nullptr},
    {"AgentPoolStatus", "0A 00 12 00", nullptr},
    {"AgentPoolStatus", "1A 01 62 12 01 61 0A 03 12 01 70", "0A 03 12 01 70 12 01 61 1A 01 62"},
    {"ProjectAgentPool", "", nullptr},
    {"AgentPoolAgent", "", nullptr},
    {"AgentPoolAgent", "12 01 61 0A 01 70", "0A 01 70 12 01 61"},
    {"AgentVersionSpec", "12 01 64 0A 01 62", "0A 01 62 12 01 64"},
};

TEST(AgentsBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

const ErrorCase kErrors[] = {
    {"Repository", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"Repository", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"Repository", "18 00", "proto: wrong wireType = 0 for field RepositorySpec"},
    {"Repository", "20 00", "proto: wrong wireType = 0 for field RepositoryStatus"},
    {"RepositorySummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"RepositoryList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"RepositorySummaryViewList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"RepositorySpec", "72 00", "proto: wrong wireType = 2 for field Provider"},
    {"RepositorySpec", "5A 00", "proto: wrong wireType = 2 for field MaxRetires"},
    {"RepositorySpec", "62 00", "proto: wrong wireType = 2 for field EnableLFS"},
    {"RepositorySpec", "2A 02 0A 05", "unexpected EOF"},
    {"RepositorySpec", "00", "proto: RepositorySpec: illegal tag 0 (wire type 0)"},
    {"RepositoryStatus", "10 00", "proto: wrong wireType = 0 for field Agents"},
    {"RepositoryStatus", "22 02 10 00", "proto: wrong wireType = 0 for field WebhookURL"},
    {"RepoCredentials", "12 02 08 00", "proto: wrong wireType = 0 for field SshPrivateKey"},
    {"RepoUserPassCredentials", "20 00", "proto: wrong wireType = 0 for field ClientCertKey"},
    {"ProjectRepository", "08 00", "proto: wrong wireType = 0 for field RepositoryID"},
    {"AgentRef", "10 00", "proto: wrong wireType = 0 for field Id"},
    {"KubernetesAgentConfig", "10 00", "proto: wrong wireType = 0 for field NodeSelector"},
    {"KubernetesAgentConfig", "00", "proto: KubernetesAgentConfig: illegal tag 0 (wire type 0)"},
    {"KubernetesAgentConfig", "12 03 1A 05 61 62 63 64 65", "unexpected EOF"},  // past the entry's end
    {"KubernetesAgentConfig", "18 00", "proto: wrong wireType = 0 for field Tolerations"},
    {"AgentConditionPayload", "0C", "proto: AgentConditionPayload: wiretype end group for non-group"},
    {"AgentCondition", "2A 00", "proto: wrong wireType = 2 for field RetryCount"},
    {"AgentCondition", "30 00", "proto: wrong wireType = 0 for field Payload"},
    {"HealthCheck", "10 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"ProjectAgent", "08 00", "proto: wrong wireType = 0 for field AgentID"},
    {"KubernetesLimits", "08 00", "proto: wrong wireType = 0 for field Cpu"},
    {"AgentConfig", "22 00", "proto: wrong wireType = 2 for field Concurrency"},
    {"AgentSpec", "0C", "proto: AgentSpec: wiretype end group for non-group"},
    {"Agent", "18 00", "proto: wrong wireType = 0 for field AgentSpec"},
    {"Agent", "20 00", "proto: wrong wireType = 0 for field AgentStatus"},
    {"Agent", "1A 01 0C", "proto: AgentSpec: wiretype end group for non-group"},
    {"AgentSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"AgentSummaryViewList", "00", "proto: AgentSummaryViewList: illegal tag 0 (wire type 0)"},
    {"AgentList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"AgentVersionStatus", "0C", "proto: AgentVersionStatus: wiretype end group for non-group"},
    {"AgentVersionStatus", "00", "proto: AgentVersionStatus: illegal tag 0 (wire type 0)"},
    {"AgentVersion", "20 00", "proto: wrong wireType = 0 for field AgentVersionStatus"},
    {"AgentVersion", "18 00", "proto: wrong wireType = 0 for field AgentVersionSpec"},
    {"AgentVersionSpec", "08 00", "proto: wrong wireType = 0 for field BuildImage"},
    {"AgentVersionSpec", "10 00", "proto: wrong wireType = 0 for field DockerImage"},
    {"AgentPoolSpec", "12 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"AgentPoolSpec", "08 00", "proto: wrong wireType = 0 for field Agents"},
    {"AgentPoolStatus", "00", "proto: AgentPoolStatus: illegal tag 0 (wire type 0)"},
    {"AgentPoolStatus", "08 00", "proto: wrong wireType = 0 for field Projects"},
    {"AgentPoolStatus", "10 00", "proto: wrong wireType = 0 for field HealthyAgents"},
    {"AgentPoolStatus", "18 00", "proto: wrong wireType = 0 for field ActiveAgents"},
    {"AgentPoolStatus", "0A 02 10 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"AgentPool", "18 00", "proto: wrong wireType = 0 for field AgentPoolSpec"},
    {"AgentPool", "20 00", "proto: wrong wireType = 0 for field AgentPoolStatus"},
    {"AgentPoolAgent", "08 00", "proto: wrong wireType = 0 for field AgentPoolID"},
    {"AgentPoolAgent", "10 00", "proto: wrong wireType = 0 for field AgentID"},
    {"AgentVersionList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
};

TEST(AgentsBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace agents_binary_test
}  // namespace tkctl::types::config

#undef T0
#undef META
#undef EMPTY_REPO
#undef EMPTY_KIND
#undef MINUS_ONE
