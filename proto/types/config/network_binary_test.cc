// The binary form of the network-policy records (profiles, rule versions, cluster and
// namespace rules and policies, and the references of blueprints and namespaces): the byte
// sequences they fix, how decoding merges, appends, skips and replaces, and the exact error
// texts. Tables of cases over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace network_binary_test {

// Empty object metadata (either form) as field 2 of a kind, version or summary: its zero
// creation time and empty request metadata.
#define META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// Macros ignore the namespace around them, so in a unity build this name would clash with an
// equally named macro of another test file; the #undef lines at the end of the file prevent that.
// The empty field 3 at its end is the spec, written even when it was not in the input. Rows that
// set the spec therefore cannot use this macro and spell out "0A 00 " META followed by their own
// field 3.
#define EMPTY_KIND "0A 00 " META "1A 00 "
// Has no field 3, because a version's spec is written only once it was decoded, while the spec of
// a kind is always there. The text is 19 bytes long, hence the "0A 13" in front of it wherever a
// status holds an empty version; with an empty status added, "22 00", it grows to 21 bytes and the
// prefix becomes "0A 15".
#define EMPTY_VERSION "0A 00 " META
// Empty object metadata as a value of its own (the rule references).
#define TOVIK_META "0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "

using by_name::BinaryCase;
using by_name::ErrorCase;

// Each row gives a record, its input and the bytes expected back; the third string is null where
// the input already has the encoder's form. Nested records merge when repeated: profiles "0A 01
// 70" and "12 02 76 31" become one of 3 + 4 + 2 = 9 bytes, the last two being the always written
// "42 00". Lists append, strings keep the last value, and the audit timestamp is replaced: seconds
// 5 followed by nanoseconds 7 leaves only the latter. Numbers are cut to 32 bits and
// sign-extended, so "08 FF FF FF FF 0F" returns as ten bytes, and 2^32 becomes zero and
// disappears.
const BinaryCase kCases[] = {
    // The shared conventions, on a reference and a spec.
    {"NetworkPolicyRef", "", "0A 02 42 00"},
    {"NetworkPolicyRef", "18 01", "0A 02 42 00 18 01"},
    {"NetworkPolicyRef", "12 00 18 01", "0A 02 42 00 12 02 42 00 18 01"},
    {"NetworkPolicyRef", "3A 01 78 18 01", "0A 02 42 00 18 01"},
    {"NetworkPolicyRef", "3B 08 01 3C 18 01", "0A 02 42 00 18 01"},
    {"NetworkPolicyRef", "18 01 18 00", "0A 02 42 00"},
    {"NetworkPolicyRef", "18 80 01", "0A 02 42 00 18 01"},
    {"NetworkPolicyRef", "0A 02 42 00 0A 02 42 00", "0A 02 42 00"},
    {"NetworkPolicyRef", "0A 03 0A 01 70 0A 04 12 02 76 31", "0A 09 0A 01 70 12 02 76 31 42 00"},
    {"NetworkPolicyRef", "12 02 42 00 12 02 42 00", "0A 02 42 00 12 02 42 00 12 02 42 00"},
    {"NetworkPolicyProfileSpec", "", nullptr},
    {"NetworkPolicyProfileSpec", "08 FF FF FF FF 0F", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"NetworkPolicyProfileSpec", "08 80 80 80 80 10", ""},
    // Profiles.
    {"NetworkPolicyProfile", "", EMPTY_KIND},
    {"NetworkPolicyProfile", "22 00", EMPTY_KIND "22 00"},
    {"NetworkPolicyProfile", "1A 02 08 01", "0A 00 " META "1A 02 08 01"},
    {"NetworkPolicyProfile", "28 01 3A 00", EMPTY_KIND},
    {"NetworkPolicyProfileSpec", "08 01", nullptr},
    {"NetworkPolicyProfileSpec", "08 02", nullptr},
    {"NetworkPolicyProfileVersion", "", EMPTY_VERSION},
    {"NetworkPolicyProfileStatus", "0A 00", "0A 13 " EMPTY_VERSION},
    {"NetworkPolicyProfileStatus", "12 00 0A 00 12 03 12 01 62", "0A 13 " EMPTY_VERSION "12 00 12 03 12 01 62"},
    {"NetworkPolicyProfileSummaryView", "", EMPTY_KIND "22 00"},
    {"NetworkPolicyProfileList", "", "0A 00 12 00"},
    {"NetworkPolicyProfileVersionList", "", "0A 00 12 00"},
    {"NetworkPolicyProfileSummaryViewList", "", "0A 00 12 00"},
    {"NetworkPolicyProfileVersionSpec", "0A 09 0A 07 64 65 66 61 75 6C 74 12 02 70 31", nullptr},
    {"NetworkPolicyProfileVersionSpec", "0A 00", nullptr},
    {"NetworkPolicyProfileVersionSpec", "", nullptr},
    {"NetworkPolicyProfileVersionStatus", "0A 03 61 62 63", nullptr},
    {"NetworkPolicyProfileStatus", "12 04 12 02 70 31", nullptr},
    {"NetworkPolicyProfileVersion", "1A 05 0A 03 0A 01 61 1A 03 12 01 70 1A 02 0A 00 1A 03 12 01 71",
     EMPTY_VERSION "1A 08 0A 03 0A 01 61 12 01 71"},
    {"CiliumInstallationParams", "12 01 61", ""},
    {"ProjectNetworkPolicyProfile", "12 00 0A 00", ""},
    // References of blueprints and namespaces.
    {"NetworkPolicyParams", "", nullptr},
    {"NamespaceAndNetworkPolicy", "", nullptr},
    {"NetworkPolicyRef", "0A 09 0A 01 70 12 02 76 31 42 00 12 08 0A 01 61 12 01 31 42 00 18 01", nullptr},
    {"NetworkPolicyParams", "08 01 12 08 0A 01 61 12 01 31 42 00", nullptr},
    {"NetworkPolicyParams", "12 08 0A 01 61 12 01 31 42 00", nullptr},
    {"NetworkPolicyParams", "12 00", "12 02 42 00"},
    {"NamespaceAndNetworkPolicy", "0A 01 6E 12 01 70 1A 01 76", nullptr},
    {"NamespaceAndNetworkPolicy", "1A 01 76", nullptr},
    {"NetworkPolicyParams", "18 01", ""},
    {"NetworkPolicyParams", "08 02", "08 01"},
    // Rule versions.
    {"NetworkPolicyRuleSpec", "", nullptr},
    {"NetworkPolicyRuleSpec", "08 02", nullptr},
    {"NetworkPolicyRuleVersionSpec", "", "1A 00"},
    {"NetworkPolicyRuleVersionSpec", "08 FF FF FF FF FF FF FF FF FF 01", "08 FF FF FF FF FF FF FF FF FF 01 1A 00"},
    {"NetworkPolicyRuleVersionSpec", "2A 01 72 22 01 67 1A 02 28 01 12 03 0A 01 66 08 03",
     "08 03 12 03 0A 01 66 1A 02 28 01 22 01 67 2A 01 72"},
    {"NetworkPolicyRuleVersionStatus", "", nullptr},
    {"NetworkPolicyRuleVersionStatus", "20 01", nullptr},
    {"NetworkPolicyRuleVersionStatus", "20 02", nullptr},
    {"NetworkPolicyRuleVersionStatus", "20 80 01", nullptr},
    {"NetworkPolicyRuleVersionStatus", "20 00", ""},
    {"NetworkPolicyRuleVersionStatus", "28 02", "28 01"},
    {"NetworkPolicyRuleVersionStatus", "28 00", ""},
    {"NetworkPolicyRuleVersionStatus", "1A 00", nullptr},
    {"NetworkPolicyRuleVersionStatus", "1A 02 08 01", nullptr},
    {"NetworkPolicyRuleVersionStatus", "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01", nullptr},
    {"NetworkPolicyRuleVersionStatus", "1A 02 08 05 1A 02 10 07", "1A 02 10 07"},
    {"NetworkPolicyRuleVersionStatus", "12 00", nullptr},
    // Cluster rules.
    {"ClusterNetworkPolicyRuleList", "", "0A 00 12 00"},
    {"ClusterNetworkPolicyRuleVersionList", "", "0A 00 12 00"},
    {"ClusterNetworkPolicyRuleSummaryViewList", "", "0A 00 12 00"},
    {"ClusterNetworkPolicyRule", "", EMPTY_KIND},
    {"ClusterNetworkPolicyRule", "1A 02 08 01", "0A 00 " META "1A 02 08 01"},
    {"ClusterNetworkPolicyRule", "22 00", EMPTY_KIND "22 00"},
    {"ClusterNetworkPolicyRuleVersion", "", EMPTY_VERSION},
    {"ClusterNetworkPolicyRuleVersion", "1A 00", EMPTY_VERSION "1A 02 1A 00"},
    {"ClusterNetworkPolicyRuleSummaryView", "", EMPTY_KIND "22 00"},
    {"ClusterNetworkPolicyRuleStatus", "12 00", nullptr},
    {"ClusterNetworkPolicyRuleStatus", "", nullptr},
    {"ProjectClusterNetworkPolicyRule", "", nullptr},
    {"ClusterNetworkPolicyRuleRef", "", "0A " TOVIK_META "12 " TOVIK_META},
    {"ClusterNetworkPolicyRuleRef", "18 01", "0A " TOVIK_META "12 " TOVIK_META "18 01"},
    {"ClusterNetworkPolicyRuleRef", "18 02", "0A " TOVIK_META "12 " TOVIK_META "18 01"},
    // Namespace rules.
    {"NamespaceNetworkPolicyRuleList", "", "0A 00 12 00"},
    {"NamespaceNetworkPolicyRuleVersionList", "", "0A 00 12 00"},
    {"NamespaceNetworkPolicyRuleSummaryViewList", "", "0A 00 12 00"},
    {"ProjectNamespaceNetworkPolicyRule", "", nullptr},
    {"ProjectNamespaceNetworkPolicyRule", "12 02 70 31", nullptr},
    {"NamespaceNetworkPolicyRule", "", EMPTY_KIND},
    {"NamespaceNetworkPolicyRule", "1A 02 08 01 22 00", "0A 00 " META "1A 02 08 01 22 00"},
    {"NamespaceNetworkPolicyRuleVersion", "22 00", EMPTY_VERSION "22 00"},
    {"NamespaceNetworkPolicyRuleSummaryView", "", EMPTY_KIND "22 00"},
    {"NamespaceNetworkPolicyRuleStatus", "0A 00", "0A 13 " EMPTY_VERSION},
    {"NamespaceNetworkPolicyRuleStatus", "12 00", nullptr},
    {"NamespaceNetworkPolicyRule", "22 02 12 00 22 04 0A 00 12 00", EMPTY_KIND "22 19 0A 13 " EMPTY_VERSION "12 00 12 00"},
    {"NamespaceNetworkPolicyRuleRef", "", "0A " TOVIK_META "12 " TOVIK_META},
    {"NamespaceNetworkPolicyRuleRef", "18 01", "0A " TOVIK_META "12 " TOVIK_META "18 01"},
    {"NamespaceNetworkPolicyRuleRef", "18 01 18 00", "0A " TOVIK_META "12 " TOVIK_META},
    // Cluster policies.
    {"ClusterNetworkPolicySpec", "", nullptr},
    {"ClusterNetworkPolicySpec", "08 02", nullptr},
    {"ClusterNetworkPolicySpec", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"ClusterNetworkPolicy", "", EMPTY_KIND},
    {"ClusterNetworkPolicy", "1A 02 08 02", "0A 00 " META "1A 02 08 02"},
    {"ClusterNetworkPolicy", "22 00", EMPTY_KIND "22 00"},
    {"ClusterNetworkPolicy", "28 00", EMPTY_KIND},
    {"ClusterNetworkPolicySummaryView", "", EMPTY_KIND "22 00"},
    {"ClusterNetworkPolicyVersion", "", EMPTY_VERSION},
    {"ClusterNetworkPolicyVersion", "22 00", EMPTY_VERSION "22 00"},
    {"ClusterNetworkPolicyList", "", "0A 00 12 00"},
    {"ClusterNetworkPolicyVersionList", "", "0A 00 12 00"},
    {"ClusterNetworkPolicySummaryViewList", "", "0A 00 12 00"},
    {"NetworkPolicyRuleAssociation", "2A 02 72 31 32 02 76 31", nullptr},
    {"NetworkPolicyRuleAssociation", "3A 00 2A 02 72 31", "2A 02 72 31"},
    {"ClusterNetworkPolicyVersionSpec", "0A 08 2A 02 72 31 32 02 76 31 12 01 70", nullptr},
    {"ClusterNetworkPolicyVersionSpec", "0A 00", nullptr},
    {"ClusterNetworkPolicyVersionStatus", "0A 03 61 62 63", nullptr},
    {"ClusterNetworkPolicyStatus", "12 04 12 02 70 31", nullptr},
    {"ClusterNetworkPolicyStatus", "12 00 0A 00 0A 02 22 00", "0A 13 " EMPTY_VERSION "0A 15 " EMPTY_VERSION "22 00 12 00"},
    {"ClusterNetworkPolicyVersion", "1A 03 12 01 61 1A 05 0A 00 12 01 62", EMPTY_VERSION "1A 05 0A 00 12 01 62"},
    {"ClusterNetworkPolicy", "22 02 0A 00 22 02 12 00", EMPTY_KIND "22 17 0A 13 " EMPTY_VERSION "12 00"},
    // Namespace policies.
    {"NamespaceNetworkPolicyList", "", "0A 00 12 00"},
    {"NamespaceNetworkPolicyVersionList", "", "0A 00 12 00"},
    {"NamespaceNetworkPolicySummaryViewList", "", "0A 00 12 00"},
    {"NamespaceNetworkPolicySpec", "08 02", nullptr},
    {"NamespaceNetworkPolicySpec", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"NamespaceNetworkPolicy", "", EMPTY_KIND},
    {"NamespaceNetworkPolicy", "22 00", EMPTY_KIND "22 00"},
    {"NamespaceNetworkPolicySummaryView", "", EMPTY_KIND "22 00"},
    {"NamespaceNetworkPolicyVersion", "22 00", EMPTY_VERSION "22 00"},
    {"NamespaceNetworkPolicyVersionSpec", "1A 03 6E 73 31", nullptr},
    {"NamespaceNetworkPolicyVersionSpec", "0A 00 12 01 70 1A 01 61 1A 03 6E 73 31", "0A 00 12 01 70 1A 03 6E 73 31"},
    {"NamespaceNetworkPolicyVersionSpec", "20 01 2A 00 1A 01 61", "1A 01 61"},
    {"NamespaceNetworkPolicyRuleAssociation", "2A 01 72 32 02 76 31", nullptr},
    {"ProjectNamespaceNetworkPolicy", "12 02 70 31", nullptr},
    {"NamespaceNetworkPolicyStatus", "12 04 12 02 70 31", nullptr},
    {"NamespaceNetworkPolicy", "22 02 0A 00 22 04 0A 00 12 00", EMPTY_KIND "22 2C 0A 13 " EMPTY_VERSION "0A 13 " EMPTY_VERSION "12 00"},
};

// The lengths in the expected strings are written by hand and count the bytes the macros expand
// to. For NamespaceNetworkPolicy, "22 2C" covers two versions of 21 bytes each, tag and length
// included, and a two-byte project, 44 in all. A new member that is always written in the metadata
// therefore changes these prefixes at every enclosing level, not just the macro. Flags and numbers
// need separate rows: Published turns 2 into 1, while TotalViolations keeps 128 as "80 01".
TEST(NetworkPolicyBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// Each row gives a record, a bad input and the full error text; what the record holds afterwards
// is not part of a row. A known field with the wrong wire type is reported by its field name, even
// if the type itself is invalid, whereas an unknown field fails only when it cannot be skipped:
// "3E" is field 7 with wire type 6. A length can be too long at either level: "0A 05 42 00" lacks
// bytes for the profile itself, while in "0A 02 0A 05" the profile is complete and the string
// inside it is not. Ten varint bytes that all ask for another give an overflow, not an early end.
const ErrorCase kErrors[] = {
    // The shared conventions.
    {"NetworkPolicyRef", "00", "proto: NetworkPolicyRef: illegal tag 0 (wire type 0)"},
    {"NetworkPolicyRef", "0C", "proto: NetworkPolicyRef: wiretype end group for non-group"},
    {"NetworkPolicyRef", "08 01", "proto: wrong wireType = 0 for field Profile"},
    {"NetworkPolicyRef", "0A", "unexpected EOF"},
    {"NetworkPolicyRef", "0A 05 42 00", "unexpected EOF"},
    {"NetworkPolicyRef", "0A FF FF FF FF FF FF FF FF FF 01", "proto: negative length found during unmarshaling"},
    {"NetworkPolicyRef", "18 80 80 80 80 80 80 80 80 80 80", "proto: integer overflow"},
    {"NetworkPolicyRef", "3E", "proto: illegal wireType 6"},
    {"NetworkPolicyRef", "0A 02 0A 05", "unexpected EOF"},
    {"NetworkPolicyRef", "0A 01 00", "proto: TovikNameVersionMeta: illegal tag 0 (wire type 0)"},
    // Profiles.
    {"NetworkPolicyProfileVersion", "0C", "proto: NetworkPolicyProfileVersion: wiretype end group for non-group"},
    {"CiliumInstallationParams", "02", "proto: CiliumInstallationParams: illegal tag 0 (wire type 2)"},
    {"CiliumInstallationParams", "08 00", "proto: wrong wireType = 0 for field PolicyEnforcementMode"},
    {"NetworkPolicyProfileVersionSpec", "08 00", "proto: wrong wireType = 0 for field InstallationParams"},
    {"NetworkPolicyProfileVersionSpec", "10 00", "proto: wrong wireType = 0 for field ProfileName"},
    {"NetworkPolicyProfileSpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"NetworkPolicyProfileVersionStatus", "08 00", "proto: wrong wireType = 0 for field ProfileId"},
    {"NetworkPolicyProfile", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"NetworkPolicyProfile", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"NetworkPolicyProfile", "18 00", "proto: wrong wireType = 0 for field NetworkPolicyProfileSpec"},
    {"NetworkPolicyProfile", "20 00", "proto: wrong wireType = 0 for field NetworkPolicyProfileStatus"},
    {"NetworkPolicyProfile", "12 01 00", "proto: TovikMeta: illegal tag 0 (wire type 0)"},
    {"NetworkPolicyProfileSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"NetworkPolicyProfileSummaryView", "20 00", "proto: wrong wireType = 0 for field NetworkPolicyProfileStatus"},
    {"NetworkPolicyProfileVersion", "18 00", "proto: wrong wireType = 0 for field NetworkPolicyProfileVersionSpec"},
    {"NetworkPolicyProfileVersion", "20 00", "proto: wrong wireType = 0 for field NetworkPolicyProfileVersionStatus"},
    {"NetworkPolicyProfileList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"NetworkPolicyProfileVersionList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"NetworkPolicyProfileSummaryViewList", "12 02 08", "unexpected EOF"},
    {"NetworkPolicyProfileStatus", "08 00", "proto: wrong wireType = 0 for field Versions"},
    {"NetworkPolicyProfileStatus", "10 00", "proto: wrong wireType = 0 for field Projects"},
    {"ProjectNetworkPolicyProfile", "08 00", "proto: wrong wireType = 0 for field NetworkPolicyProfileID"},
    {"ProjectNetworkPolicyProfile", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    // References.
    {"NetworkPolicyRef", "1A 00", "proto: wrong wireType = 2 for field Enforced"},
    {"NetworkPolicyRef", "10 00", "proto: wrong wireType = 0 for field Policies"},
    {"NetworkPolicyParams", "0A 00", "proto: wrong wireType = 2 for field NetworkPolicyEnabled"},
    {"NetworkPolicyParams", "10 00", "proto: wrong wireType = 0 for field Policies"},
    {"NetworkPolicyParams", "0C", "proto: NetworkPolicyParams: wiretype end group for non-group"},
    {"NamespaceAndNetworkPolicy", "00", "proto: NamespaceAndNetworkPolicy: illegal tag 0 (wire type 0)"},
    {"NamespaceAndNetworkPolicy", "08 00", "proto: wrong wireType = 0 for field NamespaceId"},
    {"NamespaceAndNetworkPolicy", "10 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"NamespaceAndNetworkPolicy", "18 00", "proto: wrong wireType = 0 for field PolicyVersionId"},
    // Rule versions.
    {"NetworkPolicyRuleSpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"NetworkPolicyRuleVersionSpec", "0A 00", "proto: wrong wireType = 2 for field ArtifactType"},
    {"NetworkPolicyRuleVersionSpec", "10 00", "proto: wrong wireType = 0 for field ArtifactFiles"},
    {"NetworkPolicyRuleVersionSpec", "18 00", "proto: wrong wireType = 0 for field Extra"},
    {"NetworkPolicyRuleVersionSpec", "20 00", "proto: wrong wireType = 0 for field RepositoryRef"},
    {"NetworkPolicyRuleVersionSpec", "28 00", "proto: wrong wireType = 0 for field RuleName"},
    {"NetworkPolicyRuleVersionSpec", "12 02 1A 00", "proto: wrong wireType = 2 for field FileType"},
    {"NetworkPolicyRuleVersionStatus", "08 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleId"},
    {"NetworkPolicyRuleVersionStatus", "10 00", "proto: wrong wireType = 0 for field Violations"},
    {"NetworkPolicyRuleVersionStatus", "18 00", "proto: wrong wireType = 0 for field AuditTimestamp"},
    {"NetworkPolicyRuleVersionStatus", "22 00", "proto: wrong wireType = 2 for field TotalViolations"},
    {"NetworkPolicyRuleVersionStatus", "2A 00", "proto: wrong wireType = 2 for field Published"},
    {"NetworkPolicyRuleVersionStatus", "0C", "proto: NetworkPolicyRuleVersionStatus: wiretype end group for non-group"},
    // Cluster and namespace rules.
    {"ClusterNetworkPolicyRuleVersion", "20 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleVersionStatus"},
    {"ClusterNetworkPolicyRuleVersion", "18 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleVersionSpec"},
    {"ClusterNetworkPolicyRule", "18 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleSpec"},
    {"ClusterNetworkPolicyRule", "20 00", "proto: wrong wireType = 0 for field ClusterNetworkPolicyRuleStatus"},
    {"ClusterNetworkPolicyRuleSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"ClusterNetworkPolicyRuleSummaryViewList", "00", "proto: ClusterNetworkPolicyRuleSummaryViewList: illegal tag 0 (wire type 0)"},
    {"ProjectClusterNetworkPolicyRule", "08 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleID"},
    {"ClusterNetworkPolicyRuleRef", "08 00", "proto: wrong wireType = 0 for field Profile"},
    {"ClusterNetworkPolicyRuleRef", "10 00", "proto: wrong wireType = 0 for field Version"},
    {"ClusterNetworkPolicyRuleRef", "1A 00", "proto: wrong wireType = 2 for field Enforced"},
    {"NamespaceNetworkPolicyRule", "20 00", "proto: wrong wireType = 0 for field NamespaceNetworkPolicyRuleStatus"},
    {"NamespaceNetworkPolicyRuleStatus", "08 00", "proto: wrong wireType = 0 for field Versions"},
    {"ProjectNamespaceNetworkPolicyRule", "08 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleID"},
    {"NamespaceNetworkPolicyRuleRef", "1A 00", "proto: wrong wireType = 2 for field Enforced"},
    {"NamespaceNetworkPolicyRuleRef", "00", "proto: NamespaceNetworkPolicyRuleRef: illegal tag 0 (wire type 0)"},
    {"NamespaceNetworkPolicyRuleSummaryView", "20 00", "proto: wrong wireType = 0 for field NamespaceNetworkPolicyRuleStatus"},
    // Cluster and namespace policies.
    {"ClusterNetworkPolicy", "0C", "proto: ClusterNetworkPolicy: wiretype end group for non-group"},
    {"ClusterNetworkPolicy", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"ClusterNetworkPolicySpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"ClusterNetworkPolicyVersionSpec", "08 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleAssociationList"},
    {"ClusterNetworkPolicyVersionSpec", "10 00", "proto: wrong wireType = 0 for field PolicyName"},
    {"ClusterNetworkPolicyVersionStatus", "08 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"ProjectClusterNetworkPolicy", "08 00", "proto: wrong wireType = 0 for field ClusterNetworkPolicyID"},
    {"NetworkPolicyRuleAssociation", "02", "proto: NetworkPolicyRuleAssociation: illegal tag 0 (wire type 2)"},
    {"NetworkPolicyRuleAssociation", "30 00", "proto: wrong wireType = 0 for field RuleVersion"},
    {"ClusterNetworkPolicyVersion", "18 00", "proto: wrong wireType = 0 for field ClusterNetworkPolicyVersionSpec"},
    {"ClusterNetworkPolicyVersion", "20 00", "proto: wrong wireType = 0 for field ClusterNetworkPolicyVersionStatus"},
    {"NamespaceNetworkPolicy", "0C", "proto: NamespaceNetworkPolicy: wiretype end group for non-group"},
    {"NamespaceNetworkPolicy", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"NamespaceNetworkPolicyVersionSpec", "02", "proto: NamespaceNetworkPolicyVersionSpec: illegal tag 0 (wire type 2)"},
    {"NamespaceNetworkPolicyVersionSpec", "18 00", "proto: wrong wireType = 0 for field Namespace"},
    {"NamespaceNetworkPolicyVersionSpec", "08 00", "proto: wrong wireType = 0 for field NetworkPolicyRuleAssociationList"},
    {"NamespaceNetworkPolicyVersionStatus", "08 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"ProjectNamespaceNetworkPolicy", "08 00", "proto: wrong wireType = 0 for field NamespaceNetworkPolicyID"},
    {"NamespaceNetworkPolicyRuleAssociation", "28 00", "proto: wrong wireType = 0 for field RuleName"},
    {"NamespaceNetworkPolicySummaryView", "18 00", "proto: wrong wireType = 0 for field NamespaceNetworkPolicySpec"},
    {"NamespaceNetworkPolicyVersion", "20 00", "proto: wrong wireType = 0 for field NamespaceNetworkPolicyVersionStatus"},
};

// The names in the texts are not derived from the record's own name. Field 2 is "TovikMeta" in a
// profile but "TovikMetaV2" in its summary view, and a cluster rule version reports its fields as
// "NetworkPolicyRuleVersionSpec" and "NetworkPolicyRuleVersionStatus", without the word Cluster. A
// renamed field in a record's table therefore breaks these rows even though its bytes stay the
// same.
TEST(NetworkPolicyBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace network_binary_test
}  // namespace tkctl::types::config

#undef META
#undef EMPTY_KIND
#undef EMPTY_VERSION
#undef TOVIK_META
