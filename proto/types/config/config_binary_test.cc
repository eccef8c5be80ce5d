// The binary form of the config records through our own codec: the byte sequences the
// records fix, decoding that merges and replaces as the config dialect does, and the exact
// error texts with their record and member names.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_binary_test {

using record::testutil::Unhex;
using record::testutil::Hex;

using by_name::BinaryCase;
using by_name::ErrorCase;
using by_name::RoundTrip;

const BinaryCase kCases[] = {
    // Files and artifact options.
    {"File", "0A 01 61 18 01 20 02", nullptr},
    {"File", "20 02 18 01 0A 01 61", "0A 01 61 18 01 20 02"},  // written in number order
    {"File", "12 03 78 79 7A 12 01 61", "12 01 61"},             // the second payload wins
    {"File", "12 00", ""},                                       // a present empty payload is empty
    {"File", "18 FF FF FF FF FF FF FF FF FF 01", nullptr},       // negative enumeration: ten bytes
    {"File", "18 FF FF FF FF 0F", "18 FF FF FF FF FF FF FF FF FF 01"},  // low 32 bits kept
    {"File", "30 05 3A 01 78 41 01 02 03 04 05 06 07 08 4D 01 02 03 04 0A 01 61", "0A 01 61"},
    {"File", "33 08 01 34 0A 01 61", "0A 01 61"},                // an unknown group is skipped
    {"FileMeta", "18 01", nullptr},
    {"RepoFile", "", ""},
    {"HelmExtra", "80 01 01", nullptr},
    {"HelmExtra", "88 01 01", nullptr},
    {"HelmExtra", "4A 03 61 3D 31 4A 00", nullptr},
    {"HelmExtra", "58 80 A8 D6 B9 07", nullptr},
    {"ArtifactExtra", "0A 02 08 01 0A 02 10 01", "0A 04 08 01 10 01"},  // helm options merge
    {"ArtifactExtra", "32 00", nullptr},
    {"GitOptions", "12 00", nullptr},
    {"RepoArtifactMeta", "18 FF FF FF FF FF FF FF FF FF 01", nullptr},
    // Deployment plans.
    {"DeploymentPlanSpec", "08 01 12 02 08 06", nullptr},
    {"DeploymentPlanSpec", "1A 00", nullptr},
    {"DeploymentPlanSpec", "1A 02 08 01", "1A 00"},  // a canary spec has no fields to keep
    {"DeploymentPlanSpec", "30 01", ""},
    {"DependencyPlanSpec", "08 04 22 06 0A 01 62 12 01 61", nullptr},
    {"DependencyPlanSpec", "10 05", ""},
    {"ParallelPlanSpec", "08 FF FF FF FF 0F", nullptr},
    {"CanaryPlanSpec", "08 01 12 00", ""},
    // Workloads: inline members always written.
    {"WorkloadSpec", "", "12 00 1A 00 32 00"},
    {"WorkloadSpec", "0A 02 6E 73", "0A 02 6E 73 12 00 1A 00 32 00"},
    {"WorkloadSpec", "48 00", "12 00 1A 00 32 00"},
    {"WorkloadSpec", "42 01 74 48 01", "12 00 1A 00 32 00 42 01 74 48 01"},
    {"WorkloadStatus", "10 01 18 0A", nullptr},
    {"WorkloadStatus", "08 01", ""},
    {"WorkloadList", "", "0A 00 12 00"},
    {"V2Workload", "08 01 10 01 1A 01 77 22 01 00", nullptr},
    {"V2Workload", "", ""},
    // Workload snapshot status: points in time and inline members.
    {"WorkloadSnapshotCondition", "", "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
    {"WorkloadSnapshotCondition", "1A 00", nullptr},
    {"WorkloadSnapshotCondition", "1A 08 08 01 10 80 CA B5 EE 01", nullptr},
    {"WorkloadSnapshotCondition", "1A 04 08 05 10 07 1A 02 10 09", "1A 02 10 09"},  // replaced whole
    {"WorkloadSnapshotCondition", "1A 00 28 01", nullptr},
    {"WorkloadSnapshotCondition", "1A 00 28 FE FF FF FF 0F", nullptr},
    {"ClusterMeta", "", ""},
    {"ClusterMeta", "2A 00", nullptr},
    {"ClusterMeta", "20 05", "20 01"},
    {"WorkloadClusterSummary", "", "0A 00 1A 00"},
    {"WorkloadClusterSummary", "0A 03 12 01 63 0A 03 1A 01 72", "0A 06 12 01 63 1A 01 72 1A 00"},
    {"WorkloadSnapshotStatus", "", ""},
    {"WorkloadSnapshotStatus", "60 05", ""},
    {"WorkloadSnapshotStatus", "22 00", nullptr},
    {"WorkloadSnapshotStatus", "52 00", "52 04 0A 00 1A 00"},
    {"WorkloadSnapshotStatus", "5A 00", nullptr},
    {"WorkloadSnapshotStatus", "1A 00", "1A 0D 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
    {"WorkloadSnapshotStatus", "1A 02 08 01 1A 02 08 01",
     "1A 0F 08 01 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 1A 0F 08 01 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
    {"OverridesApplied", "", ""},
    {"OverridesApplied", "0A 00", nullptr},
    {"OverridesApplied", "0A 04 08 05 10 07 0A 02 08 06", "0A 02 08 06"},  // replaced whole
    {"OverridesApplied", "12 00", nullptr},
    {"OverridesMeta", "18 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"EnvironmentTrigger", "5A 00", ""},
    // Workload snapshot.
    {"WorkloadSnapshotSpec", "", "12 00 1A 00 42 00 4A 00 7A 00"},
    {"WorkloadSnapshotSpec", "82 01 03 61 62 63", "12 00 1A 00 42 00 4A 00 7A 00 82 01 03 61 62 63"},
    {"WorkloadSnapshotSpec", "32 01 7A 32 00", "12 00 1A 00 42 00 4A 00 7A 00"},
    {"WorkloadSnapshotAuthMeta", "08 01 10 01", nullptr},
    {"WorkloadSnapshotList", "", "0A 00 12 00"},
    // Managed add-ons and components.
    {"ProjectManagedAddon", "0A 03 61 62 63 12 03 78 79 7A", nullptr},
    {"ManagedAddonSpec", "20 02", nullptr},
    {"ManagedAddonSpec", "20 00", ""},
    {"ManagedAddonStatus", "0A 01 67 10 00", "0A 01 67"},
    {"ManagedAddonList", "", "0A 00 12 00"},
    // Pod security policies.
    {"PSPStatus", "08 01 12 00", ""},
    // An empty object header still writes its creation time and request metadata.
    {"PSPSettingSpec", "10 00 1A 00", "0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00"},
    {"PSPSetting", "", "0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 11 0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00"},
    // The template's Kubernetes metadata writes its texts, generation and creation time even
    // when empty (the unset time as an empty record).
    {"PSP", "",
     "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 14 12 12 0A 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 22 00"},
    {"ManagedAddon", "", "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 22 00 2A 00"},
    {"ManagedAddonComponent", "", "0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00"},
    {"Workload", "",
     "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 06 12 00 1A 00 32 00 22 00"},
};

TEST(ConfigBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

const ErrorCase kErrors[] = {
    {"File", "00", "proto: File: illegal tag 0 (wire type 0)"},
    {"File", "0C", "proto: File: wiretype end group for non-group"},
    {"File", "04", "proto: File: wiretype end group for non-group"},  // checked before the number
    {"File", "28 01", "proto: wrong wireType = 0 for field OriginalPath"},
    {"File", "0A 05 61", "unexpected EOF"},
    {"File", "0A", "unexpected EOF"},
    {"File", "30 FF FF FF FF FF FF FF FF FF FF 01", "proto: integer overflow"},
    {"File", "32 FF FF FF FF FF FF FF FF FF 01", "proto: negative length found during unmarshaling"},
    {"File", "36", "proto: illegal wireType 6"},
    {"File", "37", "proto: illegal wireType 7"},
    {"File", "33 08 01", "unexpected EOF"},
    {"File", "39 01 02", "unexpected EOF"},
    {"CanaryPlanSpec", "00", "proto: CanaryPlanSpec: illegal tag 0 (wire type 0)"},
    {"CanaryPlanSpec", "0C", "proto: CanaryPlanSpec: wiretype end group for non-group"},
    {"RepoFile", "12 01", "unexpected EOF"},
    {"FileMeta", "1A 00", "proto: wrong wireType = 2 for field FileSize"},
    {"HelmExtra", "8A 01 00", "proto: wrong wireType = 2 for field WaitForUninstall"},
    {"HelmExtra", "5A 00", "proto: wrong wireType = 2 for field Timeout"},
    {"GitOptions", "10 00", "proto: wrong wireType = 0 for field RepoArtifactFiles"},
    {"RepoArtifactMeta", "0A 02 10 00", "proto: wrong wireType = 0 for field RepoArtifactFiles"},
    {"DeploymentPlanSpec", "0A 00", "proto: wrong wireType = 2 for field PlanType"},
    {"DeploymentPlanSpec", "00", "proto: DeploymentPlanSpec: illegal tag 0 (wire type 0)"},
    {"DependencyPlanSpec", "28 00", "proto: wrong wireType = 0 for field Deleted"},
    {"Workload", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"Workload", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"Workload", "18 00", "proto: wrong wireType = 0 for field WorkloadSpec"},
    {"Workload", "20 00", "proto: wrong wireType = 0 for field WorkloadStatus"},
    {"Workload", "1A 02 08 00", "proto: wrong wireType = 0 for field Namespace"},
    {"Workload", "00", "proto: Workload: illegal tag 0 (wire type 0)"},
    {"WorkloadStatus", "0C", "proto: WorkloadStatus: wiretype end group for non-group"},
    {"WorkloadList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"WorkloadList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"WorkloadSnapshot", "18 00", "proto: wrong wireType = 0 for field WorkloadSnapshotSpec"},
    {"WorkloadSnapshot", "20 00", "proto: wrong wireType = 0 for field WorkloadSnapshotStatus"},
    {"WorkloadSnapshotSpec", "0A 01", "unexpected EOF"},
    {"WorkloadSnapshotAuthMeta", "0A 00", "proto: wrong wireType = 2 for field AccountID"},
    {"WorkloadSnapshotCondition", "18 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"ClusterMeta", "28 00", "proto: wrong wireType = 0 for field IngressIPs"},
    {"EnvironmentTrigger", "10 00", "proto: wrong wireType = 0 for field EventId"},
    {"WorkloadClusterSummary", "18 00", "proto: wrong wireType = 0 for field OverridesApplied"},
    {"OverridesApplied", "08 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"OverridesMeta", "1A 00", "proto: wrong wireType = 2 for field Revision"},
    {"ManagedAddon", "20 00", "proto: wrong wireType = 0 for field ManagedAddonSpec"},
    {"ManagedAddon", "28 00", "proto: wrong wireType = 0 for field ManagedAddonStatus"},
    {"ManagedAddonSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"ManagedAddonList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"ProjectManagedAddon", "08 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"ManagedAddonStatus", "12 00", "proto: wrong wireType = 2 for field PublishPending"},
    {"ManagedAddonComponent", "22 00", "proto: wrong wireType = 2 for field TemplateId"},
    {"ManagedAddonComponent", "18 00", "proto: wrong wireType = 0 for field ContentType"},
    {"ManagedAddonComponentTemplate", "30 00", "proto: wrong wireType = 0 for field K8SApiVersion"},
    {"ManagedAddonComponentTemplate", "20 00", "proto: wrong wireType = 0 for field TemplateContentType"},
    {"PSP", "18 00", "proto: wrong wireType = 0 for field PSPSpec"},
    {"PSP", "20 00", "proto: wrong wireType = 0 for field PSPStatus"},
    {"PSPSpec", "10 00", "proto: wrong wireType = 0 for field Template"},
    {"PSPTemplate", "08 00", "proto: wrong wireType = 0 for field ObjectMeta"},
    {"PSPSetting", "08 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"PSPSetting", "18 00", "proto: wrong wireType = 0 for field PSPSettingSpec"},
    {"PSPSettingSpec", "12 00", "proto: wrong wireType = 2 for field CustomizationAllowed"},
    {"PSPSettingSpec", "08 00", "proto: wrong wireType = 0 for field PspSpec"},
    {"PSPStatus", "00", "proto: PSPStatus: illegal tag 0 (wire type 0)"},
};

TEST(ConfigBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

TEST(ConfigBinary, PointsInTimeOutsideTheRange) {
  // Decoding: before 0001-01-01, and nanos of a whole second.
  auto early = RoundTrip("WorkloadSnapshotCondition", Unhex("1A 0B 08 FF 91 B8 C3 98 FE FF FF FF 01"));
  ASSERT_FALSE(early.has_value());
  EXPECT_TRUE(early.error().Text().starts_with("timestamp: ")) << early.error().Text();
  EXPECT_NE(early.error().Text().find("before 0001-01-01"), std::string::npos) << early.error().Text();
  auto nanos = RoundTrip("OverridesApplied", Unhex("0A 06 10 80 94 EB DC 03"));
  ASSERT_FALSE(nanos.has_value());
  EXPECT_NE(nanos.error().Text().find("nanos not in range [0, 1e9)"), std::string::npos);

  // A failed decode keeps the earlier time.
  WorkloadSnapshotCondition c;
  ASSERT_TRUE(c.Unmarshal(Unhex("1A 02 08 05")).has_value());
  EXPECT_FALSE(c.Unmarshal(Unhex("1A 06 10 80 94 EB DC 03")).has_value());
  EXPECT_EQ(c.lastUpdated, record::Time::Unix(5));

  // Encoding: a time in the year 10000 counts an empty Timestamp and fails, also nested.
  WorkloadSnapshotCondition late;
  late.lastUpdated = record::Time::Unix(253402300800);
  EXPECT_EQ(late.Size(), 2u);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes.has_value());
  EXPECT_NE(bytes.error().Text().find("after 10000-01-01"), std::string::npos) << bytes.error().Text();
  WorkloadSnapshotStatus status;
  status.conditions.push_back(late);
  EXPECT_FALSE(status.Marshal().has_value());
  OverridesApplied applied;
  applied.lastUpdated = record::Time::Unix(253402300800);
  EXPECT_FALSE(applied.Marshal().has_value());
  // A zone offset is not part of the binary form: the same instant comes back in UTC.
  WorkloadSnapshotCondition zoned;
  zoned.lastUpdated = record::Time{3600, 0, 3600};
  auto zoned_bytes = zoned.Marshal();
  ASSERT_TRUE(zoned_bytes.has_value());
  WorkloadSnapshotCondition back;
  ASSERT_TRUE(back.Unmarshal(*zoned_bytes).has_value());
  EXPECT_EQ(back.lastUpdated, record::Time::Unix(3600));
}

TEST(ConfigBinary, DecodingKeepsWhatCameBeforeAnError) {
  WorkloadSnapshotStatus status;
  auto r = status.Unmarshal(Unhex("08 02 22 03 12 01 63 22 02 12 05"));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Text(), "unexpected EOF");
  EXPECT_EQ(status.revision, 1);
  ASSERT_EQ(status.assignedClusters.size(), 2u);  // the failing element stays, partly filled
  EXPECT_EQ(status.assignedClusters[0].clusterName, "c");
}

}  // namespace config_binary_test
}  // namespace tkctl::types::config
