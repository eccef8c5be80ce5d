// The binary form of the service-mesh records (profiles and their installation parameters,
// supported versions, references, rule versions, cluster and namespace rules and policies):
// the byte sequences they fix, how decoding merges, appends, skips and replaces, and the exact
// error texts. Tables of cases over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace mesh_binary_test {

// Empty object metadata (either form) as field 2 of a kind, version or summary: its zero
// creation time and empty request metadata.
#define META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// Fields 1 and 3 are written with length 0 even when the input has neither, so a kind decoded from
// no bytes still gives 21 bytes: 2, then the 17 of META, then 2. The pieces are joined as adjacent
// string literals, so each ends in a space to keep the byte pairs apart when a row appends more,
// as in EMPTY_KIND "22 00". A row whose field 3 has content can't use this macro and spells the
// parts out, as in "0A 00 " META "1A 02 08 02 22 00".
#define EMPTY_KIND "0A 00 " META "1A 00 "
// Unlike a kind, a version leaves field 3 out until the input has it: MeshProfileVersion read from
// nothing gives just these bytes, and given 1A 00 it keeps them. The length is 2 + 17 = 19 bytes,
// hex 13, and the rows that nest a version write that by hand as "0A 13 " EMPTY_VERSION. Outer
// lengths build on it: 22 17 covers 2 + 19 + 2 = 23 bytes, and 22 2A covers two nested versions, 2
// * 21 = 42. A change to META must be carried into all of these lengths.
#define EMPTY_VERSION "0A 00 " META
// The same metadata as META without its leading tag 12, so that a row can put it under another
// field number: the rule references hold it twice, as "0A " TOVIK_META "12 " TOVIK_META. It starts
// with its own length, 0F, for the 15 bytes that follow: 2 + 11 for the creation time and 2 for
// the empty request metadata. The bytes are a second copy, not derived from META, so the two must
// be changed together.
#define TOVIK_META "0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "

using by_name::BinaryCase;
using by_name::ErrorCase;

// Each row gives a record name, the input bytes and the bytes expected back; rows with null there
// hold input already in written form. Output goes by ascending field number, so 22 00 1A 00 comes
// back as 1A 00 22 00. Repeated messages merge (0A 02 10 01 0A 02 30 01 gives 0A 04 10 01 30 01),
// but the audit timestamp, field 3 of MeshRuleVersionStatus, is replaced: 1A 02 08 01 1A 02 10 05
// keeps just the second. A bool of 2 is written as 1. ShareMode keeps the low 32 bits: 82 80 80 80
// 10 is 2^32 + 2 and becomes 2.
const BinaryCase kCases[] = {
    // Profiles and their installation parameters.
    {"MeshProfileVersionSpec", "1A 01 70", nullptr},
    {"MeshProfileVersionSpec", "12 01 61 1A 01 70", "1A 01 70"},
    {"MeshProfileVersionSpec", "10 05 1A 01 70", "1A 01 70"},
    {"MeshProfileVersionSpec", "0A 00", nullptr},
    {"MeshProfileVersionSpec", "0A 02 10 01 0A 02 30 01", "0A 04 10 01 30 01"},
    {"MeshInstallationParams", "", nullptr},
    {"MeshInstallationParams", "10 01", nullptr},
    {"MeshInstallationParams", "10 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"MeshInstallationParams", "22 00 22 01 62", nullptr},
    {"MeshInstallationParams", "3A 00", nullptr},
    {"MeshInstallationParams", "28 01", nullptr},
    {"MeshInstallationParams", "30 01", nullptr},
    {"MeshInstallationParams", "28 02", "28 01"},
    {"MeshInstallationParams", "3A 05 0D 00 00 80 3F 3A 05 65 00 00 00 40", "3A 0A 0D 00 00 80 3F 65 00 00 00 40"},
    {"MeshInstallationParams", "3A 00 30 01 28 01 22 01 61 1A 01 72 10 01 0A 05 69 73 74 69 6F",
     "0A 05 69 73 74 69 6F 10 01 1A 01 72 22 01 61 28 01 30 01 3A 00"},
    {"MeshProfile", "", EMPTY_KIND},
    {"MeshProfile", "22 00", EMPTY_KIND "22 00"},
    {"MeshProfileSummaryView", "", EMPTY_KIND "22 00"},
    {"MeshProfileVersion", "", EMPTY_VERSION},
    {"MeshProfileVersion", "22 00 1A 00", EMPTY_VERSION "1A 00 22 00"},
    {"ProjectMeshProfile", "", nullptr},
    {"MeshProfileStatus", "12 00 0A 00", "0A 13 " EMPTY_VERSION "12 00"},
    {"MeshProfileList", "", "0A 00 12 00"},
    {"MeshProfileVersionList", "", "0A 00 12 00"},
    {"MeshProfileSummaryViewList", "", "0A 00 12 00"},
    // Supported versions and profile-policy links.
    {"SupportedMeshVersion", "", nullptr},
    {"SupportedMeshVersions", "0A 00", nullptr},
    {"SupportedMeshVersions", "", nullptr},
    {"SupportedMeshVersions", "0A 03 12 01 72 0A 03 0A 01 69", nullptr},
    {"MeshProfilePolicy", "", nullptr},
    {"MeshProfilePolicy", "0A 01 61 22 01 62", nullptr},
    {"MeshProfilePolicy", "22 01 62 0A 01 61 2A 00", "0A 01 61 22 01 62"},
    // References of blueprints and namespaces.
    {"MeshRef", "", "0A 02 42 00"},
    {"MeshRef", "0A 02 42 00 12 02 42 00", nullptr},
    {"MeshRef", "18 01", "0A 02 42 00"},
    {"NamespaceMeshPolicyParams", "", nullptr},
    {"NamespaceMeshPolicyParams", "08 01", nullptr},
    {"NamespaceMeshPolicyParams", "08 05", "08 01"},
    {"NamespaceMeshPolicyAssociation", "22 01 6E", nullptr},
    {"NamespaceMeshPolicyAssociation", "0A 01 6E 12 01 70 1A 01 76 22 01 61 2A 01 31", nullptr},
    // Rule versions.
    {"MeshRuleSpec", "", nullptr},
    {"MeshRuleSpec", "08 02", nullptr},
    {"MeshRuleSpec", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"MeshRuleVersionSpec", "", "1A 00"},
    {"MeshRuleVersionSpec", "32 01 77", "1A 00 32 01 77"},
    {"MeshRuleVersionSpec", "08 0A 22 01 72", "08 0A 1A 00 22 01 72"},
    {"MeshRuleVersionSpec", "12 00", "12 00 1A 00"},
    {"MeshRuleVersionSpec", "3A 01 78 32 00", "1A 00"},
    {"MeshRuleVersionStatus", "", nullptr},
    {"MeshRuleVersionStatus", "28 01", nullptr},
    {"MeshRuleVersionStatus", "28 02", "28 01"},
    {"MeshRuleVersionStatus", "30 01", ""},
    {"MeshRuleVersionStatus", "1A 00", nullptr},
    {"MeshRuleVersionStatus", "1A 02 08 01", nullptr},
    {"MeshRuleVersionStatus", "1A 02 10 01", nullptr},
    {"MeshRuleVersionStatus", "1A 0B 08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"MeshRuleVersionStatus", "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01", nullptr},
    {"MeshRuleVersionStatus", "1A 02 08 01 1A 02 10 05", "1A 02 10 05"},
    {"MeshRuleVersionStatus", "20 02", nullptr},
    {"MeshRuleVersionStatus", "20 01", nullptr},
    {"MeshRuleVersionStatus", "20 80 01", nullptr},
    {"MeshRuleVersionStatus", "20 FE FF FF FF FF FF FF FF FF 01", nullptr},
    {"MeshRuleVersionStatus", "20 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"MeshRuleVersionStatus", "12 00 12 00 0A 01 69", "0A 01 69 12 00 12 00"},
    // Cluster rules.
    {"ClusterMeshRuleList", "", "0A 00 12 00"},
    {"ClusterMeshRuleVersionList", "", "0A 00 12 00"},
    {"ClusterMeshRuleSummaryViewList", "", "0A 00 12 00"},
    {"ClusterMeshRule", "", EMPTY_KIND},
    {"ClusterMeshRule", "1A 02 08 02 22 00", "0A 00 " META "1A 02 08 02 22 00"},
    {"ClusterMeshRule", "22 02 0A 00 22 02 12 00", EMPTY_KIND "22 17 0A 13 " EMPTY_VERSION "12 00"},
    {"ClusterMeshRuleVersion", "1A 00 22 00", EMPTY_VERSION "1A 02 1A 00 22 00"},
    {"ClusterMeshRuleVersion", "", EMPTY_VERSION},
    {"ClusterMeshRuleSummaryView", "", EMPTY_KIND "22 00"},
    {"ProjectClusterMeshRule", "", nullptr},
    {"ClusterMeshRuleStatus", "12 06 0A 01 61 12 01 62", nullptr},
    {"ClusterMeshRuleStatus", "12 00", nullptr},
    {"ClusterMeshRuleStatus", "0A 00", "0A 13 " EMPTY_VERSION},
    {"ClusterMeshRuleRef", "", "0A " TOVIK_META "12 " TOVIK_META},
    {"ClusterMeshRuleRef", "18 01", "0A " TOVIK_META "12 " TOVIK_META},
    // Namespace rules.
    {"NamespaceMeshRuleList", "", "0A 00 12 00"},
    {"NamespaceMeshRuleVersionList", "", "0A 00 12 00"},
    {"NamespaceMeshRuleSummaryViewList", "", "0A 00 12 00"},
    {"ProjectNamespaceMeshRule", "", nullptr},
    {"ProjectNamespaceMeshRule", "12 02 70 31", nullptr},
    {"NamespaceMeshRule", "", EMPTY_KIND},
    {"NamespaceMeshRule", "1A 02 08 01 22 00", "0A 00 " META "1A 02 08 01 22 00"},
    {"NamespaceMeshRuleVersion", "22 00", EMPTY_VERSION "22 00"},
    {"NamespaceMeshRuleSummaryView", "", EMPTY_KIND "22 00"},
    {"NamespaceMeshRuleRef", "", "0A " TOVIK_META "12 " TOVIK_META},
    // Cluster policies.
    {"ClusterMeshPolicySpec", "", nullptr},
    {"ClusterMeshPolicySpec", "08 01", nullptr},
    {"ClusterMeshPolicySpec", "08 02", nullptr},
    {"ClusterMeshPolicySpec", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"ClusterMeshPolicySpec", "08 82 80 80 80 10", "08 02"},
    {"ClusterMeshPolicySpec", "08 01 08 02", "08 02"},
    {"ClusterMeshPolicy", "", EMPTY_KIND},
    {"ClusterMeshPolicy", "1A 02 08 01", "0A 00 " META "1A 02 08 01"},
    {"ClusterMeshPolicy", "22 00", EMPTY_KIND "22 00"},
    {"ClusterMeshPolicySummaryView", "", EMPTY_KIND "22 00"},
    {"ClusterMeshPolicySummaryView", "1A 02 08 01", "0A 00 " META "1A 02 08 01 22 00"},
    {"ClusterMeshPolicyVersion", "", EMPTY_VERSION},
    {"ClusterMeshPolicyVersion", "1A 00 22 00", EMPTY_VERSION "1A 00 22 00"},
    {"ClusterMeshPolicyList", "", "0A 00 12 00"},
    {"ClusterMeshPolicyVersionList", "", "0A 00 12 00"},
    {"ClusterMeshPolicySummaryViewList", "", "0A 00 12 00"},
    {"ClusterMeshPolicyStatus", "12 06 0A 01 61 12 01 62", nullptr},
    {"ClusterMeshPolicyStatus", "12 00", nullptr},
    {"ClusterMeshPolicyRuleAssociation", "2A 01 72 32 02 76 31", nullptr},
    {"ClusterMeshPolicyVersionSpec", "0A 00", nullptr},
    {"ClusterMeshPolicyVersionSpec", "0A 00 0A 00", nullptr},
    {"ClusterMeshPolicyVersionStatus", "0A 01 78", nullptr},
    {"ProjectClusterMeshPolicy", "18 05", ""},
    // Namespace policies.
    {"NamespaceMeshPolicySpec", "08 01", nullptr},
    {"NamespaceMeshPolicySpec", "08 02", nullptr},
    {"NamespaceMeshPolicySpec", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"NamespaceMeshPolicySpec", "08 82 80 80 80 10", "08 02"},
    {"NamespaceMeshPolicySpec", "08 01 08 02", "08 02"},
    {"NamespaceMeshPolicy", "", EMPTY_KIND},
    {"NamespaceMeshPolicy", "1A 02 08 01 22 00", "0A 00 " META "1A 02 08 01 22 00"},
    {"NamespaceMeshPolicySummaryView", "", EMPTY_KIND "22 00"},
    {"NamespaceMeshPolicyVersion", "1A 00 22 00", EMPTY_VERSION "1A 00 22 00"},
    {"NamespaceMeshPolicyList", "", "0A 00 12 00"},
    {"NamespaceMeshPolicyVersionList", "", "0A 00 12 00"},
    {"NamespaceMeshPolicySummaryViewList", "", "0A 00 12 00"},
    {"NamespaceMeshPolicyStatus", "12 06 0A 01 61 12 01 62", nullptr},
    {"NamespaceMeshPolicyRuleAssociation", "2A 01 72 32 02 76 31", nullptr},
    {"NamespaceMeshPolicyVersionSpec", "0A 00", nullptr},
    {"NamespaceMeshPolicyVersionSpec", "1A 02 6E 73", nullptr},
    {"NamespaceMeshPolicyVersionStatus", "0A 01 78", nullptr},
    {"ProjectNamespaceMeshPolicy", "18 05", ""},
    {"NamespaceMeshPolicy", "22 02 0A 00 22 02 0A 00", EMPTY_KIND "22 2A 0A 13 " EMPTY_VERSION "0A 13 " EMPTY_VERSION},
};

// One test covers the whole table, so a new case needs a row and no new test. Because kCases is an
// array, its length goes along with it and there is no count to update. The record name in a row
// is plain text, so the compiler doesn't notice a misspelled one; it matters when the test runs.
TEST(MeshBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// Each row gives a record name, bytes that must fail to decode, and the full error text. A tag is
// the field number times 8 plus the wire type: 20 is field 4 with type 0, 0C is field 1 with end
// group, 00 is the illegal field 0. A wrong type on a known field names the field, not the record,
// and a nested failure names the inner field: 3A 02 08 00 reports CpuRequests. The type is checked
// before the value is read, so a lone 09 reports the type and not a missing value. 3A 03 0D 00 00
// ends early: 0D needs four bytes and two remain.
const ErrorCase kErrors[] = {
    // Profiles.
    {"MeshProfile", "0C", "proto: MeshProfile: wiretype end group for non-group"},
    {"MeshProfile", "20 00", "proto: wrong wireType = 0 for field MeshProfileStatus"},
    {"MeshProfile", "18 00", "proto: wrong wireType = 0 for field MeshProfileSpec"},
    {"MeshProfileSpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"MeshProfileStatus", "10 00", "proto: wrong wireType = 0 for field Projects"},
    {"MeshProfileVersion", "18 00", "proto: wrong wireType = 0 for field MeshProfileVersionSpec"},
    {"MeshProfileVersion", "20 00", "proto: wrong wireType = 0 for field MeshProfileVersionStatus"},
    {"MeshProfileList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"MeshProfileVersionSpec", "08 00", "proto: wrong wireType = 0 for field InstallationParams"},
    {"MeshProfileVersionSpec", "18 00", "proto: wrong wireType = 0 for field ProfileName"},
    {"MeshProfileVersionStatus", "08 00", "proto: wrong wireType = 0 for field ProfileId"},
    {"ProjectMeshProfile", "08 00", "proto: wrong wireType = 0 for field MeshprofileID"},
    {"ProjectMeshProfile", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"MeshProfileSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"MeshInstallationParams", "00", "proto: MeshInstallationParams: illegal tag 0 (wire type 0)"},
    {"MeshInstallationParams", "08 00", "proto: wrong wireType = 0 for field MeshType"},
    {"MeshInstallationParams", "12 00", "proto: wrong wireType = 2 for field CertType"},
    {"MeshInstallationParams", "18 00", "proto: wrong wireType = 0 for field DefaultRevision"},
    {"MeshInstallationParams", "20 00", "proto: wrong wireType = 0 for field AdditionalRevisions"},
    {"MeshInstallationParams", "2A 00", "proto: wrong wireType = 2 for field EnableNamespacesByDefault"},
    {"MeshInstallationParams", "32 00", "proto: wrong wireType = 2 for field EnableIngress"},
    {"MeshInstallationParams", "38 00", "proto: wrong wireType = 0 for field ResourceQuota"},
    {"MeshInstallationParams", "3A 03 0D 00 00", "unexpected EOF"},
    {"MeshInstallationParams", "3A 02 08 00", "proto: wrong wireType = 0 for field CpuRequests"},
    // Supported versions and profile-policy links.
    {"SupportedMeshVersion", "0C", "proto: SupportedMeshVersion: wiretype end group for non-group"},
    {"SupportedMeshVersion", "08 00", "proto: wrong wireType = 0 for field MeshType"},
    {"SupportedMeshVersion", "10 00", "proto: wrong wireType = 0 for field DefaultRevision"},
    {"SupportedMeshVersions", "08 00", "proto: wrong wireType = 0 for field SupportedMeshVersions"},
    {"MeshProfilePolicy", "00", "proto: MeshProfilePolicy: illegal tag 0 (wire type 0)"},
    {"MeshProfilePolicy", "10 00", "proto: wrong wireType = 0 for field ProfileVersionId"},
    {"MeshProfilePolicy", "20 00", "proto: wrong wireType = 0 for field PolicyName"},
    // References.
    {"MeshRef", "0C", "proto: MeshRef: wiretype end group for non-group"},
    {"MeshRef", "08 00", "proto: wrong wireType = 0 for field Profile"},
    {"MeshRef", "10 00", "proto: wrong wireType = 0 for field Policies"},
    {"NamespaceMeshPolicyAssociation", "00", "proto: NamespaceMeshPolicyAssociation: illegal tag 0 (wire type 0)"},
    {"NamespaceMeshPolicyAssociation", "20 00", "proto: wrong wireType = 0 for field PolicyName"},
    {"NamespaceMeshPolicyParams", "0C", "proto: NamespaceMeshPolicyParams: wiretype end group for non-group"},
    // Rule versions.
    {"MeshRuleSpec", "0C", "proto: MeshRuleSpec: wiretype end group for non-group"},
    {"MeshRuleSpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"MeshRuleVersionSpec", "0A 00", "proto: wrong wireType = 2 for field ArtifactType"},
    {"MeshRuleVersionSpec", "10 00", "proto: wrong wireType = 0 for field ArtifactFiles"},
    {"MeshRuleVersionSpec", "18 00", "proto: wrong wireType = 0 for field Extra"},
    {"MeshRuleVersionSpec", "20 00", "proto: wrong wireType = 0 for field RepositoryRef"},
    {"MeshRuleVersionSpec", "28 00", "proto: wrong wireType = 0 for field RuleName"},
    {"MeshRuleVersionSpec", "30 00", "proto: wrong wireType = 0 for field WorkloadName"},
    {"MeshRuleVersionSpec", "1A 02 12 00", "proto: wrong wireType = 2 for field MaxHistory"},
    {"MeshRuleVersionStatus", "00", "proto: MeshRuleVersionStatus: illegal tag 0 (wire type 0)"},
    {"MeshRuleVersionStatus", "08 00", "proto: wrong wireType = 0 for field MeshRuleId"},
    {"MeshRuleVersionStatus", "10 00", "proto: wrong wireType = 0 for field Violations"},
    {"MeshRuleVersionStatus", "18 00", "proto: wrong wireType = 0 for field AuditTimestamp"},
    {"MeshRuleVersionStatus", "22 00", "proto: wrong wireType = 2 for field TotalViolations"},
    {"MeshRuleVersionStatus", "2A 00", "proto: wrong wireType = 2 for field Published"},
    // Cluster rules.
    {"ClusterMeshRule", "0C", "proto: ClusterMeshRule: wiretype end group for non-group"},
    {"ClusterMeshRule", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"ClusterMeshRule", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"ClusterMeshRule", "18 00", "proto: wrong wireType = 0 for field MeshRuleSpec"},
    {"ClusterMeshRule", "20 00", "proto: wrong wireType = 0 for field ClusterMeshRuleStatus"},
    {"ClusterMeshRuleStatus", "08 00", "proto: wrong wireType = 0 for field Versions"},
    {"ClusterMeshRuleStatus", "10 00", "proto: wrong wireType = 0 for field Projects"},
    {"ClusterMeshRuleVersion", "18 00", "proto: wrong wireType = 0 for field MeshRuleVersionSpec"},
    {"ClusterMeshRuleVersion", "20 00", "proto: wrong wireType = 0 for field MeshRuleVersionStatus"},
    {"ClusterMeshRuleList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"ProjectClusterMeshRule", "08 00", "proto: wrong wireType = 0 for field MeshRuleID"},
    {"ClusterMeshRuleSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"ClusterMeshRuleRef", "00", "proto: ClusterMeshRuleRef: illegal tag 0 (wire type 0)"},
    {"ClusterMeshRuleRef", "08 00", "proto: wrong wireType = 0 for field Profile"},
    {"ClusterMeshRuleRef", "10 00", "proto: wrong wireType = 0 for field Version"},
    // Namespace rules.
    {"NamespaceMeshRuleRef", "00", "proto: NamespaceMeshRuleRef: illegal tag 0 (wire type 0)"},
    {"NamespaceMeshRuleSummaryView", "20 00", "proto: wrong wireType = 0 for field NamespaceMeshRuleStatus"},
    // Cluster and namespace policies.
    {"ClusterMeshPolicySpec", "09", "proto: wrong wireType = 1 for field ShareMode"},
    {"ClusterMeshPolicySpec", "0C", "proto: ClusterMeshPolicySpec: wiretype end group for non-group"},
    {"ClusterMeshPolicySpec", "00", "proto: ClusterMeshPolicySpec: illegal tag 0 (wire type 0)"},
    {"ClusterMeshPolicy", "18 00", "proto: wrong wireType = 0 for field ClusterMeshPolicySpec"},
    {"ClusterMeshPolicy", "20 00", "proto: wrong wireType = 0 for field ClusterMeshPolicyStatus"},
    {"ClusterMeshPolicyVersion", "18 00", "proto: wrong wireType = 0 for field ClusterMeshPolicyVersionSpec"},
    {"ClusterMeshPolicyVersion", "20 00", "proto: wrong wireType = 0 for field ClusterMeshPolicyVersionStatus"},
    {"ClusterMeshPolicyRuleAssociation", "08 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"ClusterMeshPolicyRuleAssociation", "18 00", "proto: wrong wireType = 0 for field RuleId"},
    {"ClusterMeshPolicyRuleAssociation", "28 00", "proto: wrong wireType = 0 for field RuleName"},
    {"NamespaceMeshPolicySpec", "09", "proto: wrong wireType = 1 for field ShareMode"},
    {"NamespaceMeshPolicySpec", "0C", "proto: NamespaceMeshPolicySpec: wiretype end group for non-group"},
    {"NamespaceMeshPolicySpec", "00", "proto: NamespaceMeshPolicySpec: illegal tag 0 (wire type 0)"},
    {"NamespaceMeshPolicy", "18 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicySpec"},
    {"NamespaceMeshPolicyStatus", "08 00", "proto: wrong wireType = 0 for field Versions"},
    {"NamespaceMeshPolicyVersion", "18 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicyVersionSpec"},
    {"NamespaceMeshPolicyVersionSpec", "08 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicyRuleAssociationList"},
    {"NamespaceMeshPolicyVersionSpec", "10 00", "proto: wrong wireType = 0 for field PolicyName"},
    {"NamespaceMeshPolicyVersionStatus", "08 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"ProjectNamespaceMeshPolicy", "08 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicyID"},
    {"NamespaceMeshPolicyRuleAssociation", "10 00", "proto: wrong wireType = 0 for field PolicyVersionId"},
    {"NamespaceMeshPolicySummaryView", "18 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicySpec"},
};

// The texts are part of what is fixed here, down to the letter case of field names, which differs
// between records: ProfileId in MeshProfileVersionStatus but MeshprofileID in ProjectMeshProfile.
// Renaming a field in a record's table to make them uniform would therefore change an expected
// text. These rows use known fields or malformed tags, because an unknown field is no error:
// MeshProfileVersionSpec skips field 2 in kCases both as 10 05 and as 12 01 61.
TEST(MeshBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace mesh_binary_test
}  // namespace tkctl::types::config

#undef META
#undef EMPTY_KIND
#undef EMPTY_VERSION
#undef TOVIK_META
