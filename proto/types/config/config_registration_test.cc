// Registration of the config records: every record and enumeration is found by its full
// name in both registries, with the index path of its place in the file, and the file
// "config.proto" hands out one compressed descriptor.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/config_record_order.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_registration_test {

using record::Registry;

TEST(ConfigRegistration, EveryRecordByNameWithItsIndexPath) {
  int index = 0;
  for (const char* name : kRecordOrder) {
    std::string full = std::string("corvane.config.types.v2.") + name;
    SCOPED_TRACE(full);
    for (Registry r : {Registry::kNameTable, Registry::kDescriptor}) {
      const auto* t = record::FindMessage(full, r);
      ASSERT_NE(t, nullptr);
      auto ref = record::Describe(*t);
      ASSERT_EQ(ref.path.size(), 1u);
      EXPECT_EQ(ref.path[0], index);
    }
    ++index;
  }
  EXPECT_EQ(index, 493);
  // The one record with a lower-case initial is found by its schema name only.
  EXPECT_NE(record::FindMessage("corvane.config.types.v2.outputLabels"), nullptr);
  EXPECT_EQ(record::FindMessage("corvane.config.types.v2.OutputLabels"), nullptr);
}

TEST(ConfigRegistration, EnumerationsWithTheirPlaces) {
  struct Case {
    const char* name;
    int index;
    int values;
  };
  const Case cases[] = {{"SnapshotRefType", 0, 2},  {"SyncType", 3, 2},       {"ArtifactType", 14, 11},
                        {"PSPPolicyType", 19, 2},   {"TagType", 44, 3},       {"MeshCertType", 40, 2},
                        {"ChargebackClusterFilterType", 45, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* e = record::FindEnum(std::string("corvane.config.types.v2.") + c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value_count, c.values);
    auto ref = record::Describe(*e);
    ASSERT_EQ(ref.path.size(), 1u);
    EXPECT_EQ(ref.path[0], c.index);
  }
  EXPECT_EQ(String(ArtifactType::TovikServiceMesh), "TovikServiceMesh");
  EXPECT_EQ(String(static_cast<ArtifactType>(11)), "11");
  EXPECT_EQ(String(static_cast<ArtifactType>(-1)), "-1");
  EXPECT_EQ(record::EnumNumber(ArtifactType_table, "HelmChart"), 2);
  EXPECT_EQ(record::EnumNumber(ArtifactType_table, "helmchart"), std::nullopt);
  EXPECT_EQ(record::EnumNumber(ArtifactType_table, " HelmChart"), std::nullopt);
}

TEST(ConfigRegistration, OneCompressedDescriptor) {
  auto file = record::Describe(File::kTable).gz;
  EXPECT_EQ(file.data(), record::Describe(Workload::kTable).gz.data());
  EXPECT_EQ(file.data(), record::Describe(SyncType_table).gz.data());
  const auto* registered = record::FindFile("config.proto");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(record::CompressedDescriptor(*registered).data(), file.data());
  auto plain = record::Gunzip(file);
  ASSERT_TRUE(plain.has_value()) << plain.error().Text();
  // A FileDescriptorProto starts with its name.
  EXPECT_TRUE(plain->starts_with(std::string("\x0A\x0C") + "config.proto"));
  EXPECT_NE(plain->find("corvane.config.types.v2"), std::string::npos);
  EXPECT_NE(plain->find("ClusterWithUnmanagedSyncedNamespaces"), std::string::npos);
  // One gzip member, no file name, no time stamp.
  ASSERT_GT(file.size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 0x1F);
  EXPECT_EQ(static_cast<unsigned char>(file[1]), 0x8B);
  EXPECT_EQ(file[3], 0);                  // flags: no name
  EXPECT_EQ(file.substr(4, 4), std::string(4, '\0'));  // time stamp 0
}

// Three fields are read-only in the API description: the descriptor that the file registers
// says so in our field settings (as protoc reads them), and their tables carry the flag.
TEST(ConfigRegistration, ApiReadOnlyFieldsInTheDescriptor) {
  auto plain = record::Gunzip(record::Describe(File::kTable).gz);
  ASSERT_TRUE(plain.has_value()) << plain.error().Text();
  auto decoded = record::testutil::RunProtocDecode("tkctl/options.proto", "google.protobuf.FileDescriptorProto", *plain);
  ASSERT_EQ(decoded.exit_code, 0) << decoded.err;
  std::set<std::string> read_only;
  std::string message, field;
  std::istringstream lines(decoded.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  name: \"")) message = line.substr(9, line.size() - 10);
    if (line.starts_with("    name: \"")) field = line.substr(11, line.size() - 12);
    if (line.find("api_read_only: true") != std::string::npos) read_only.insert(message + "." + field);
  }
  EXPECT_EQ(read_only, (std::set<std::string>{"ManagedAddonStatus.projects", "WorkloadStatus.projects",
                                              "WorkloadStatus.clusterContainersInfoList",
                                              "BlueprintStatus.projects", "OverrideStatus.projects",
                                              "ClusterOverrideStatus.projects", "NamespaceStatus.generatedName",
                                              "TaskSetStatus.projects",
                                              "AgentPoolStatus.projects", "AgentStatus.projects", "RepositoryStatus.projects", "WorkloadTemplateSpec.projects",
                                              // The network-policy and mesh families' project shares.
                                              "NetworkPolicyProfileStatus.projects", "ClusterNetworkPolicyRuleStatus.projects",
                                              "NamespaceNetworkPolicyRuleStatus.projects", "ClusterNetworkPolicyStatus.projects",
                                              "NamespaceNetworkPolicyStatus.projects", "MeshProfileStatus.projects",
                                              "ClusterMeshRuleStatus.projects", "NamespaceMeshRuleStatus.projects",
                                              "ClusterMeshPolicyStatus.projects", "NamespaceMeshPolicyStatus.projects",
                                              // The cost and chargeback families' platform-filled members.
                                              "CostProfileStatus.projects", "ChargebackGroupStatus.reportStatus",
                                              "ChargebackGroupStatus.reportCount", "ChargebackGroupStatus.projects",
                                              "ChargebackGroupReportSpec.reportUrl", "ChargebackGroupReportSpec.reportLocation",
                                              // The add-on summary, secret provider class and OPA shares.
                                              "AddonSummary.projects", "SecretProviderClassStatus.projects",
                                              "OPAProfileStatus.projects", "OPAPolicyStatus.projects"}));

  auto flag = [](const record::MessageTable& t, int32_t number) {
    return (record::FindField(t, number)->flags & record::kApiReadOnly) != 0;
  };
  EXPECT_TRUE(flag(WorkloadStatus::kTable, 4));
  EXPECT_TRUE(flag(WorkloadStatus::kTable, 5));
  EXPECT_FALSE(flag(WorkloadStatus::kTable, 6));
  EXPECT_TRUE(flag(ManagedAddonStatus::kTable, 3));
  EXPECT_FALSE(flag(ManagedAddonStatus::kTable, 2));
}

TEST(ConfigRegistration, MessageNames) {
  EXPECT_EQ(File::XXX_MessageName(), "corvane.config.types.v2.File");
  EXPECT_EQ(WorkloadSnapshotCondition::XXX_MessageName(), "corvane.config.types.v2.WorkloadSnapshotCondition");
  EXPECT_EQ(PSPSettingSpec::XXX_MessageName(), "corvane.config.types.v2.PSPSettingSpec");
}

}  // namespace config_registration_test
}  // namespace tkctl::types::config
