// The binary form of the cost profile records and their provider parameters: the byte
// sequences they fix, optional members written when present (also empty), merging of repeated
// record fields, flags read from any non-zero varint, unknown fields skipped, and the exact
// error texts. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace cost_binary_test {

using by_name::BinaryCase;
using by_name::ErrorCase;

// An empty object header (its zero creation time and empty request metadata), as field 2 of a
// kind and, with another key, as a member of a reference.
#define COST_META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// The body is 15 bytes long: 2 for the key and length 1A 0B, 11 for their content and 2 for 42 00.
// That is the 0F written before it, both in COST_META and in the two headers of CostProfileRef. If
// the body changes its size, these lengths must change too, and so must the outer ones in the
// table that enclose it. For example, a reference holds two headers of 17 bytes each, which makes
// 34, the 22 after B2 01 in BlueprintSpec; with 18 01 added it is 36, the 24 in
// BlueprintSnapshotSpec.
#define COST_META_BODY "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// An empty kind takes 21 bytes: 2 for the type header, 17 for COST_META and 2 for the empty spec.
// Hence 1A 15 before each item of a CostProfileList, and 1A 17 in the summary view list, whose
// items add 22 00. A CostProfileVersion has no spec unless one was read, so its list item is 19
// bytes, 1A 13. The macros end in a space so that the literals after them join into one list of
// separate bytes. They are undefined at the end of the file because a unity build would carry them
// into the next test.
#define COST_EMPTY_PROFILE "0A 00 " COST_META "1A 00 "

// Each row gives a record name, the bytes read and the bytes written back. A nullptr marks input
// that comes back unchanged, while "" expects no bytes at all, as for a false flag sent as 58 00.
// Share mode is a signed 32-bit number: FF FF FF FF 0F is -1 and is written with its sign in ten
// bytes, while 82 80 80 80 10 is 2 to the power of 32 plus 2, of which 02 remains. A plain member
// sent twice keeps the last value, so 12 01 61 followed by 12 03 61 77 73 leaves only the second.
const BinaryCase kCases[] = {
    // Specs: the share mode widened with its sign, higher bits of a varint dropped.
    {"CostProfileSpec", "", nullptr},
    {"CostProfileSpec", "08 01 12 03 61 77 73", nullptr},
    {"CostProfileSpec", "08 FF FF FF FF 0F", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"CostProfileSpec", "08 82 80 80 80 10", "08 02"},
    {"CostProfileSpec", "12 01 61 12 03 61 77 73", "12 03 61 77 73"},
    // Project links: held in the status list, an empty one written as 12 00.
    {"ProjectCostProfile", "", nullptr},
    {"ProjectCostProfile", "0A 03 61 62 63 12 03 78 79 7A", nullptr},
    {"CostProfileStatus", "", nullptr},
    {"CostProfileStatus", "12 0A 0A 03 61 62 63 12 03 78 79 7A", nullptr},
    {"CostProfileStatus", "12 00 12 00", nullptr},
    {"CostProfileStatus", "12 00 12 00 12 00", nullptr},
    {"CostProfileStatus", "0A 00", "0A 13 0A 00 " COST_META},
    // Versions: optional spec and status written when present, also empty.
    {"CostProfileVersionSpec", "", nullptr},
    {"CostProfileVersionSpec", "0A 00 12 02 76 31", nullptr},
    {"CostProfileVersionSpec", "0A 02 0A 00 0A 02 12 00", "0A 04 0A 00 12 00"},
    {"CostProfileVersionStatus", "", nullptr},
    {"CostProfileVersionStatus", "0A 03 61 62 63", nullptr},
    {"CostProfileVersion", "", "0A 00 " COST_META},
    {"CostProfileVersion", "22 00", "0A 00 " COST_META "22 00"},
    {"CostProfileVersion", "1A 00 22 00", "0A 00 " COST_META "1A 00 22 00"},
    {"CostProfileVersion", "1A 02 12 00 1A 04 12 02 76 31", "0A 00 " COST_META "1A 04 12 02 76 31"},
    // Kinds: the spec always, the status when present; two status fields give one status.
    {"CostProfile", "", COST_EMPTY_PROFILE},
    {"CostProfile", "22 00", COST_EMPTY_PROFILE "22 00"},
    {"CostProfile", "22 00 22 00", COST_EMPTY_PROFILE "22 00"},
    {"CostProfile", "22 02 12 00 22 02 12 00", COST_EMPTY_PROFILE "22 04 12 00 12 00"},
    {"CostProfileSummaryView", "", COST_EMPTY_PROFILE "22 00"},
    {"CostProfileList", "", "0A 00 12 00"},
    {"CostProfileList", "1A 00 1A 00", "0A 00 12 00 1A 15 " COST_EMPTY_PROFILE "1A 15 " COST_EMPTY_PROFILE},
    {"CostProfileVersionList", "1A 00", "0A 00 12 00 1A 13 0A 00 " COST_META},
    {"CostProfileSummaryViewList", "1A 00", "0A 00 12 00 1A 17 " COST_EMPTY_PROFILE "22 00"},
    // The blueprint's reference: both headers always, `enforced` only when true.
    {"CostProfileRef", "", "0A 0F " COST_META_BODY "12 0F " COST_META_BODY},
    {"CostProfileRef", "18 00", "0A 0F " COST_META_BODY "12 0F " COST_META_BODY},
    {"CostProfileRef", "18 02", "0A 0F " COST_META_BODY "12 0F " COST_META_BODY "18 01"},
    // Blueprints and their versions hold the reference in the same bytes, when present.
    {"BlueprintSpec", "B2 01 00",
     "5A 00 82 01 00 8A 01 00 A2 01 00 B2 01 22 0A 0F " COST_META_BODY "12 0F " COST_META_BODY},
    {"BlueprintSnapshotSpec", "7A 02 18 01", "2A 00 5A 00 62 00 7A 24 0A 0F " COST_META_BODY "12 0F " COST_META_BODY "18 01"},
    // The parameter envelope and the Azure branch.
    {"CostProfileParams", "", nullptr},
    {"CostProfileParams", "0A 00", nullptr},
    {"CostProfileParams", "12 00 1A 00 22 00", nullptr},
    {"GpuCostProfile", "0A 03 67 70 75 12 04 74 72 75 65", nullptr},
    {"CostProfileParams", "0A 0D 0A 0B 0A 03 67 70 75 12 04 74 72 75 65", nullptr},
    {"CostProfileParams", "0A 02 0A 00 0A 02 12 00", "0A 04 0A 00 12 00"},
    {"CostProfileParams", "0A 05 0A 03 0A 01 61 0A 05 0A 03 12 01 62", "0A 08 0A 06 0A 01 61 12 01 62"},
    {"AzureCustomPricing", "58 01", nullptr},
    {"AzureCustomPricing", "58 00", ""},
    {"AzureCustomPricing", "58 02", "58 01"},
    {"AzureCustomPricing", "2A 00", nullptr},
    {"AzureCustomPricing", "52 01 63 4A 01 67 42 01 6F 3A 01 62 32 01 6E 22 01 73 1A 01 63 12 01 74 0A 01 61",
     "0A 01 61 12 01 74 1A 01 63 22 01 73 32 01 6E 3A 01 62 42 01 6F 4A 01 67 52 01 63"},
    {"SpotInstance", "0A 01 6B 12 01 76", nullptr},
    // Fields without a member are skipped and dropped.
    {"CostProfileParams", "28 05", ""},
    {"AzureCustomPricing", "60 01", ""},
    {"GpuCostProfile", "1A 01 78", ""},
    {"GcpCredsCostProfile", "70 05", ""},
    // AWS, GCP and other.
    {"AwsCostProfile", "1A 02 28 01", nullptr},
    {"AwsCostProfile", "1A 03 22 01 72 1A 02 28 01", "1A 05 22 01 72 28 01"},
    {"AwsCostProfile", "0A 00 12 00", nullptr},
    {"AwsSpotIntegration", "0A 01 61 12 01 62 1A 01 63 22 01 64 2A 01 65 32 01 66", nullptr},
    {"AwsCurIntegration", "0A 01 61 12 01 62 1A 01 63 22 01 64 2A 01 65 32 01 66", nullptr},
    {"AwsCredsCostProfile", "0A 01 6E 12 01 73 1A 01 63 22 01 72 28 07", "0A 01 6E 12 01 73 1A 01 63 22 01 72 28 01"},
    {"GcpCostProfile", "", nullptr},
    {"GcpCostProfile", "0A 00", nullptr},
    {"GcpCredsCostProfile", "68 01", nullptr},
    {"GcpCredsCostProfile", "68 02", "68 01"},
    {"GcpCredsCostProfile", "68 00", ""},
    {"GcpCredsCostProfile", "62 01 63 5A 01 75 52 01 78 4A 01 70 42 01 74", "42 01 74 4A 01 70 52 01 78 5A 01 75 62 01 63"},
    {"OtherCostProfile", "0A 03 30 2E 35", nullptr},
    {"OtherCostProfile", "0A 01 31 12 01 32 1A 01 33", nullptr},
};

// The rows separate merging from appending. Two status fields, each 22 02 12 00, become one status
// with both links, 22 04 12 00 12 00, while two 1A 00 in a list stay two items. Merging also goes
// down through levels: the two Azure parts in CostProfileParams, one with the label and one with
// its value, end as a single GpuCostProfile of 6 bytes, inside 8. Output follows ascending field
// numbers whatever the input order, which the AzureCustomPricing and GcpCredsCostProfile rows show
// by sending their fields backwards.
TEST(CostBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// A key byte is the field number times 8 plus the wire type. So 0A on CostProfileSpec is field 1
// with type 2, where the share mode needs type 0, and 10 is field 2 with type 0, where a string
// needs type 2. The text names the member and not the record, and a nested error comes out without
// any mention of the outer record: 0A 02 08 00 on CostProfileParams reports only GpuEstimates.
// Truncated input gives "unexpected EOF", as when 0A 05 promises five bytes and two follow.
const ErrorCase kErrors[] = {
    {"CostProfileSpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"CostProfileSpec", "10 00", "proto: wrong wireType = 0 for field ProviderType"},
    {"CostProfileStatus", "08 00", "proto: wrong wireType = 0 for field Versions"},
    {"CostProfileStatus", "10 00", "proto: wrong wireType = 0 for field Projects"},
    {"CostProfileStatus", "12 02 08 00", "proto: wrong wireType = 0 for field CostprofileID"},
    {"CostProfile", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"CostProfile", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"CostProfile", "18 00", "proto: wrong wireType = 0 for field CostProfileSpec"},
    {"CostProfile", "20 00", "proto: wrong wireType = 0 for field CostProfileStatus"},
    {"CostProfile", "04", "proto: CostProfile: wiretype end group for non-group"},
    {"CostProfileVersion", "18 00", "proto: wrong wireType = 0 for field CostProfileVersionSpec"},
    {"CostProfileVersion", "20 00", "proto: wrong wireType = 0 for field CostProfileVersionStatus"},
    {"CostProfileVersionSpec", "08 00", "proto: wrong wireType = 0 for field InstallationParams"},
    {"CostProfileVersionSpec", "10 00", "proto: wrong wireType = 0 for field ProfileName"},
    {"CostProfileVersionSpec", "0C", "proto: CostProfileVersionSpec: wiretype end group for non-group"},
    {"CostProfileVersionStatus", "08 00", "proto: wrong wireType = 0 for field ProfileId"},
    {"CostProfileSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"CostProfileSummaryView", "20 00", "proto: wrong wireType = 0 for field CostProfileStatus"},
    {"CostProfileList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"CostProfileList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"CostProfileVersionList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"CostProfileSummaryViewList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"CostProfileRef", "1A 00", "proto: wrong wireType = 2 for field Enforced"},
    {"CostProfileRef", "08 00", "proto: wrong wireType = 0 for field Profile"},
    {"ProjectCostProfile", "02", "proto: ProjectCostProfile: illegal tag 0 (wire type 2)"},
    {"ProjectCostProfile", "0A 05 61 62", "unexpected EOF"},
    {"ProjectCostProfile", "08 00", "proto: wrong wireType = 0 for field CostprofileID"},
    {"ProjectCostProfile", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    // Envelope and Azure: one wire type per member, errors of members unchanged.
    {"CostProfileParams", "08 00", "proto: wrong wireType = 0 for field Azure"},
    {"CostProfileParams", "10 00", "proto: wrong wireType = 0 for field Aws"},
    {"CostProfileParams", "18 00", "proto: wrong wireType = 0 for field Gcp"},
    {"CostProfileParams", "20 00", "proto: wrong wireType = 0 for field Other"},
    {"CostProfileParams", "0A 02 08 00", "proto: wrong wireType = 0 for field GpuEstimates"},
    {"AzureCostProfile", "10 00", "proto: wrong wireType = 0 for field CustomPricing"},
    {"GpuCostProfile", "08 00", "proto: wrong wireType = 0 for field GpuLabel"},
    {"GpuCostProfile", "10 00", "proto: wrong wireType = 0 for field GpuLabelValue"},
    {"AzureCustomPricing", "5A 00", "proto: wrong wireType = 2 for field ClusterCred"},
    {"AzureCustomPricing", "08 00", "proto: wrong wireType = 0 for field AzureSubscriptionID"},
    {"AzureCustomPricing", "20 00", "proto: wrong wireType = 0 for field AzureClientSecret"},
    {"AzureCustomPricing", "28 00", "proto: wrong wireType = 0 for field SpotInstance"},
    {"AzureCustomPricing", "40 00", "proto: wrong wireType = 0 for field OfferID"},
    {"AzureCustomPricing", "50 00", "proto: wrong wireType = 0 for field AzureClusterName"},
    {"SpotInstance", "02", "proto: SpotInstance: illegal tag 0 (wire type 2)"},
    {"SpotInstance", "10 00", "proto: wrong wireType = 0 for field SpotLabelValue"},
    // AWS, GCP and other.
    {"AwsCostProfile", "1A 02 2A 00", "proto: wrong wireType = 2 for field ClusterCred"},
    {"AwsCostProfile", "08 00", "proto: wrong wireType = 0 for field SpotIntegration"},
    {"AwsCostProfile", "10 00", "proto: wrong wireType = 0 for field CurIntegration"},
    {"AwsCostProfile", "18 00", "proto: wrong wireType = 0 for field AwsCredentials"},
    {"AwsSpotIntegration", "28 00", "proto: wrong wireType = 0 for field AwsSpotDataPrefix"},
    {"AwsCurIntegration", "28 00", "proto: wrong wireType = 0 for field MasterPayerArn"},
    {"AwsCredsCostProfile", "10 00", "proto: wrong wireType = 0 for field AwsServiceKeySecret"},
    {"AwsCredsCostProfile", "22 01", "unexpected EOF"},
    {"GcpCostProfile", "08 00", "proto: wrong wireType = 0 for field GcpCredentials"},
    {"GcpCredsCostProfile", "6A 00", "proto: wrong wireType = 2 for field ClusterCred"},
    {"GcpCredsCostProfile", "08 01", "proto: wrong wireType = 0 for field Type"},
    {"GcpCredsCostProfile", "10 00", "proto: wrong wireType = 0 for field ProjectId"},
    {"GcpCredsCostProfile", "18 00", "proto: wrong wireType = 0 for field PrivateKeyId"},
    {"GcpCredsCostProfile", "20 00", "proto: wrong wireType = 0 for field PrivateKey"},
    {"GcpCredsCostProfile", "28 00", "proto: wrong wireType = 0 for field ClientEmail"},
    {"GcpCredsCostProfile", "30 00", "proto: wrong wireType = 0 for field ClientId"},
    {"GcpCredsCostProfile", "38 00", "proto: wrong wireType = 0 for field AuthUri"},
    {"GcpCredsCostProfile", "40 00", "proto: wrong wireType = 0 for field TokenUri"},
    {"GcpCredsCostProfile", "48 00", "proto: wrong wireType = 0 for field AuthProviderX509CertUrl"},
    {"GcpCredsCostProfile", "50 00", "proto: wrong wireType = 0 for field ClientX509CertUrl"},
    {"GcpCredsCostProfile", "58 00", "proto: wrong wireType = 0 for field UniverseDomain"},
    {"GcpCredsCostProfile", "60 00", "proto: wrong wireType = 0 for field CloudCredentialsName"},
    {"OtherCostProfile", "18 00", "proto: wrong wireType = 0 for field Gpu"},
    {"OtherCostProfile", "00", "proto: OtherCostProfile: illegal tag 0 (wire type 0)"},
};

// Two checks on the key come before any look at the members, and their texts name the record. Byte
// 04 is field 0 with type 4, and it is reported as an end group, so that check has to run before
// the one for an illegal tag; 02 and 00 are field 0 with other types and reach the second. A wrong
// wire type is an error only for a field the record knows: 08 00 on CostProfileParams fails, while
// 28 05, its unknown field 5, is skipped in kCases. A member added under such a number therefore
// changes what those rows must expect.
TEST(CostBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace cost_binary_test
}  // namespace tkctl::types::config

#undef COST_META
#undef COST_META_BODY
#undef COST_EMPTY_PROFILE
