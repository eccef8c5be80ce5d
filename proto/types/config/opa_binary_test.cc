// The binary form of the OPA records (constraint templates, constraints and their versions,
// violations, profiles, installation parameters, policies, settings and policy references):
// the byte sequences they fix, specs and statuses that may be absent, merging and appending,
// and the exact error texts. One table of cases over the records by name.
#include <gtest/gtest.h>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace opa_binary_test {

// An empty object header (its zero creation time and empty request part).
#define OPA_H "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// Empty type and object headers of a kind: fields 1 and 2.
#define OPA_HEADS "0A 00 12 0F " OPA_H
#define OPA_POLICY OPA_HEADS "1A 00 "
#define OPA_POLICIES "0A 0F " OPA_H "12 0F " OPA_H

using by_name::BinaryCase;
using by_name::ErrorCase;

const BinaryCase kCases[] = {
    // Constraint templates, constraints and their versions.
    {"OPAConstraintTemplateSpec", "", "1A 00"},
    {"OPAConstraintVersionSpec", "", "1A 00"},
    {"OPAConstraintTemplateStatus", "", nullptr},
    {"OPAConstraintTemplateStatus", "08 02", "08 01"},
    {"OPAConstraintSpec", "", nullptr},
    {"OPAConstraintStatus", "", nullptr},
    {"OPAConstraintVersionStatus", "", nullptr},
    {"Violations", "", nullptr},
    {"OPAConstraintTemplateList", "", "0A 00 12 00"},
    {"OPAConstraintList", "", "0A 00 12 00"},
    {"OPAConstraintVersionList", "", "0A 00 12 00"},
    {"OPAConstraintVersion", "", OPA_HEADS},
    {"OPAConstraint", "", OPA_HEADS "1A 00 22 00"},
    {"OPAConstraintTemplate", "", OPA_HEADS "1A 02 1A 00 22 00"},
    {"OPAConstraintTemplate", "22 02 08 01", OPA_HEADS "1A 02 1A 00 22 02 08 01"},
    {"OPAConstraintVersion", "22 00", OPA_HEADS "22 00"},
    {"OPAConstraintVersion", "1A 00", OPA_HEADS "1A 02 1A 00"},
    {"OPAConstraintVersion", "1A 03 32 01 61 1A 03 3A 01 62", OPA_HEADS "1A 08 1A 00 32 01 61 3A 01 62"},
    {"OPAConstraintStatus", "0A 00 0A 00", "0A 13 " OPA_HEADS "0A 13 " OPA_HEADS},
    {"Violations", "22 01 78", nullptr},
    {"Violations", "0A 01 64 12 01 6B 1A 01 6D", nullptr},
    {"OPAConstraintVersionStatus", "18 01", nullptr},
    {"OPAConstraintVersionStatus", "18 02", nullptr},
    {"OPAConstraintVersionStatus", "18 FE FF FF FF FF FF FF FF FF 01", nullptr},
    {"OPAConstraintVersionStatus", "18 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"OPAConstraintVersionStatus", "12 00", nullptr},
    {"OPAConstraintVersionStatus", "12 02 08 05 12 02 10 07", "12 02 10 07"},
    {"OPAConstraintVersionStatus", "20 01 0A 00 0A 02 22 00", "0A 00 0A 00 20 01"},
    {"OPAConstraintVersionSpec", "2A 01 78", "1A 00"},
    {"OPAConstraintVersionSpec", "28 01 4A 01 6E 42 01 69", "1A 00 42 01 69 4A 01 6E"},
    // Profiles: a status written only when present, except in the summary view.
    {"OPAProfile", "", OPA_POLICY},
    {"OPAProfile", "22 00", OPA_POLICY "22 00"},
    {"OPAProfileSummaryView", "", OPA_POLICY "22 00"},
    {"OPAProfileSpec", "08 02 12 05 33 2E 37 2E 31", nullptr},
    {"OPAProfileSpec", "12 05 33 2E 37 2E 31", nullptr},
    {"OPAProfileRef", "", OPA_POLICIES},
    {"OPAProfileRef", "18 01", OPA_POLICIES "18 01"},
    {"OPAProfileStatus", "12 00", nullptr},
    {"OPAProfileStatus", "0A 00", "0A 13 " OPA_HEADS},
    {"OPAProfileVersionSpec", "0A 00 12 00 22 01 70", nullptr},
    {"OPAProfileVersionSpec", "1A 00 12 00 0A 02 28 06", "0A 02 28 06 12 00 1A 00"},
    {"OPAProfileVersionStatus", "0A 03 61 62 63", nullptr},
    {"OPAProfileVersion", "", OPA_HEADS},
    {"OPAProfileVersion", "22 05 0A 03 61 62 63", OPA_HEADS "22 05 0A 03 61 62 63"},
    {"OPAProfileVersion", "1A 00", OPA_HEADS "1A 00"},
    {"OPAProfileList", "", "0A 00 12 00"},
    {"OPAProfileVersionList", "", "0A 00 12 00"},
    {"OPAProfileSummaryViewList", "", "0A 00 12 00"},
    {"ProjectOPAProfile", "", nullptr},
    // Installation parameters: zigzag numbers, two-byte keys from field 16.
    {"OPAInstallationParams", "", nullptr},
    {"OPAInstallationParams", "08 78", nullptr},
    {"OPAInstallationParams", "08 01", nullptr},
    {"OPAInstallationParams", "40 E8 07", nullptr},
    {"OPAInstallationParams", "40 E7 07", nullptr},
    {"OPAInstallationParams", "28 06", nullptr},
    {"OPAInstallationParams", "82 01 01 78", nullptr},
    {"OPAInstallationParams", "CA 01 03 61 62 63", nullptr},
    {"OPAInstallationParams", "70 05 58 01 18 02", "18 01 58 01 70 01"},
    {"OPASyncObject", "12 02 76 31 1A 03 50 6F 64", nullptr},
    {"OPAExcludedNamespaces", "", nullptr},
    {"OPAExcludedNamespaces", "0A 0B 6B 75 62 65 2D 73 79 73 74 65 6D 0A 00 12 01 2A", nullptr},
    {"OPAExcludedNamespaces", "12 01 2A 0A 00", "0A 00 12 01 2A"},
    // Policies.
    {"OPAPolicy", "", OPA_POLICY},
    {"OPAPolicy", "22 00", OPA_POLICY "22 00"},
    {"OPAPolicy", "22 06 12 04 12 02 70 31 22 06 12 04 12 02 70 32", OPA_POLICY "22 0C 12 04 12 02 70 31 12 04 12 02 70 32"},
    {"OPAPolicySummaryView", "", OPA_POLICY "22 00"},
    {"OPAPolicyVersion", "", OPA_HEADS},
    {"OPAPolicyVersion", "22 00", OPA_HEADS "22 00"},
    {"OPAPolicyVersion", "22 05 0A 03 61 62 63", OPA_HEADS "22 05 0A 03 61 62 63"},
    {"OPAPolicySpec", "", nullptr},
    {"OPAPolicySpec", "08 02", nullptr},
    {"OPAPolicyList", "", "0A 00 12 00"},
    {"OPAPolicyList", "1A 00", "0A 00 12 00 1A 15 " OPA_POLICY},
    {"OPAPolicyVersionList", "", "0A 00 12 00"},
    {"OPAPolicySummaryViewList", "", "0A 00 12 00"},
    {"OPAPolicyStatus", "12 04 12 02 70 31", nullptr},
    {"OPAPolicyStatus", "12 00 0A 00", "0A 13 " OPA_HEADS "12 00"},
    {"OPAPolicyConstraint", "2A 01 78", nullptr},
    {"OPAPolicyVersionSpec", "12 01 70 0A 00 0A 02 22 00", "0A 00 0A 00 12 01 70"},
    {"ProjectOPAPolicy", "12 01 70 0A 01 61", "0A 01 61 12 01 70"},
    // Settings and policy references: no field 2 in a setting.
    {"OPASetting", "", "0A 0F " OPA_H "1A 00"},
    {"OPASetting", "12 00", "0A 0F " OPA_H "1A 00"},
    {"OPASetting", "10 01", "0A 0F " OPA_H "1A 00"},
    {"OPASettingSpec", "08 01 10 01", nullptr},
    {"OPASettingSpec", "08 02", "08 01"},
    {"OPASettingSpec", "22 01 76 1A 01 70", "1A 01 70 22 01 76"},
    {"OPAPolicyRef", "", "12 0F " OPA_H "1A 0F " OPA_H},
    {"OPAPolicies", "", OPA_POLICIES},
    {"OPAPolicies", "18 01", OPA_POLICIES "18 01"},
    {"OPAPolicyRef", "0A 00", "0A 22 " OPA_POLICIES "12 0F " OPA_H "1A 0F " OPA_H},
};

TEST(OpaRecordsBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

const ErrorCase kErrors[] = {
    // Constraint templates, constraints and their versions.
    {"Violations", "08 00", "proto: wrong wireType = 0 for field EnforcementAction"},
    {"Violations", "20 00", "proto: wrong wireType = 0 for field Name"},
    {"Violations", "0C", "proto: Violations: wiretype end group for non-group"},
    {"OPAConstraintTemplate", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"OPAConstraintTemplate", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"OPAConstraintTemplate", "18 00", "proto: wrong wireType = 0 for field OPAConstraintTemplateSpec"},
    {"OPAConstraintTemplate", "20 00", "proto: wrong wireType = 0 for field OPAConstraintTemplateStatus"},
    {"OPAConstraint", "18 00", "proto: wrong wireType = 0 for field OPAConstraintSpec"},
    {"OPAConstraint", "20 00", "proto: wrong wireType = 0 for field OPAConstraintStatus"},
    {"OPAConstraintVersion", "18 00", "proto: wrong wireType = 0 for field OPAConstraintVersionSpec"},
    {"OPAConstraintVersion", "20 00", "proto: wrong wireType = 0 for field OPAConstraintVersionStatus"},
    {"OPAConstraintVersionList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"OPAConstraintList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"OPAConstraintTemplateList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"OPAConstraintVersionStatus", "1A 00", "proto: wrong wireType = 2 for field TotalViolations"},
    {"OPAConstraintVersionStatus", "10 00", "proto: wrong wireType = 0 for field AuditTimestamp"},
    {"OPAConstraintVersionStatus", "12 06 10 80 94 EB DC 03",
     "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
    {"OPAConstraintSpec", "08 00", "proto: wrong wireType = 0 for field OpaConstraintTemplateId"},
    {"OPAConstraintVersionSpec", "30 00", "proto: wrong wireType = 0 for field OpaConstraintId"},
    {"OPAConstraintTemplateSpec", "28 00", "proto: wrong wireType = 0 for field CrdKind"},
    {"OPAConstraintStatus", "0A 02 08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    // Profiles.
    {"OPAProfile", "18 00", "proto: wrong wireType = 0 for field OPAProfileSpec"},
    {"OPAProfile", "20 00", "proto: wrong wireType = 0 for field OPAProfileStatus"},
    {"OPAProfileSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"OPAProfileVersion", "18 00", "proto: wrong wireType = 0 for field OPAProfileVersionSpec"},
    {"OPAProfileVersion", "20 00", "proto: wrong wireType = 0 for field OPAProfileVersionStatus"},
    {"OPAProfileList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"OPAProfileSummaryViewList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"OPAProfileRef", "08 00", "proto: wrong wireType = 0 for field Profile"},
    {"OPAProfileRef", "10 00", "proto: wrong wireType = 0 for field Version"},
    {"OPAProfileRef", "1A 00", "proto: wrong wireType = 2 for field Enforced"},
    {"OPAProfileSpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"OPAProfileSpec", "10 00", "proto: wrong wireType = 0 for field OpaVersion"},
    {"OPAProfileStatus", "10 00", "proto: wrong wireType = 0 for field Projects"},
    {"OPAProfileVersionSpec", "08 00", "proto: wrong wireType = 0 for field InstallationParams"},
    {"OPAProfileVersionSpec", "20 00", "proto: wrong wireType = 0 for field ProfileName"},
    {"OPAProfileVersionStatus", "08 00", "proto: wrong wireType = 0 for field ProfileId"},
    {"ProjectOPAProfile", "08 00", "proto: wrong wireType = 0 for field OpaprofileID"},
    {"ProjectOPAProfile", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    // Installation parameters.
    {"OPAInstallationParams", "0A 00", "proto: wrong wireType = 2 for field AuditInterval"},
    {"OPAInstallationParams", "80 01 00", "proto: wrong wireType = 0 for field Image"},
    {"OPAInstallationParams", "B8 01 00", "proto: wrong wireType = 0 for field Pdb"},
    {"OPAInstallationParams", "C8 01 00", "proto: wrong wireType = 0 for field DisabledBuiltins"},
    {"OPASyncObject", "08 00", "proto: wrong wireType = 0 for field Group"},
    {"OPAExcludedNamespaces", "08 00", "proto: wrong wireType = 0 for field ExcludedNamespaces"},
    {"OPAExcludedNamespaces", "10 00", "proto: wrong wireType = 0 for field Processes"},
    // Policies.
    {"OPAPolicy", "18 01", "proto: wrong wireType = 0 for field OPAPolicySpec"},
    {"OPAPolicy", "20 00", "proto: wrong wireType = 0 for field OPAPolicyStatus"},
    {"OPAPolicyVersion", "18 00", "proto: wrong wireType = 0 for field OPAPolicyVersionSpec"},
    {"OPAPolicyVersion", "20 00", "proto: wrong wireType = 0 for field OPAPolicyVersionStatus"},
    {"OPAPolicySummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"OPAPolicySummaryView", "20 00", "proto: wrong wireType = 0 for field OPAPolicyStatus"},
    {"OPAPolicyVersionList", "00", "proto: OPAPolicyVersionList: illegal tag 0 (wire type 0)"},
    {"OPAPolicySummaryViewList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"OPAPolicyConstraint", "0C", "proto: OPAPolicyConstraint: wiretype end group for non-group"},
    {"OPAPolicyConstraint", "08 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"OPAPolicyConstraint", "10 00", "proto: wrong wireType = 0 for field PolicyVersionId"},
    {"OPAPolicyConstraint", "18 00", "proto: wrong wireType = 0 for field ConstraintId"},
    {"OPAPolicyConstraint", "20 00", "proto: wrong wireType = 0 for field ConstraintName"},
    {"OPAPolicyConstraint", "28 00", "proto: wrong wireType = 0 for field ConstraintVersionId"},
    {"OPAPolicyConstraint", "30 00", "proto: wrong wireType = 0 for field ConstraintVersionName"},
    {"OPAPolicySpec", "0A 00", "proto: wrong wireType = 2 for field ShareMode"},
    {"OPAPolicyStatus", "08 00", "proto: wrong wireType = 0 for field Versions"},
    {"OPAPolicyVersionSpec", "08 00", "proto: wrong wireType = 0 for field OpaConstraintIdList"},
    {"OPAPolicyVersionSpec", "10 00", "proto: wrong wireType = 0 for field PolicyName"},
    {"OPAPolicyVersionStatus", "08 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"ProjectOPAPolicy", "08 00", "proto: wrong wireType = 0 for field OpaPolicyID"},
    {"ProjectOPAPolicy", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    // Settings and policy references.
    {"OPASetting", "00", "proto: OPASetting: illegal tag 0 (wire type 0)"},
    {"OPASetting", "08 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"OPASetting", "18 00", "proto: wrong wireType = 0 for field OPASettingSpec"},
    {"OPASetting", "12 05 01", "unexpected EOF"},
    {"OPASettingSpec", "0A 00", "proto: wrong wireType = 2 for field Enabled"},
    {"OPASettingSpec", "12 00", "proto: wrong wireType = 2 for field Enforced"},
    {"OPASettingSpec", "18 00", "proto: wrong wireType = 0 for field PolicyId"},
    {"OPASettingSpec", "20 00", "proto: wrong wireType = 0 for field PolicyVersionId"},
    {"OPAPolicyRef", "08 00", "proto: wrong wireType = 0 for field OPAPolicies"},
    {"OPAPolicyRef", "10 01", "proto: wrong wireType = 0 for field Profile"},
    {"OPAPolicyRef", "18 00", "proto: wrong wireType = 0 for field ProfileVersion"},
    {"OPAPolicyRef", "0C", "proto: OPAPolicyRef: wiretype end group for non-group"},
    {"OPAPolicies", "08 00", "proto: wrong wireType = 0 for field Policy"},
    {"OPAPolicies", "10 00", "proto: wrong wireType = 0 for field Version"},
    {"OPAPolicies", "1A 00", "proto: wrong wireType = 2 for field Enforced"},
    {"OPAPolicies", "0A 01 00", "proto: TovikMeta: illegal tag 0 (wire type 0)"},
};

TEST(OpaRecordsBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace opa_binary_test
}  // namespace tkctl::types::config

#undef OPA_H
#undef OPA_HEADS
#undef OPA_POLICY
#undef OPA_POLICIES
