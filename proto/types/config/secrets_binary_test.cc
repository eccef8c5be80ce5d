// The binary form of the secret store records (status, conditions, Vault details, settings,
// summaries), the credentials, the container registries and the integration endpoints: the byte
// sequences they fix and the exact error texts. One table of cases over the records by name.
#include <gtest/gtest.h>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace secrets_binary_test {

// The never-set time as a Timestamp record: seconds -62135596800.
#define T0 "08 80 92 B8 C3 98 FE FF FF FF 01 "
// An empty object header as field 2 of a kind: its never-set creation time and empty request part.
#define META "12 0F 1A 0B " T0 "42 00 "
// A new store is larger than other new kinds because its spec and status each write a part of
// their own: 1A 02 1A 00 is the spec with its empty config, and 22 02 0A 00 is the status with its
// empty details. The size is 2 + 17 + 4 + 4 = 27 bytes, and the SecretStoreList row repeats it as
// the length 1B. If a new store ever writes another part, that length and the inner ones have to
// change along with this text.
#define EMPTY_STORE "0A 00 " META "1A 02 1A 00 22 02 0A 00 "
// A new kind whose spec and status write nothing of their own, shared by the container registry
// and the integration endpoint. The type header, object header, spec and status are still written
// as present but empty parts, so a new kind never encodes to zero bytes. The size is 2 + 17 + 2 +
// 2 = 23 bytes, which both list rows repeat as the length 17 in hex. SecretStore can't use it,
// since its spec and status aren't empty when new.
#define EMPTY_KIND "0A 00 " META "1A 00 22 00 "

using by_name::BinaryCase;
using by_name::ErrorCase;

// Each row gives a record's name, the bytes to read and the bytes written back; nullptr means the
// same bytes come back. Writing can add what the input lacked: VaultDetails read from 0A 00 10 01
// gains the never-set time inside its cluster, and the length grows from 00 to 0D, which is 2 +
// 11. A time that is present but empty, as 3A 00, stays empty, because it means zero seconds. Some
// parts are written even when absent, such as the config of SecretStoreSpec; others only once
// present, such as the credential of ContainerRegistrySpec, where 1A 00 survives but is never
// added.
const BinaryCase kCases[] = {
    // Status, conditions and Vault details.
    {"SecretStoreStatus", "", "0A 00"},
    {"SecretStoreStatus", "0A 02 0A 00", nullptr},
    {"SecretStoreCondition", "", "1A 0B " T0},
    {"SecretStoreWorkloadCondition", "", "1A 0B " T0},
    {"VaultClusterDetails", "", "3A 0B " T0},
    {"VaultDetails", "0A 00 10 01", "0A 0D 3A 0B " T0 "10 01"},
    {"SecretStoreStatus", "0A 13 0A 11 0A 0D 3A 0B " T0 "10 01", nullptr},
    {"SecretStoreStatus", "12 00", "0A 00 12 0D 1A 0B " T0},
    {"SecretStoreCondition", "08 01 10 04 1A 0B " T0 "22 07 72 65 74 72 69 65 64 28 06", nullptr},
    {"SecretStoreCondition", "28 FE FF FF FF 0F", "1A 0B " T0 "28 FE FF FF FF 0F"},
    {"SecretStoreCondition", "28 FF FF FF FF 0F", "1A 0B " T0 "28 FF FF FF FF 0F"},
    {"SecretStoreCondition", "28 02", "1A 0B " T0 "28 02"},
    {"SecretStoreCondition", "28 01", "1A 0B " T0 "28 01"},
    {"SecretStoreCondition", "28 84 80 80 80 10", "1A 0B " T0 "28 04"},  // the low 32 bits
    {"SecretStoreCondition", "08 FF FF FF FF FF FF FF FF FF 01", "08 FF FF FF FF FF FF FF FF FF 01 1A 0B " T0},
    {"SecretStoreWorkloadCondition", "08 04 10 03", "08 04 10 03 1A 0B " T0},
    {"VaultClusterDetails", "58 01", "3A 0B " T0},  // field 11: skipped
    {"VaultClusterDetails",
     "0A 01 63 12 01 70 1A 01 68 22 01 6A 2A 01 63 30 03 3A 00 42 01 72 48 02 52 01 6E", nullptr},
    {"SecretStoreProcessDetails", "0A 00", nullptr},
    {"SecretStoreProcessDetails", "0A 02 10 01 0A 02 0A 00", "0A 11 0A 0D 3A 0B " T0 "10 01"},
    // Secret stores, their settings and summaries.
    {"SecretStore", "", EMPTY_STORE},
    {"SecretStoreList", "", "0A 00 12 00"},
    {"SecretStoreSummaryViewList", "", "0A 00 12 00"},
    {"SecretStoreList", "1A 00", "0A 00 12 00 1A 1B " EMPTY_STORE},
    {"SecretStoreSpec", "", "1A 00"},
    {"SecretStoreSpec", "0A 05 56 61 75 6C 74", "0A 05 56 61 75 6C 74 1A 00"},
    {"SecretStoreSpec", "12 03 61 62 63", "1A 00"},  // field 2: not used
    {"SecretStoreSpec", "0A 01 61 0A 01 62", "0A 01 62 1A 00"},
    {"SecretStoreConfig", "", nullptr},
    {"SecretStoreConfig", "0A 00", nullptr},
    {"SecretStoreConfig", "0A 00 12 00", nullptr},
    {"SecretStoreConfig", "12 00 0A 00", "0A 00 12 00"},
    {"VaultSecretStoreConfig", "18 01", nullptr},
    {"VaultSecretStoreConfig", "18 02", "18 01"},
    {"VaultSecretStoreConfig", "2A 00 2A 00", nullptr},
    {"VaultSecretStoreConfig", "0A 01 68 12 01 6D 18 01 22 01 63 2A 09 0A 01 63 12 01 70 1A 01 6E", nullptr},
    {"CsiAwsSecretStoreConfig", "0A 00 0A 03 0A 01 63", nullptr},
    {"CsiAwsCluster", "12 00 1A 00 12 03 1A 01 72", "12 00 12 03 1A 01 72 1A 00"},
    {"CsiAwsIrsa", "0A 01 61 12 01 62 1A 01 63", nullptr},
    {"SecretProviderClassMeta", "12 01 6E 0A 01 61", "0A 01 61 12 01 6E"},
    {"SecretStoreSummary", "12 00", "12 0D 1A 0B " T0},
    {"SecretStoreSummaryViewList", "1A 03 0A 01 63", "0A 00 12 00 1A 03 0A 01 63"},
    // Credentials: each present part written, also empty, in field order.
    {"Credential", "", nullptr},
    {"Credential", "0A 00", nullptr},
    {"Credential", "0A 00 22 00", nullptr},
    {"Credential", "22 00 0A 00", "0A 00 22 00"},
    {"Credential", "12 03 0A 01 61 12 03 12 01 62", "12 06 0A 01 61 12 01 62"},  // merged into one part
    {"Credential", "12 03 0A 01 61 12 03 0A 01 62", "12 03 0A 01 62"},
    {"AWSCredential", "0A 09 65 75 2D 77 65 73 74 2D 31", nullptr},
    {"UserPass", "1A 01 61", ""},  // field 3: skipped
    {"UserPass", "0A 01 75 12 01 70", nullptr},
    {"AzureCredential", "0A 01 69 12 01 70", nullptr},
    {"Credential", "0A 00 12 00 1A 00 22 00", nullptr},
    // Container registries.
    {"ContainerRegistry", "", EMPTY_KIND},
    {"ContainerRegistryList", "", "0A 00 12 00"},
    {"ContainerRegistryList", "1A 00", "0A 00 12 00 1A 17 " EMPTY_KIND},
    {"ContainerRegistrySpec", "", nullptr},
    {"ContainerRegistrySpec", "1A 00", nullptr},
    {"ContainerRegistrySpec", "1A 00 12 01 68 0A 01 70", "0A 01 70 12 01 68 1A 00"},
    {"ContainerRegistryStatus", "08 01", ""},
    {"ContainerRegistry", "22 02 08 01", EMPTY_KIND},
    // Integration endpoints.
    {"IntegrationEndpoint", "", EMPTY_KIND},
    {"IntegrationEndpointList", "", "0A 00 12 00"},
    {"IntegrationEndpointList", "1A 00", "0A 00 12 00 1A 17 " EMPTY_KIND},
    {"IntegrationEndpointSpec", "", nullptr},
    {"IntegrationEndpointSpec", "12 00", nullptr},
    {"IntegrationEndpointSpec", "0A 03 61 62 63 12 02 12 00 1A 00", nullptr},
    {"IntegrationEndpointStatus", "08 01", ""},
    {"IntegrationEndpoint", "22 02 08 01", EMPTY_KIND},
    {"IntegrationEndpointConfig", "0A 00 12 00", nullptr},
    {"IntegrationEndpointConfig", "12 00 0A 03 0A 01 62", "0A 03 0A 01 62 12 00"},
    {"AWSS3Config", "0A 01 62 12 01 70", nullptr},
    {"ElasticSearchConfig", "0A 01 61 12 01 62 1A 01 63 22 01 64", nullptr},
};

// The rows also fix how repeated input is settled. A string sent twice keeps the last value: 0A 01
// 61 0A 01 62 gives b. A single nested part sent twice is merged, so the two 12 03 parts of a
// Credential become one 12 06. List elements are kept one by one, in their own order, even if
// empty. Output follows field numbers whatever the input order, and unused fields are dropped.
// Numbers are brought to their stored width: 28 84 80 80 80 10 is 2^32 + 4 and leaves 4, and a
// flag sent as 2 is written as 1.
TEST(SecretsBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// Each row gives a record's name, input that must be refused and the exact message. The first byte
// is the field number times eight plus the wire type: 20 is field 4 with type 0, wrong for a
// string, and 02 is field 0, which is illegal. 0C is field 1 with type 4, an end of group with no
// group open. In 3A 03 08 80 80 the inner number still announces another byte when the input ends,
// hence the unexpected EOF. Wrong-type messages name the field but not the record, so the same
// text can come from several records.
const ErrorCase kErrors[] = {
    {"VaultClusterDetails", "02", "proto: VaultClusterDetails: illegal tag 0 (wire type 2)"},
    {"VaultClusterDetails", "20 00", "proto: wrong wireType = 0 for field TokenReviewerJWT"},
    {"VaultClusterDetails", "28 00", "proto: wrong wireType = 0 for field KubernetesCACert"},
    {"VaultClusterDetails", "3A 03 08 80 80", "unexpected EOF"},
    {"VaultDetails", "0C", "proto: VaultDetails: wiretype end group for non-group"},
    {"VaultDetails", "12 00", "proto: wrong wireType = 2 for field UpgradeAvailable"},
    {"SecretStoreCondition", "18 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"SecretStoreCondition", "2A 00", "proto: wrong wireType = 2 for field RetryCount"},
    {"SecretStoreWorkloadCondition", "00", "proto: SecretStoreWorkloadCondition: illegal tag 0 (wire type 0)"},
    {"SecretStoreStatus", "08 00", "proto: wrong wireType = 0 for field Details"},
    {"SecretStoreStatus", "12 01 0C", "proto: SecretStoreCondition: wiretype end group for non-group"},
    {"SecretStoreProcessDetails", "08 00", "proto: wrong wireType = 0 for field Vault"},
    {"SecretStore", "00", "proto: SecretStore: illegal tag 0 (wire type 0)"},
    {"SecretStore", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"SecretStore", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"SecretStore", "18 00", "proto: wrong wireType = 0 for field SecretStoreSpec"},
    {"SecretStore", "20 00", "proto: wrong wireType = 0 for field SecretStoreStatus"},
    {"SecretStoreList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"SecretStoreSummaryViewList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"SecretStoreSpec", "08 00", "proto: wrong wireType = 0 for field Provider"},
    {"SecretStoreSpec", "18 00", "proto: wrong wireType = 0 for field Config"},
    {"SecretStoreConfig", "10 00", "proto: wrong wireType = 0 for field CsiAws"},
    {"VaultSecretStoreConfig", "1A 00", "proto: wrong wireType = 2 for field SkipVerify"},
    {"VaultSecretStoreConfig", "2A 01 00", "proto: VaultCluster: illegal tag 0 (wire type 0)"},
    {"VaultCluster", "08 00", "proto: wrong wireType = 0 for field ClusterName"},
    {"CsiAwsCluster", "10 00", "proto: wrong wireType = 0 for field Irsa"},
    {"CsiAwsIrsa", "18 00", "proto: wrong wireType = 0 for field RoleArn"},
    {"SecretStoreSummary", "10 00", "proto: wrong wireType = 0 for field Conditions"},
    {"Credential", "10 00", "proto: wrong wireType = 0 for field AwsCredential"},
    {"Credential", "0A 01 0C", "proto: UserPass: wiretype end group for non-group"},
    {"GCPCredential", "00", "proto: GCPCredential: illegal tag 0 (wire type 0)"},
    {"GCPCredential", "08 00", "proto: wrong wireType = 0 for field JsonKeyData"},
    {"AzureCredential", "10 00", "proto: wrong wireType = 0 for field ServicePrincipalPassword"},
    {"UserPass", "10 00", "proto: wrong wireType = 0 for field Password"},
    {"AWSCredential", "18 00", "proto: wrong wireType = 0 for field AccessSecretKey"},
    {"ContainerRegistry", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"ContainerRegistry", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"ContainerRegistry", "18 00", "proto: wrong wireType = 0 for field ContainerRegistrySpec"},
    {"ContainerRegistry", "20 00", "proto: wrong wireType = 0 for field ContainerRegistryStatus"},
    {"ContainerRegistryList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"ContainerRegistryList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"ContainerRegistrySpec", "08 00", "proto: wrong wireType = 0 for field Provider"},
    {"ContainerRegistrySpec", "18 00", "proto: wrong wireType = 0 for field Credential"},
    {"ContainerRegistrySpec", "00", "proto: ContainerRegistrySpec: illegal tag 0 (wire type 0)"},
    {"ContainerRegistryStatus", "0E", "proto: illegal wireType 6"},
    {"ContainerRegistryStatus", "0C", "proto: ContainerRegistryStatus: wiretype end group for non-group"},
    {"IntegrationEndpointStatus", "0C", "proto: IntegrationEndpointStatus: wiretype end group for non-group"},
    {"IntegrationEndpoint", "18 00", "proto: wrong wireType = 0 for field IntegrationEndpointSpec"},
    {"IntegrationEndpoint", "20 00", "proto: wrong wireType = 0 for field IntegrationEndpointStatus"},
    {"IntegrationEndpointSpec", "08 00", "proto: wrong wireType = 0 for field Type"},
    {"IntegrationEndpointSpec", "10 00", "proto: wrong wireType = 0 for field Config"},
    {"IntegrationEndpointSpec", "1A 01 0C", "proto: Credential: wiretype end group for non-group"},
    {"IntegrationEndpointConfig", "08 00", "proto: wrong wireType = 0 for field Awss3Config"},
    {"IntegrationEndpointConfig", "10 00", "proto: wrong wireType = 0 for field ElasticSearchConfig"},
    {"AWSS3Config", "10 00", "proto: wrong wireType = 0 for field Prefix"},
    {"ElasticSearchConfig", "20 00", "proto: wrong wireType = 0 for field Index"},
};

// The texts depend on the order of the checks. VaultDetails has a field 1, yet 0C reports the end
// of group and not a wrong type, so that check comes before the field is looked up. A failure
// inside a nested part names the inner record: 12 01 0C given to SecretStoreStatus blames
// SecretStoreCondition. An unused field is skipped, as 08 01 in ContainerRegistryStatus shows in
// the table of good cases, but its wire type must still be a legal one: 0E there fails with type
// 6. Field names are spelled as in Awss3Config, which differs from the record name AWSS3Config.
TEST(SecretsBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace secrets_binary_test
}  // namespace tkctl::types::config

#undef T0
#undef META
#undef EMPTY_STORE
#undef EMPTY_KIND
