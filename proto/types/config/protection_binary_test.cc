// The binary form of the data protection records (installation, policies, locations, Velero
// conditions), the project share references and the workload templates: the byte sequences
// they fix, how decoding merges, appends and replaces, and the exact error texts. One table of
// cases over the records by name.
#include <gtest/gtest.h>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace protection_binary_test {

// The never-set time as a Timestamp record: seconds -62135596800.
#define T0 "08 80 92 B8 C3 98 FE FF FF FF 01 "
// An empty object header as field 2 of a kind: its never-set creation time and empty request part.
#define META "12 0F 1A 0B " T0 "42 00 "
#define EMPTY_DP "0A 00 " META "1A 04 0A 00 62 00 22 00 "
#define EMPTY_POLICY "0A 00 " META "22 00 2A 00 "
#define EMPTY_TEMPLATE "0A 00 " META "1A 02 1A 00 "

using by_name::BinaryCase;
using by_name::ErrorCase;

const BinaryCase kCases[] = {
    // Installation: the image and Restic settings always written, the rest when set.
    {"DataProtection", "", EMPTY_DP},
    {"DataProtectionSpec", "", "0A 00 62 00"},
    {"DataProtectionList", "", "0A 00 12 00"},
    {"DataProtectionList", "1A 00", "0A 00 12 00 1A 1B " EMPTY_DP},
    {"Image", "", nullptr},
    {"VolumeMount", "", nullptr},
    {"InitContainer", "", nullptr},
    {"Restic", "", nullptr},
    {"DataProtectionStatus", "", nullptr},
    {"DataProtectionVersionInfo", "", nullptr},
    {"SupportedDataProtectionVersions", "", nullptr},
    {"SupportedDataProtectionVersion", "", "12 0B " T0},
    {"SupportedDataProtectionVersions", "0A 00", "0A 0D 12 0B " T0},
    {"SupportedDataProtectionVersion", "1A 0B " T0, "12 0B " T0 "1A 0B " T0},
    {"SupportedDataProtectionVersion", "12 02 08 05 12 02 10 07", "12 02 10 07"},  // replaced whole
    {"SupportedDataProtectionVersion", "1A 00", "12 0B " T0 "1A 00"},
    {"DataProtectionSpec", "22 00", "0A 00 22 00 62 00"},
    {"DataProtectionSpec", "12 00", "0A 00 12 04 0A 00 12 00 62 00"},
    {"DataProtectionSpec", "0A 00 12 04 0A 00 12 00 62 00", nullptr},
    {"DataProtectionSpec", "40 01", "0A 00 40 01 62 00"},
    {"DataProtectionSpec", "40 02", "0A 00 40 02 62 00"},
    {"DataProtectionSpec", "40 80 01", "0A 00 40 80 01 62 00"},
    {"DataProtectionSpec", "40 00", "0A 00 62 00"},
    {"DataProtectionSpec", "80 01 01", "0A 00 62 00"},  // field 16: skipped
    {"DataProtectionSpec", "62 02 10 01 0A 03 0A 01 72 62 02 0A 00", "0A 03 0A 01 72 62 02 10 01"},
    {"DataProtectionSpec", "3A 06 0A 01 6B 12 01 76 1A 06 0A 01 6C 12 01 77",
     "0A 00 1A 06 0A 01 6C 12 01 77 3A 06 0A 01 6B 12 01 76 62 00"},
    {"DataProtectionSpec", "6A 01 61 6A 00 72 01 6B 7A 01 76", "0A 00 62 00 6A 01 61 6A 00 72 01 6B 7A 01 76"},
    {"InitContainer", "22 00 22 04 0A 02 76 31", nullptr},
    {"DataProtectionStatus", "0A 03 0A 01 61", "0A 05 0A 01 61 12 00"},
    {"DataProtectionStatus", "0A 03 12 01 76", "0A 05 0A 00 12 01 76"},
    {"DataProtectionStatus", "0A 00", "0A 04 0A 00 12 00"},
    {"DataProtectionStatus", "0A 06 0A 01 61 12 01 31 0A 06 0A 01 61 12 01 32", "0A 06 0A 01 61 12 01 32"},
    {"DataProtectionVersionInfo", "0A 01 31 12 01 32 12 00 1A 01 33 22 01 34", nullptr},
    // Policies and locations: the type between the header and the parts, two-byte key 80 01.
    {"DataProtectionPolicy", "", EMPTY_POLICY},
    {"DataProtectionLocation", "", EMPTY_POLICY},
    {"DataProtectionPolicy", "18 03", "0A 00 " META "18 03 22 00 2A 00"},
    {"DataProtectionLocation", "18 02", "0A 00 " META "18 02 22 00 2A 00"},
    {"DataProtectionPolicyList", "", "0A 00 12 00"},
    {"DataProtectionLocationList", "", "0A 00 12 00"},
    {"DataProtectionPolicyList", "1A 00", "0A 00 12 00 1A 17 " EMPTY_POLICY},
    {"DataProtectionLocationList", "1A 00", "0A 00 12 00 1A 17 " EMPTY_POLICY},
    {"VeleroCondition", "", "1A 0B " T0},
    {"VeleroCondition", "08 01", "08 01 1A 0B " T0},
    {"VeleroCondition", "1A 02 10 07 22 01 72 10 04", "10 04 1A 02 10 07 22 01 72"},
    {"DataProtectionPolicySpec", "", nullptr},
    {"DataProtectionPolicyStatus", "", nullptr},
    {"DataProtectionLocationSpec", "", nullptr},
    {"DataProtectionLocationStatus", "", nullptr},
    {"DataProtectionRef", "", nullptr},
    {"DataProtectionRef", "12 01 69 0A 01 6E", "0A 01 6E 12 01 69"},
    {"DataProtectionPolicySpec", "80 01 01", nullptr},
    {"DataProtectionPolicySpec", "80 01 01 7A 06 0A 01 61 12 01 62 32 00", "32 04 0A 00 12 00 7A 06 0A 01 61 12 01 62 80 01 01"},
    {"DataProtectionPolicySpec",
     "0A 01 61 12 01 62 1A 01 63 22 01 64 2A 01 65 32 06 0A 01 6B 12 01 76 38 01 42 01 66 4A 01 67 50 01 58 01 "
     "62 01 68 6A 01 69 72 01 6A 7A 04 0A 00 12 00 80 01 01",
     nullptr},
    {"DataProtectionLocationSpec", "30 02", nullptr},
    {"DataProtectionLocationSpec", "0A 01 70 12 00 1A 06 0A 01 62 12 01 62 22 01 31 2A 01 32 30 01",
     "0A 01 70 12 04 0A 00 12 00 1A 06 0A 01 62 12 01 62 22 01 31 2A 01 32 30 01"},
    {"DataProtectionLocation", "2A 04 0A 02 63 31", "0A 00 " META "22 00 2A 04 0A 02 63 31"},
    {"DataProtectionPolicy", "2A 02 08 01", EMPTY_POLICY},  // the status keeps nothing it reads
    {"DataProtectionPolicyStatus", "08 01 12 01 61 1D 00 00 00 00", ""},
    // Project share references: ids only when set; unknown fields of any kind passed over.
    {"ProjectWorkload", "", nullptr},
    {"ProjectWorkloadTemplate", "", nullptr},
    {"ProjectTaskSet", "", nullptr},
    {"ProjectBlueprint", "", nullptr},
    {"ProjectOverride", "", nullptr},
    {"ProjectTaskSet", "0A 03 61 62 63", nullptr},
    {"ProjectWorkloadTemplate", "12 01 70 0A 01 74", "0A 01 74 12 01 70"},
    {"ProjectWorkloadTemplate", "0A 01 61 0A 01 62", "0A 01 62"},
    {"ProjectWorkload", "0A 01 61 18 05 12 01 62", "0A 01 61 12 01 62"},
    {"ProjectWorkload", "0A 01 61 19 01 02 03 04 05 06 07 08 12 01 62", "0A 01 61 12 01 62"},
    {"ProjectWorkload", "0A 01 61 1A 01 78 12 01 62", "0A 01 61 12 01 62"},
    // Workload templates: the install options always written, the numeric project id zigzag.
    {"WorkloadTemplateSpec", "", "1A 00"},
    {"WorkloadTemplate", "", EMPTY_TEMPLATE},
    {"WorkloadTemplateList", "", "0A 00 12 00"},
    {"WorkloadTemplateList", "1A 00 1A 00", "0A 00 12 00 1A 17 " EMPTY_TEMPLATE "1A 17 " EMPTY_TEMPLATE},
    {"WorkloadTemplateSpec", "40 02", "1A 00 40 02"},
    {"WorkloadTemplateSpec", "40 01", "1A 00 40 01"},
    {"WorkloadTemplateSpec", "40 00", "1A 00"},
    {"WorkloadTemplateSpec", "32 00", "1A 00 32 00"},
    {"WorkloadTemplateSpec", "48 01", "1A 00"},  // field 9: skipped
    {"WorkloadTemplateSpec", "12 00 12 02 0A 00", "12 00 12 00 1A 00"},
    {"WorkloadTemplateSpec", "1A 02 10 02 1A 02 28 01", "1A 04 10 02 28 01"},  // merged into the present options
    {"WorkloadTemplateSpec", "08 02 22 01 72 28 02 32 03 0A 01 74 3A 01 63",
     "08 02 1A 00 22 01 72 28 02 32 03 0A 01 74 3A 01 63"},
};

TEST(ProtectionBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

const ErrorCase kErrors[] = {
    {"DataProtection", "00", "proto: DataProtection: illegal tag 0 (wire type 0)"},
    {"DataProtection", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"DataProtection", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"DataProtection", "18 00", "proto: wrong wireType = 0 for field DataProtectionSpec"},
    {"DataProtection", "20 00", "proto: wrong wireType = 0 for field DataProtectionStatus"},
    {"DataProtectionSpec", "0A 01 0C", "proto: Image: wiretype end group for non-group"},
    {"DataProtectionSpec", "42 00", "proto: wrong wireType = 2 for field CloudCredentialsID"},
    {"DataProtectionSpec", "28 01 2A 00", "proto: wrong wireType = 2 for field InstallCRDs"},
    {"DataProtectionSpec", "12 02 0A 05", "unexpected EOF"},
    {"DataProtectionSpec", "04", "proto: DataProtectionSpec: wiretype end group for non-group"},
    {"DataProtectionStatus", "08 00", "proto: wrong wireType = 0 for field Clusters"},
    {"SupportedDataProtectionVersion", "08 00", "proto: wrong wireType = 0 for field VersionName"},
    {"SupportedDataProtectionVersion", "28 01 2A 00", "proto: wrong wireType = 2 for field DefaultVersion"},
    {"SupportedDataProtectionVersion", "12 0B 08 80 80 80 80 80 80 80 80 80 80", "proto: integer overflow"},
    {"DataProtectionVersionInfo", "08 00", "proto: wrong wireType = 0 for field CurrentVersion"},
    {"DataProtectionVersionInfo", "20 00", "proto: wrong wireType = 0 for field NextPatchVersions"},
    {"DataProtectionList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"DataProtectionList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"InitContainer", "20 00", "proto: wrong wireType = 0 for field VolumeMounts"},
    {"Restic", "12 00", "proto: wrong wireType = 2 for field Privileged"},
    {"DataProtectionPolicyStatus", "0C", "proto: DataProtectionPolicyStatus: wiretype end group for non-group"},
    {"DataProtectionPolicyStatus", "00", "proto: DataProtectionPolicyStatus: illegal tag 0 (wire type 0)"},
    {"DataProtectionPolicyStatus", "0E", "proto: illegal wireType 6"},
    {"DataProtectionPolicy", "20 00", "proto: wrong wireType = 0 for field DataProtectionPolicySpec"},
    {"DataProtectionPolicy", "28 00", "proto: wrong wireType = 0 for field DataProtectionPolicyStatus"},
    {"DataProtectionPolicy", "1A 00", "proto: wrong wireType = 2 for field DataProtectionPolicyType"},
    {"DataProtectionPolicySpec", "82 01 00", "proto: wrong wireType = 2 for field RestorePVs"},
    {"DataProtectionLocation", "20 00", "proto: wrong wireType = 0 for field DataProtectionLocationSpec"},
    {"DataProtectionLocation", "28 00", "proto: wrong wireType = 0 for field DataProtectionLocationStatus"},
    {"DataProtectionLocationSpec", "32 00", "proto: wrong wireType = 2 for field TargetType"},
    {"DataProtectionLocationStatus", "08 00", "proto: wrong wireType = 0 for field AssignedClusters"},
    {"DataProtectionPolicyList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"VeleroCondition", "18 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"VeleroCondition", "1A 02 08 FF", "unexpected EOF"},
    {"DataProtectionRef", "10 00", "proto: wrong wireType = 0 for field Id"},
    {"ProjectBlueprint", "08", "proto: wrong wireType = 0 for field BlueprintID"},
    {"ProjectWorkloadTemplate", "08 00", "proto: wrong wireType = 0 for field WorkloadTemplateID"},
    {"ProjectWorkload", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"ProjectOverride", "00", "proto: ProjectOverride: illegal tag 0 (wire type 0)"},
    {"ProjectOverride", "0A 05 61", "unexpected EOF"},
    {"WorkloadTemplateSpec", "30 00", "proto: wrong wireType = 0 for field Projects"},
    {"WorkloadTemplateSpec", "42 00", "proto: wrong wireType = 2 for field ProjectTovikID"},
    {"WorkloadTemplateSpec", "1A 01 0C", "proto: ArtifactExtra: wiretype end group for non-group"},
    {"WorkloadTemplateSpec", "32 02 08 00", "proto: wrong wireType = 0 for field WorkloadTemplateID"},
    {"WorkloadTemplate", "18 00", "proto: wrong wireType = 0 for field WorkloadTemplateSpec"},
    {"WorkloadTemplateList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
};

TEST(ProtectionBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace protection_binary_test
}  // namespace tkctl::types::config

#undef T0
#undef META
#undef EMPTY_DP
#undef EMPTY_POLICY
#undef EMPTY_TEMPLATE
