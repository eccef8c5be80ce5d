// The v1 cluster records: every record of each schema file against protoc, the registered
// descriptors, and the bytes, texts and JSON that the records fix (enumerations as numbers,
// parts always written, present empty members, tolerations with all their texts, merge on
// decode, the codec's error texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infra/v1/cluster_aks_spec.rec.h"
#include "proto/types/infra/v1/cluster_imported_spec.rec.h"
#include "proto/types/infra/v1/cluster_pelvo_spec.rec.h"
#include "proto/types/infra/v1/credentials.rec.h"
#include "proto/types/infra/v1/types.rec.h"

namespace tkctl::types::infra::v1 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace records_test {

namespace tu = record::testutil;
using tu::Unhex;

// The records of a file (its map entry forms left out: protoc knows them only inside their
// holders).
std::vector<const record::MessageTable*> Records(const record::FileTable& f) {
  // Walks the file's message table in order, so the result keeps file order. The filter looks at
  // the end of the full name alone: any record whose name ends in "Entry" is left out, whether or
  // not it belongs to a map.
  std::vector<const record::MessageTable*> out;
  for (uint16_t i = 0; i < f.message_count; ++i)
    if (!std::string(f.messages[i]->full_name()).ends_with("Entry")) out.push_back(f.messages[i]);
  return out;
}

// Runs two comparisons per schema file: the records' encoding and the registered descriptor. The
// path locates the schema, while the shorter registered name is the one the file is known by in
// the registry.
TEST(InfraV1Records, SchemaFilesAgreeWithProtoc) {
  struct File {
    const record::FileTable* table;
    const char* path;
    const char* registered;
  } files[] = {
      {&kFile_types, "types/infra/v1/types.proto", "types.proto"},
      {&kFile_cluster_imported_spec, "types/infra/v1/cluster_imported_spec.proto", "cluster_imported_spec.proto"},
      {&kFile_cluster_pelvo_spec, "types/infra/v1/cluster_pelvo_spec.proto", "cluster_pelvo_spec.proto"},
      {&kFile_cluster_aks_spec, "types/infra/v1/cluster_aks_spec.proto", "cluster_aks_spec.proto"},
      {&kFile_credentials, "types/infra/v1/credentials.proto", "credentials.proto"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    auto records = Records(*f.table);
    // An empty list would let the comparison below pass without checking a single record.
    ASSERT_FALSE(records.empty());
    tu::ExpectEveryRecordAgreesWithProtoc(records, f.path);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.table, f.path, f.registered);
  }
}

// The name-table registry only; records in file order, each map entry form after its holder.
TEST(InfraV1Records, Registration) {
  // Looks each enumeration up in both registries; the second lookup has to come back null, so a
  // registration added to the descriptor registry by mistake would show up here.
  for (const char* e : {"InfraStatus", "ClusterConditionType", "ConditionStatus"}) {
    std::string name = std::string("corvane.infra.types.v1.") + e;
    EXPECT_NE(record::FindEnum(name, record::Registry::kNameTable), nullptr) << name;
    EXPECT_EQ(record::FindEnum(name, record::Registry::kDescriptor), nullptr) << name;
  }
  // Each row pins a record's full name and its place in the schema: path0 is the index among the
  // file's top-level messages and path1 the index inside the holder. ErrorDetail, for example, is
  // message 0 inside message 32, so its row ends in 32, 0.
  struct Case {
    const record::MessageTable* table;
    const char* name;
    int path0;
    int path1;  // -1: top level
  } cases[] = {
      {&Cluster::kTable, "corvane.infra.types.v1.Cluster", 0, -1},
      {&CommonClusterStatus::kTable, "corvane.infra.types.v1.CommonClusterStatus", 1, -1},
      {&ClusterSpec::kTable, "corvane.infra.types.v1.ClusterSpec", 2, -1},
      {&ConfigObject::kTable, "corvane.infra.types.v1.ConfigObject", 3, -1},
      {&BlueprintConfig::kTable, "corvane.infra.types.v1.BlueprintConfig", 7, -1},
      {&ClusterConfig::kTable, "corvane.infra.types.v1.ClusterConfig", 8, -1},
      {&ProxyConfig::kTable, "corvane.infra.types.v1.ProxyConfig", 9, -1},
      {&SystemComponentsPlacement::kTable, "corvane.infra.types.v1.SystemComponentsPlacement", 10, -1},
      {&Sharing::kTable, "corvane.infra.types.v1.Sharing", 11, -1},
      {&Projects::kTable, "corvane.infra.types.v1.Projects", 12, -1},
      {&DaemonSetOverride::kTable, "corvane.infra.types.v1.DaemonSetOverride", 13, -1},
      {&ClusterList::kTable, "corvane.infra.types.v1.ClusterList", 14, -1},
      {&AksWorkloadIdentity::kTable, "corvane.infra.types.v1.AksWorkloadIdentity", 37, -1},
      {&K8sserviceaccountMetadata::kTable, "corvane.infra.types.v1.K8sserviceaccountMetadata", 46, -1},
      {&AksWorkloadIdentityServiceAccountStatus::kTable, "corvane.infra.types.v1.AksWorkloadIdentityServiceAccountStatus", 51, -1},
      {&AwsCFStackError_ErrorDetail::kTable, "corvane.infra.types.v1.AwsCFStackError.ErrorDetail", 32, 0},
      {&EKSPodIdentity::kTable, "corvane.infra.types.v1.EKSPodIdentity", 52, -1},
      {&ImportedConfigObject::kTable, "corvane.infra.types.v1.ImportedConfigObject", 0, -1},
      {&PelvoConfigObject::kTable, "corvane.infra.types.v1.PelvoConfigObject", 0, -1},
      {&PelvoNodeSshConfig::kTable, "corvane.infra.types.v1.PelvoNodeSshConfig", 9, -1},
      {&AksConfigObject::kTable, "corvane.infra.types.v1.AksConfigObject", 4, -1},
      {&AksSpec::kTable, "corvane.infra.types.v1.AksSpec", 6, -1},
      {&Managedcluster::kTable, "corvane.infra.types.v1.Managedcluster", 0, -1},
      {&AddonProfile::kTable, "corvane.infra.types.v1.addonProfile", 25, -1},
      {&Additionalmetadata::kTable, "corvane.infra.types.v1.Additionalmetadata", 31, -1},
      {&Upgradesettings::kTable, "corvane.infra.types.v1.Upgradesettings", 72, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.table->full_name(), c.name);
    // Compares addresses: the registry must return this very table, not an equal copy.
    EXPECT_EQ(record::FindMessage(c.name, record::Registry::kNameTable), c.table);
    EXPECT_EQ(record::FindMessage(c.name, record::Registry::kDescriptor), nullptr);
    auto d = record::Describe(*c.table);
    // The path has one step for a top-level record and two for a nested one. The size is asserted
    // first because the lines below index into it.
    ASSERT_EQ(d.path.size(), c.path1 < 0 ? 1u : 2u);
    EXPECT_EQ(d.path[0], c.path0);
    if (c.path1 >= 0) {
      EXPECT_EQ(d.path[1], c.path1);
    }
  }
  // Inserting or removing a record in the schema changes these counts, and also the indexes in the
  // rows above for whatever follows it.
  EXPECT_EQ(Records(kFile_types).size(), 56u);
  EXPECT_EQ(kFile_types.message_count, 56u + 6u);  // and the six map entry forms
  // Each entry form right after its holder, in field order.
  std::vector<std::string> order;
  // Collects the full names, entry forms included, so that neighbours can be compared by position.
  for (uint16_t i = 0; i < kFile_types.message_count; ++i) order.push_back(kFile_types.messages[i]->full_name());
  const std::string p = "corvane.infra.types.v1.";
  for (const auto& [holder, entry] : std::vector<std::pair<std::string, std::string>>{
           {"SystemComponentsPlacement", "SystemComponentsPlacement.NodeSelectorEntry"},
           {"AksWorkloadIdentitySpecMetadata", "AksWorkloadIdentitySpecMetadata.TagsEntry"},
           {"K8sserviceaccountMetadata", "K8sserviceaccountMetadata.AnnotationsEntry"},
           {"K8sserviceaccountMetadata.AnnotationsEntry", "K8sserviceaccountMetadata.LabelsEntry"},
           {"EKSPodIdentity", "EKSPodIdentity.TagsEntry"},
           {"EKSPodIdentity.TagsEntry", "EKSPodIdentity.WellKnownPoliciesEntry"}}) {
    // In each pair the second name must directly follow the first. K8sserviceaccountMetadata has
    // two maps, so its LabelsEntry follows AnnotationsEntry and not the holder itself; the same
    // goes for the two maps of EKSPodIdentity.
    auto at = std::find(order.begin(), order.end(), p + holder);
    ASSERT_NE(at, order.end()) << holder;
    // Guards the read of the next element when the holder is the last name in the list.
    ASSERT_NE(at + 1, order.end()) << holder;
    EXPECT_EQ(*(at + 1), p + entry);
    EXPECT_NE(record::FindMessage(p + entry, record::Registry::kNameTable), nullptr) << entry;
  }
  // Counts the records without map entry forms, as the helper filters them out.
  EXPECT_EQ(Records(kFile_cluster_aks_spec).size(), 73u);
  // The files follow their records: present in the name-table registry and absent from the other.
  // The credentials file is not in this list because it registers in both.
  for (const char* f : {"types.proto", "cluster_imported_spec.proto", "cluster_pelvo_spec.proto", "cluster_aks_spec.proto"}) {
    EXPECT_NE(record::FindFile(f, record::Registry::kNameTable), nullptr) << f;
    EXPECT_EQ(record::FindFile(f, record::Registry::kDescriptor), nullptr) << f;
  }
}

// Covers names, table contents and JSON of the enumerations. A number without a name prints as its
// decimal text, so 9 gives "9" and -1 gives "-1" instead of an error.
TEST(InfraV1Records, Enumerations) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {String(InfraStatus::ClusterOperationFailed), "ClusterOperationFailed"},
      {String(InfraStatus::ClusterOperationNone), "ClusterOperationNone"},
      {String(static_cast<InfraStatus>(9)), "9"},
      {String(ClusterConditionType::ClusterReady), "ClusterReady"},
      {String(ClusterConditionType::InvalidValue), "InvalidValue"},
      {String(ConditionStatus::Unknown), "Unknown"},
      {String(ConditionStatus::True), "True"},
      {String(static_cast<ConditionStatus>(-1)), "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Values as the tables hold them, and the file's enumerations in their order.
  ASSERT_EQ(kFile_types.enum_count, 3u);
  // Address comparison again: the file must point at the same tables that the enumerations use
  // elsewhere.
  EXPECT_EQ(kFile_types.enums[0], &InfraStatus_table);
  EXPECT_EQ(kFile_types.enums[1], &ClusterConditionType_table);
  EXPECT_EQ(kFile_types.enums[2], &ConditionStatus_table);
  // The counts include the zero value, so adding a value to the schema means changing a number
  // here.
  EXPECT_EQ(InfraStatus_table.value_count, 4u);
  EXPECT_EQ(ClusterConditionType_table.value_count, 8u);
  EXPECT_EQ(ConditionStatus_table.value_count, 4u);
  // JSON: numbers both ways; a number without a name is kept.
  CommonClusterStatus s;
  // The applied status has the value 2, which is what the JSON shows in place of its name.
  s.infraStatus = InfraStatus::ClusterOperationApplied;
  EXPECT_EQ(*s.MarshalJSON(), R"({"infraStatus":2})");
  // 9 has no name in this enumeration; it must survive the JSON read and then be written in binary
  // as key 08 (field 1, varint) and value 09.
  ASSERT_TRUE(s.UnmarshalJSON(R"({"infraStatus":9})"));
  EXPECT_EQ(static_cast<int32_t>(s.infraStatus), 9);
  EXPECT_EQ(tu::Hex(*s.Marshal()), "08 09");
  // The zero value is left out, so a default record writes an empty object.
  EXPECT_EQ(*CommonClusterStatus{}.MarshalJSON(), "{}");
}

// Pins exact wire bytes. A key byte is the field number times 8 plus the wire type, so 42 is field
// 8 with a length-delimited value, and 42 00 is that field present but empty. Each record below
// sets just what its row needs, which keeps the expected bytes short enough to check by hand.
TEST(InfraV1Records, BytesTheRecordsFix) {
  Cluster empty;
  ClusterSpec eks;
  // Creates the configuration without content. Presence alone must produce 42 00, while a
  // specification without it writes nothing for field 8.
  eks.eksConfig.emplace();
  ClusterSpec eksRaw;
  // The two bytes of the raw text sit in the inner field 1, giving 0a 02 7b 7d, and the outer
  // length is therefore 04.
  eksRaw.eksConfig.emplace().raw = "{}";
  Cluster withStatus;
  // Adds 22 00 at the end of the empty cluster's bytes: field 4 is written when present, in
  // contrast to the parts that are written regardless.
  withStatus.status.emplace();
  CommonClusterStatus applied;
  applied.infraStatus = InfraStatus::ClusterOperationApplied;
  CommonClusterStatus negative;
  // A negative enumeration value is sign-extended to 64 bits before encoding, so -1 takes ten
  // bytes and not five.
  negative.infraStatus = static_cast<InfraStatus>(-1);
  ImportedConfigObject imported;
  imported.provision_environment = "CLOUD";
  imported.kubernetes_provider = "AKS";
  ImportedConfigObject longLocation;
  // 200 does not fit in seven bits, so the length takes two bytes: c8 01 is 72 + 1 * 128. The row
  // compares just the key and the length.
  longLocation.location = std::string(200, 'x');
  BlueprintConfig blueprint;
  blueprint.name = "a";
  blueprint.version = "1";
  ProxyConfig proxyOn;
  proxyOn.enabled = true;
  // Starts from a copy with enabled already set. The new flag is field 5 and enabled is field 6,
  // so 28 01 comes before 30 01 although it was set later.
  ProxyConfig proxyBoth = proxyOn;
  proxyBoth.allowInsecureBootstrap = true;
  Sharing shared;
  shared.enabled = true;
  // The project's bytes 0a 01 70 are three long, hence 12 03 before them.
  shared.projects.emplace_back().name = "p";
  Sharing emptyProject;
  // A list element is written even when it has no content; leaving out 12 00 would change the
  // number of projects after decoding.
  emptyProject.projects.emplace_back();
  SystemComponentsPlacement override;
  override.daemonSetOverride.emplace();
  SystemComponentsPlacement selector;
  // A map entry writes both key and value, even an empty one: the trailing 12 00 is the empty
  // value.
  selector.nodeSelector["a"] = "";
  SystemComponentsPlacement toleration;
  // A toleration writes its four texts although all are empty, eight bytes in total; the optional
  // seconds stay out because they are absent.
  toleration.tolerations.emplace_back();
  SystemComponentsPlacement tolerationZero;
  // Zero seconds that are present must differ from absent seconds, so 28 00 is added and the
  // length grows from 08 to 0a.
  tolerationZero.tolerations.emplace_back().tolerationSeconds = 0;

  // The longest rows come from parts that are written unset. In the empty cluster, 12 0f opens the
  // metadata, and 1a 0b opens a timestamp whose ten-byte varint is -62135596800, the start of year
  // 1 in Unix seconds. The final 1a 00 is the empty specification.
  struct Case {
    const char* what;
    std::string hex;
    const char* want;
  } cases[] = {
      {"empty cluster", tu::MarshalHex(empty), "0a 00 12 0f 1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01 42 00 1a 00"},
      {"empty list", tu::MarshalHex(ClusterList{}), "0a 00 12 00"},
      {"present empty status", tu::MarshalHex(withStatus),
       "0a 00 12 0f 1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01 42 00 1a 00 22 00"},
      {"empty eks config", tu::MarshalHex(eks), "42 00"},
      {"eks config {}", tu::MarshalHex(eksRaw), "42 04 0a 02 7b 7d"},
      {"status applied", tu::MarshalHex(applied), "08 02"},
      {"status none", tu::MarshalHex(CommonClusterStatus{}), ""},
      {"status -1", tu::MarshalHex(negative), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"imported", tu::MarshalHex(imported), "0a 05 43 4c 4f 55 44 12 03 41 4b 53"},
      {"imported empty", tu::MarshalHex(ImportedConfigObject{}), ""},
      {"long text", tu::MarshalHex(longLocation).substr(0, 8), "1a c8 01"},
      {"blueprint", tu::MarshalHex(blueprint), "0a 01 61 12 01 31"},
      {"proxy enabled", tu::MarshalHex(proxyOn), "30 01"},
      {"proxy both", tu::MarshalHex(proxyBoth), "28 01 30 01"},
      {"sharing", tu::MarshalHex(shared), "08 01 12 03 0a 01 70"},
      {"sharing empty", tu::MarshalHex(Sharing{}), ""},
      {"project without a name", tu::MarshalHex(emptyProject), "12 00"},
      {"present empty override", tu::MarshalHex(override), "1a 00"},
      {"selector with an empty value", tu::MarshalHex(selector), "12 05 0a 01 61 12 00"},
      {"empty toleration", tu::MarshalHex(toleration), "0a 08 0a 00 12 00 1a 00 22 00"},
      {"toleration seconds 0", tu::MarshalHex(tolerationZero), "0a 0a 0a 00 12 00 1a 00 22 00 28 00"},
      {"empty placement", tu::MarshalHex(SystemComponentsPlacement{}), ""},
      {"empty override", tu::MarshalHex(DaemonSetOverride{}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hex, c.want) << c.what;
}

// Feeds handwritten bytes to the decoders. Decoding adds to what a record already holds: single
// texts are replaced, lists grow, and nested records merge.
TEST(InfraV1Records, Decoding) {
  // Merging, replacing, appending and skipping.
  ImportedConfigObject loc;
  // Field 3 occurs twice, first as "ab" and then as "c"; the last occurrence wins.
  ASSERT_TRUE(loc.Unmarshal(Unhex("1a 02 61 62 1a 01 63")));
  EXPECT_EQ(loc.location, "c");
  ImportedConfigObject skipped;
  // After field 1 come unknown values in each skippable shape: a varint (20), a fixed64 (29), a
  // text (22), a fixed32 (2d) and a group (23 to 24). Skipping one by the wrong length would make
  // the following bytes be read as keys.
  ASSERT_TRUE(skipped.Unmarshal(Unhex("0a 01 61 20 05 29 01 02 03 04 05 06 07 08 22 01 78 2d 01 02 03 04 23 08 01 24")));
  EXPECT_EQ(skipped.provision_environment, "a");
  // Skipped fields are not kept, so writing again yields field 1 alone.
  EXPECT_EQ(tu::MarshalHex(skipped), "0a 01 61");
  ClusterSpec spec;
  // The type is field 5, and it must still be found after a text in field 1 and a number in field
  // 2.
  ASSERT_TRUE(spec.Unmarshal(Unhex("0a 01 61 10 07 2a 03 61 77 73")));
  EXPECT_EQ(spec.type, "aws");
  Sharing sharing;
  // A bool accepts any non-zero varint, here 2, and 12 00 adds a project without a name.
  ASSERT_TRUE(sharing.Unmarshal(Unhex("08 02 12 00")));
  EXPECT_TRUE(sharing.enabled);
  // The same record is decoded into a second time without a reset, so the list goes from one
  // project to two.
  ASSERT_TRUE(sharing.Unmarshal(Unhex("12 00")));
  EXPECT_EQ(sharing.projects.size(), 2u);
  SystemComponentsPlacement sel;
  // The first entry holds a value and no key, which decodes as the empty key; the second has the
  // key "a". Two distinct keys result.
  ASSERT_TRUE(sel.Unmarshal(Unhex("12 02 12 00 12 05 0a 01 61 12 00")));
  EXPECT_EQ(sel.nodeSelector.size(), 2u);
  EXPECT_EQ(sel.nodeSelector.at(""), "");
  ClusterSpec merged;
  // Field 3 arrives in two pieces, one with the name and one with the version. If the second
  // replaced the first, the name would be lost.
  ASSERT_TRUE(merged.Unmarshal(Unhex("1a 03 0a 01 61 1a 03 12 01 31")));
  ASSERT_TRUE(merged.blueprintConfig);
  EXPECT_EQ(merged.blueprintConfig->name, "a");
  EXPECT_EQ(merged.blueprintConfig->version, "1");
  CommonClusterStatus neg;
  // The ten-byte varint is the mirror of the writing case for -1 and must come back as a negative
  // number.
  ASSERT_TRUE(neg.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int32_t>(neg.infraStatus), -1);
  ImportedConfigObject partial;
  // Field 2 is complete, but field 3 announces five bytes and just two follow.
  auto cut = partial.Unmarshal(Unhex("12 01 61 1a 05 61 62"));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().Text(), "unexpected EOF");
  // There is no rollback on failure: the field decoded before the cut stays in the record.
  EXPECT_EQ(partial.kubernetes_provider, "a");

  // Each input is as short as its error allows. 0c is field 1 with wire type 4, an end group
  // without a start; 00 is field number 0; 16 is field 2 with wire type 6. In 0a 02 08 00 the
  // fault is inside the nested toleration, and the text names the inner field Key with no mention
  // of the outer one. Nested types are named by their last part, as ErrorDetail shows.
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<Cluster>("0c"), "proto: Cluster: wiretype end group for non-group"},
      {tu::UnmarshalError<ClusterList>("00"), "proto: ClusterList: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Cluster>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<Cluster>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<ClusterList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<CommonClusterStatus>("0a 00"), "proto: wrong wireType = 2 for field InfraStatus"},
      {tu::UnmarshalError<ClusterSpec>("68 00"), "proto: wrong wireType = 0 for field PelvoConfig"},
      {tu::UnmarshalError<ImportedConfigObject>("08 01"), "proto: wrong wireType = 0 for field ProvisionEnvironment"},
      {tu::UnmarshalError<ImportedConfigObject>("0c"), "proto: ImportedConfigObject: wiretype end group for non-group"},
      {tu::UnmarshalError<SystemComponentsPlacement>("10 00"), "proto: wrong wireType = 0 for field NodeSelector"},
      {tu::UnmarshalError<SystemComponentsPlacement>("0c"),
       "proto: SystemComponentsPlacement: wiretype end group for non-group"},
      {tu::UnmarshalError<SystemComponentsPlacement>("0a 02 08 00"), "proto: wrong wireType = 0 for field Key"},
      {tu::UnmarshalError<AwsCFStackError_ErrorDetail>("0c"), "proto: ErrorDetail: wiretype end group for non-group"},
      {tu::UnmarshalError<CommonClusterStatus>("08 ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<ConfigObject>("0a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<ConfigObject>("0a 05 61"), "unexpected EOF"},
      {tu::UnmarshalError<ConfigObject>("16"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<ConfigObject>("15 01 02"), "unexpected EOF"},
      {tu::UnmarshalError<Projects>("0a"), "unexpected EOF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Checks key spelling and which zero values are written. The rule differs by record: an empty
// Sharing still writes enabled as false, while an empty ProxyConfig writes nothing at all.
TEST(InfraV1Records, JsonOfTheSpecMembers) {
  Sharing shared;
  shared.enabled = true;
  shared.projects.emplace_back().name = "p";
  ImportedConfigObject imported;
  // The key is the snake-case name as declared.
  ASSERT_TRUE(imported.UnmarshalJSON(R"({"provision_environment":"ONPREM"})"));
  ImportedConfigObject camel;
  // The camel-case spelling is an unknown key: the read succeeds and the field stays empty.
  ASSERT_TRUE(camel.UnmarshalJSON(R"({"provisionEnvironment":"ONPREM"})"));
  SystemComponentsPlacement placement;
  // Inserted as b, then a, so the expected a, b order proves that the map's keys are sorted on
  // writing.
  placement.nodeSelector["b"] = "2";
  placement.nodeSelector["a"] = "1";
  auto& t = placement.tolerations.emplace_back();
  t.key = "k";
  // Present with value zero, so the key must appear, unlike the toleration's empty texts, which
  // JSON leaves out.
  t.tolerationSeconds = 0;
  ConfigObject raw;
  // On its own this record treats raw as plain bytes and writes base64: the two bytes {} become
  // "e30=". Within an aws-eks specification the same bytes are written as JSON instead.
  raw.raw = "{}";
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {*shared.MarshalJSON(), R"({"enabled":true,"projects":[{"name":"p"}]})"},
      {*Sharing{}.MarshalJSON(), R"({"enabled":false})"},
      {*ProxyConfig{}.MarshalJSON(), "{}"},
      {imported.provision_environment, "ONPREM"},
      {camel.provision_environment, ""},
      {*placement.MarshalJSON(), R"({"tolerations":[{"key":"k","tolerationSeconds":0}],"nodeSelector":{"a":"1","b":"2"}})"},
      {*raw.MarshalJSON(), R"({"raw":"e30="})"},
      {*ClusterList{}.MarshalJSON(), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The specification's own JSON form: the configuration member chosen by the type, read from
// "clusterConfig" and written per type; GKE refused both ways.
std::string Outcome(const utils::Result<void>& r) { return r ? "ok" : r.error().Text(); }
// Gives the written text on success and the error text otherwise, so one expected column can hold
// both kinds of row.
std::string Outcome(const utils::Result<std::string>& r) { return r ? *r : r.error().Text(); }

// Covers the read in four parts: the table of single reads into a fresh record, reads over a
// record that already holds values, reads that fail, and reads refused because of the type already
// held.
TEST(InfraV1Records, SpecJsonRead) {
  const std::string kGkeRead =
      "UnmarshalJSON invoked in spoke for GKE. incorrect path since no unmarshal required for GKE on spoke";
  // For aws-eks the bytes of clusterConfig are kept verbatim, inner blanks included, whatever kind
  // of value they are. The key has to match exactly, whereas "Type" is accepted for "type". A
  // missing clusterConfig is fine for aws-eks but ends an imported read with an error, while an
  // explicit null is accepted there and creates an empty configuration.
  struct Case {
    const char* json;
    std::string want;       // "ok" or the error text
    const char* type;       // the type afterwards
    // Null and "" mean different things in this column: no configuration at all, against one that
    // is present with no bytes.
    const char* eks;        // eksConfig's raw bytes; null: no eksConfig
    bool imported, aks;     // members held afterwards
  } cases[] = {
      {R"({"type":"aws-eks","clusterConfig":{"region":"x"}})", "ok", "aws-eks", R"({"region":"x"})", false, false},
      {R"({"type":"aws-eks","clusterConfig": { "region" : "x" } })", "ok", "aws-eks", R"({ "region" : "x" })", false, false},
      {R"({"type":"aws-eks","clusterConfig":"text"})", "ok", "aws-eks", R"("text")", false, false},
      {R"({"type":"aws-eks"})", "ok", "aws-eks", "", false, false},
      {R"({"type":"aws-eks","ClusterConfig":{}})", "ok", "aws-eks", "", false, false},
      {R"({"Type":"aws-eks","clusterConfig":[1]})", "ok", "aws-eks", "[1]", false, false},
      {R"({"type":"imported"})", "unexpected end of JSON input", "imported", nullptr, false, false},
      {R"({"type":"imported","clusterConfig":null})", "ok", "imported", nullptr, true, false},
      {R"({"type":"imported","clusterConfig":{"provision_environment":"CLOUD"}})", "ok", "imported", nullptr, true, false},
      {R"({"type":"aks","clusterConfig":{"kind":"aksClusterConfig"}})", "ok", "aks", nullptr, false, true},
      {R"({"type":"aks","clusterConfig":7})", "json: cannot unmarshal number into Go value of type AksConfigObject",
       "aks", nullptr, false, false},
      {R"({"type":"pelvo","clusterConfig":{"a":1}})", "ok", "pelvo", nullptr, false, false},
      {R"({"type":"AWS-EKS","clusterConfig":{}})", "ok", "AWS-EKS", nullptr, false, false},
      {R"({"type":"Gke"})", "ok", "Gke", nullptr, false, false},
      {R"({"type":"aws-eks","sharing":{"enabled":true},"drift":{"enabled":false,"action":"Deny"},"config":5})", "ok",
       "aws-eks", "", false, false},
      {R"(null)", "ok", "", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    ClusterSpec spec;
    EXPECT_EQ(Outcome(spec.UnmarshalJSON(c.json)), c.want);
    EXPECT_EQ(spec.type, c.type);
    // Presence is compared separately from content, because an empty raw text alone could not tell
    // the two apart.
    EXPECT_EQ(bool(spec.eksConfig), c.eks != nullptr);
    // Skips the dereference when the presence check above has already failed.
    if (c.eks && spec.eksConfig) {
      EXPECT_EQ(spec.eksConfig->raw, c.eks);
    }
    EXPECT_EQ(bool(spec.importedConfig), c.imported);
    EXPECT_EQ(bool(spec.aksConfig), c.aks);
    // One row does carry a sharing object, so this shows that the key is not stored. The failing
    // inputs further down show that its type is checked all the same.
    EXPECT_FALSE(spec.sharing);
    // Pelvo is a type the read accepts, yet its configuration is not filled from clusterConfig.
    EXPECT_FALSE(spec.pelvoConfig);
  }

  // The common fields are replaced (a missing key empties its field); the others are kept.
  ClusterSpec held;
  // Sets both kinds of field: those the read replaces, such as the credentials and the blueprint,
  // and those it must leave alone.
  held.cloudCredentials = "old";
  held.blueprintConfig.emplace().name = "bp";
  held.crossAccountRoleArn = "arn";
  held.sharing.emplace().enabled = true;
  held.pelvoConfig.emplace();
  held.aksConfig.emplace().kind = "kept";
  // The input names sharing and crossAccountRoleArn with new values on purpose, to prove that the
  // old ones survive even when the keys are present.
  ASSERT_TRUE(held.UnmarshalJSON(R"({"type":"aws-eks","sharing":{"enabled":false},"crossAccountRoleArn":"new"})"));
  // The key is missing from the input, so the old text is cleared and not kept.
  EXPECT_EQ(held.cloudCredentials, "");
  EXPECT_FALSE(held.blueprintConfig);
  EXPECT_EQ(held.crossAccountRoleArn, "arn");
  ASSERT_TRUE(held.sharing);
  // The input said false; the held true shows that the key was ignored.
  EXPECT_TRUE(held.sharing->enabled);
  EXPECT_TRUE(held.pelvoConfig);
  EXPECT_EQ(held.aksConfig->kind, "kept");
  // Choosing aws-eks creates this configuration even though the input has no clusterConfig, and
  // its raw text is then empty.
  ASSERT_TRUE(held.eksConfig);
  EXPECT_EQ(held.eksConfig->raw, "");
  // A second read with another type replaces the common fields again.
  ASSERT_TRUE(held.UnmarshalJSON(R"({"type":"pelvo","cloudCredentials":"c","proxyConfig":{"httpProxy":"h"}})"));
  EXPECT_EQ(held.cloudCredentials, "c");
  EXPECT_EQ(held.proxyConfig->httpProxy, "h");
  // Changing the type does not remove the configuration that an earlier type created.
  EXPECT_TRUE(held.eksConfig);

  // A key of the wrong type fails the read and leaves the specification as it was.
  for (const char* bad : {R"({"type":5})", R"({"type":"pelvo","sharing":3})", R"({"type":"pelvo","drift":"on"})",
                          R"({"type":"pelvo","drift":{"enabled":"yes"}})", R"({"type":"pelvo","drift":{"action":1}})",
                          R"({"type":"pelvo","blueprintConfig":[]})", "[]", "{"}) {
    SCOPED_TRACE(bad);
    ClusterSpec kept;
    // Both values differ from what the inputs would set, so a partial update would be visible
    // below.
    kept.type = "imported";
    kept.cloudCredentials = "c";
    // The inputs put the wrong kind of value at different depths, followed by a document that is
    // an array and one that is cut short.
    EXPECT_FALSE(kept.UnmarshalJSON(bad));
    EXPECT_EQ(kept.type, "imported");
    EXPECT_EQ(kept.cloudCredentials, "c");
  }
  ClusterSpec drift;
  // The error names the path down to the nested key, so the text depends on where the mismatch
  // happens, not just on its kind.
  EXPECT_EQ(Outcome(drift.UnmarshalJSON(R"({"type":"pelvo","drift":{"enabled":"yes"}})")),
            "json: cannot unmarshal string into Go struct field infra.clusterSpec.drift.enabled of type bool");

  // A failed configuration read leaves the common fields already replaced.
  ClusterSpec half;
  // The order inside the read matters here: common fields are stored first and the configuration
  // is read after them, so the new credentials remain although the call fails.
  half.cloudCredentials = "old";
  EXPECT_EQ(Outcome(half.UnmarshalJSON(R"({"type":"imported","cloudCredentials":"new"})")), "unexpected end of JSON input");
  EXPECT_EQ(half.cloudCredentials, "new");
  // The configuration itself is not created when its value is missing.
  EXPECT_FALSE(half.importedConfig);

  // A GKE specification read once refuses every later read, whatever the letter case.
  for (const char* gke : {"Gke", "GKE", "gke"}) {
    SCOPED_TRACE(gke);
    ClusterSpec spec;
    // The type already in the record decides, not the one in the input, which asks for aws-eks.
    spec.type = gke;
    spec.cloudCredentials = "c";
    EXPECT_EQ(Outcome(spec.UnmarshalJSON(R"({"type":"aws-eks"})")), kGkeRead);
    // Neither the type nor the credentials change, so the refusal comes before any field is
    // stored.
    EXPECT_EQ(spec.type, gke);
    EXPECT_EQ(spec.cloudCredentials, "c");
    EXPECT_FALSE(spec.eksConfig);
  }
}

// Writing chooses a form by the exact type text. The records are built first, and the table then
// pairs each with its JSON or its error text.
TEST(InfraV1Records, SpecJsonWrite) {
  const std::string kUnknown = "invalid or unknown cluster type";
  const std::string kGkeWrite =
      "MarshalJSON invoked in spoke for GKE. incorrect path since no marshaling required for GKE on spoke";
  // Builds a specification with just the type set; the table also calls it directly for rows that
  // need nothing more.
  auto spec = [](const char* type) {
    ClusterSpec s;
    s.type = type;
    return s;
  };
  ClusterSpec eks = spec("aws-eks");
  eks.cloudCredentials = "c1";
  // The blanks are there to show that writing compacts the raw text: the result holds {"a":1}.
  eks.eksConfig.emplace().raw = "{ \"a\" : 1 }";
  // Extends a copy so that the shorter record stays as it is for its own row.
  ClusterSpec eksFull = eks;
  eksFull.blueprintConfig.emplace().name = "bp";
  eksFull.proxyConfig.emplace().httpProxy = "h";
  eksFull.systemComponentsPlacement.emplace().nodeSelector["k"] = "v";
  // This value, the role text and the aks configuration set below do not appear in the expected
  // aws-eks output; they are here to prove that they are left out.
  eksFull.sharing.emplace().enabled = true;
  eksFull.crossAccountRoleArn = "arn";
  eksFull.aksConfig.emplace().kind = "k";
  ClusterSpec eksEmpty = spec("aws-eks");
  // A present configuration with an empty raw text writes no "config" key, the same result as
  // having no configuration.
  eksEmpty.eksConfig.emplace();
  ClusterSpec eksBad = spec("aws-eks");
  // Raw text is checked when it is written, not when it is stored, so an unfinished object can be
  // held but makes the write fail.
  eksBad.eksConfig.emplace().raw = "{";
  ClusterSpec eksTwo = spec("aws-eks");
  // A complete value followed by more text is refused as well; the raw text must be exactly one
  // JSON value.
  eksTwo.eksConfig.emplace().raw = "{} x";
  ClusterSpec imported = spec("imported");
  imported.cloudCredentials = "c1";
  // Inside a specification this key is written as provisionEnvironment, although the record's own
  // reader accepts just the snake-case spelling.
  imported.importedConfig.emplace().provision_environment = "CLOUD";
  ClusterSpec aks = spec("aks");
  // The aks form differs from the aws-eks form: it also writes sharing, the role text and an aws
  // configuration held beside its own. There raw bytes appear as base64, a false enabled is
  // dropped, and the toleration's seconds are the quoted text "5".
  aks.aksConfig.emplace().kind = "aksClusterConfig";
  aks.eksConfig.emplace().raw = "{}";
  aks.sharing.emplace().projects.emplace_back().name = "p";
  aks.crossAccountRoleArn = "arn";
  aks.systemComponentsPlacement.emplace().tolerations.emplace_back().tolerationSeconds = 5;
  struct Case {
    const char* what;
    // A reference works even for the rows that call the helper in place: binding a temporary in a
    // braced aggregate extends its life to that of the array.
    const ClusterSpec& spec;
    std::string want;
  } cases[] = {
      {"aws-eks", eks, R"({"cloudCredentials":"c1","type":"aws-eks","config":{"a":1}})"},
      {"aws-eks with every common field",
       eksFull,
       R"({"blueprintConfig":{"name":"bp"},"cloudCredentials":"c1","type":"aws-eks",)"
       R"("systemComponentsPlacement":{"nodeSelector":{"k":"v"}},"proxyConfig":{"httpProxy":"h"},"config":{"a":1}})"},
      {"aws-eks, empty raw", eksEmpty, R"({"type":"aws-eks"})"},
      {"aws-eks, no member", spec("aws-eks"), R"({"type":"aws-eks"})"},
      {"aws-eks, invalid raw", eksBad,
       "invalid character end of input looking for beginning of object key string at offset 1 of JSON input"},
      {"aws-eks, two values", eksTwo, "invalid character 'x' after top-level value"},
      {"imported", imported, R"({"cloudCredentials":"c1","type":"imported","importedConfig":{"provisionEnvironment":"CLOUD"}})"},
      {"aks",
       aks,
       R"({"type":"aks","systemComponentsPlacement":{"tolerations":[{"tolerationSeconds":"5"}]},)"
       R"("eksConfig":{"raw":"e30="},"aksConfig":{"kind":"aksClusterConfig"},"sharing":{"projects":[{"name":"p"}]},)"
       R"("crossAccountRoleArn":"arn"})"},
      {"empty type", spec(""), kUnknown},
      {"pelvo", spec("pelvo"), kUnknown},
      {"Eksa_bm", spec("Eksa_bm"), kUnknown},
      {"exact text only", spec("AWS-EKS"), kUnknown},
      {"Gke", spec("Gke"), kGkeWrite},
      {"GKE", spec("GKE"), kGkeWrite},
  };
  // The type comparison is exact for the writable types, so "AWS-EKS" is unknown, while "Gke" and
  // "GKE" both get the refusal of their own.
  for (const auto& c : cases) EXPECT_EQ(Outcome(c.spec.MarshalJSON()), c.want) << c.what;
}

// Written and read back: aws-eks keeps its common fields but not its configuration (written
// under "config", read from "clusterConfig"); aks and imported have no "clusterConfig" to read.
TEST(InfraV1Records, SpecJsonRoundTrips) {
  // Sets one common text, one common record and the configuration, so the read back shows which of
  // them survive.
  ClusterSpec eks;
  eks.type = "aws-eks";
  eks.cloudCredentials = "c1";
  eks.blueprintConfig.emplace().version = "v1";
  eks.eksConfig.emplace().raw = R"({"a":1})";
  auto text = eks.MarshalJSON();
  ASSERT_TRUE(text);
  ClusterSpec back;
  ASSERT_TRUE(back.UnmarshalJSON(*text));
  EXPECT_EQ(back.type, "aws-eks");
  EXPECT_EQ(back.cloudCredentials, "c1");
  EXPECT_EQ(back.blueprintConfig->version, "v1");
  // The configuration exists because the type asks for it, but it is empty: the reader found no
  // key that it looks for.
  ASSERT_TRUE(back.eksConfig);
  EXPECT_EQ(back.eksConfig->raw, "");
  for (const char* type : {"imported", "aks"}) {
    SCOPED_TRACE(type);
    // No configuration is set, and writing still succeeds for both types; it is the read that
    // needs one.
    ClusterSpec s;
    s.type = type;
    s.cloudCredentials = "c1";
    auto written = s.MarshalJSON();
    ASSERT_TRUE(written);
    ClusterSpec read;
    EXPECT_EQ(Outcome(read.UnmarshalJSON(*written)), "unexpected end of JSON input");
    // The type and the credentials are stored before the configuration read fails, so they are
    // available even after the error.
    EXPECT_EQ(read.type, type);
    EXPECT_EQ(read.cloudCredentials, "c1");
  }
  // A cluster's spec goes through the same form both ways.
  Cluster cluster;
  // Shows that the nested specification uses the special reader: with a plain record reader the
  // raw bytes would not be taken from clusterConfig.
  ASSERT_TRUE(cluster.UnmarshalJSON(R"({"kind":"Cluster","spec":{"type":"aws-eks","clusterConfig":{"r":"x"}}})"));
  ASSERT_TRUE(cluster.spec.eksConfig);
  EXPECT_EQ(cluster.spec.eksConfig->raw, R"({"r":"x"})");
  auto written = cluster.MarshalJSON();
  ASSERT_TRUE(written);
  // Searches for the specification alone, so the check does not depend on how the cluster's other
  // parts are written. The configuration goes in as clusterConfig and comes out as config.
  EXPECT_NE(written->find(R"("spec":{"type":"aws-eks","config":{"r":"x"}})"), std::string::npos) << *written;
  // A default cluster has an empty type, and the specification's refusal becomes the error of the
  // whole cluster.
  EXPECT_EQ(Outcome(Cluster{}.MarshalJSON()), "invalid or unknown cluster type");
  Cluster pelvo;
  pelvo.spec.type = "pelvo";
  EXPECT_EQ(Outcome(pelvo.MarshalJSON()), "invalid or unknown cluster type");
}

// Pins bytes, errors and JSON keys of the pelvo records. Most rows set a single field, so a
// changed field number shows up in exactly one place.
TEST(InfraV1Records, PelvoConfiguration) {
  PelvoConfigObject upgrade;
  // Present without content gives 1a 00, field 3 with length zero.
  upgrade.kubernetesUpgrade.emplace();
  KubernetesUpgrade params;
  params.params.emplace();
  PelvoConfigObject ttl;
  // 365 is 2 * 128 + 109, so the varint is ed 02: the low seven bits come first, with the
  // continuation bit set.
  ttl.installerTtl = 365;
  PelvoConfigObject ttlNegative;
  // A negative number takes the ten-byte form here too, just as for enumerations.
  ttlNegative.installerTtl = -1;
  PELVOProxyConfig proxy;
  // The two flags are fields 1 and 6, which gives 08 01 and 30 01.
  proxy.enabled = true;
  proxy.tlsTerminate = true;
  PELVONode roles;
  // The empty first element has to be written as 32 00; dropping it would shift the position of
  // "Worker".
  roles.roles = {"", "Worker"};
  PelvoConfigObject args;
  // Even an entry whose key and value are both empty is written in full, as 0a 00 12 00.
  args.kubeletExtraArgs[""] = "";
  PELVONode labels;
  labels.labels["a"] = "b";
  PELVONode taint;
  // A taint writes its three texts although they are empty, so one default element takes six bytes
  // of content.
  taint.taints.emplace_back();
  PelvoClusterSshConfig clusterPort;
  // The port is field 3 in the cluster's ssh record and field 4 in the node's. The same text thus
  // starts with 1a in one and 22 in the other, and the bytes of the two records cannot be
  // interchanged.
  clusterPort.port = "22";
  PelvoNodeSshConfig nodePort;
  nodePort.port = "22";
  // The column called hex also carries error texts: the later rows put a decoding error there, and
  // the comparison is the same.
  struct Case {
    const char* what;
    std::string hex;
    const char* want;
  } cases[] = {
      {"empty", tu::MarshalHex(PelvoConfigObject{}), ""},
      {"empty node", tu::MarshalHex(PELVONode{}), ""},
      {"empty upgrade", tu::MarshalHex(upgrade), "1a 00"},
      {"empty params", tu::MarshalHex(params), "12 00"},
      {"ttl", tu::MarshalHex(ttl), "58 ed 02"},
      {"ttl -1", tu::MarshalHex(ttlNegative), "58 ff ff ff ff ff ff ff ff ff 01"},
      {"proxy", tu::MarshalHex(proxy), "08 01 30 01"},
      {"roles", tu::MarshalHex(roles), "32 00 32 06 57 6f 72 6b 65 72"},
      {"empty entry", tu::MarshalHex(args), "62 04 0a 00 12 00"},
      {"labels", tu::MarshalHex(labels), "3a 06 0a 01 61 12 01 62"},
      {"empty taint", tu::MarshalHex(taint), "42 06 0a 00 12 00 1a 00"},
      {"cluster ssh port", tu::MarshalHex(clusterPort), "1a 02 32 32"},
      {"node ssh port", tu::MarshalHex(nodePort), "22 02 32 32"},
      {"bad ttl", tu::UnmarshalError<PelvoConfigObject>("5a 00"), "proto: wrong wireType = 2 for field InstallerTtl"},
      {"bad ip", tu::UnmarshalError<PELVONode>("28 00"), "proto: wrong wireType = 0 for field Privateip"},
      {"node tag 0", tu::UnmarshalError<PELVONode>("00"), "proto: PELVONode: illegal tag 0 (wire type 0)"},
      {"end group", tu::UnmarshalError<PelvoConfigObject>("0c"),
       "proto: PelvoConfigObject: wiretype end group for non-group"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hex, c.want) << c.what;
  // Two ssh occurrences merge; an undeclared field is dropped.
  PELVONode node;
  // Field 9 comes twice, first with the user name "u" (inner field 3), then with the port "2"
  // (inner field 4). Both must end up in the same ssh record.
  ASSERT_TRUE(node.Unmarshal(Unhex("4a 03 1a 01 75 4a 03 22 01 32")));
  ASSERT_TRUE(node.ssh);
  EXPECT_EQ(node.ssh->username, "u");
  EXPECT_EQ(node.ssh->port, "2");
  PelvoConfigObject skip;
  // 72 is field 14 with a text, which this record does not declare.
  ASSERT_TRUE(skip.Unmarshal(Unhex("0a 01 6c 72 01 78")));
  EXPECT_EQ(tu::MarshalHex(skip), "0a 01 6c");
  // JSON keys as declared (Strategy, privateip).
  PelvoConfigObject doc;
  // Reads and writes the same text. The mixed spelling is part of the format: Strategy begins with
  // a capital and privateip is all lower case.
  ASSERT_TRUE(doc.UnmarshalJSON(
      R"({"kubernetesUpgrade":{"Strategy":"sequential"},"nodes":[{"privateip":"10.0.0.1","roles":["Master"]}],"installerTtl":30})"));
  EXPECT_EQ(*doc.MarshalJSON(),
            R"({"kubernetesUpgrade":{"Strategy":"sequential"},"nodes":[{"privateip":"10.0.0.1","roles":["Master"]}],"installerTtl":30})");
}

// Pins the aks configuration in the same way and adds maps whose values are optional records,
// where an absent value and an empty one have to stay distinct.
TEST(InfraV1Records, AksConfiguration) {
  AksConfigObject doc;
  // Sixteen characters, hence the length byte 10 in the expected bytes.
  doc.kind = "aksClusterConfig";
  doc.metadata.emplace().name = "c";
  doc.spec.emplace().subscriptionID = "s";
  Managedcluster sku;
  // A present record without content is 32 00; the default managed cluster next to it in the table
  // writes nothing.
  sku.sku.emplace();
  Managedcluster tags;
  tags.tags[""] = "";
  Identity absent;
  // The subscript alone does the work: it inserts the key with an absent value. The entry then
  // holds the key and no field 2.
  absent.userAssignedIdentities["a"];
  Identity emptyValue;
  // The same key with a present but empty value adds 12 00 to the entry, so its length grows from
  // 3 to 5.
  emptyValue.userAssignedIdentities["a"].emplace();
  AddonProfile addon;
  addon.enabled = true;
  // The add-on record reports itself as addonProfile, with the lower-case letter of its schema
  // name, so that error differs in case from the C++ type.
  struct Case {
    const char* what;
    std::string got;
    const char* want;
  } cases[] = {
      {"document", tu::MarshalHex(doc), "12 10 61 6b 73 43 6c 75 73 74 65 72 43 6f 6e 66 69 67 1a 03 0a 01 63 22 03 22 01 73"},
      {"document JSON", *doc.MarshalJSON(), R"({"kind":"aksClusterConfig","metadata":{"name":"c"},"spec":{"subscriptionID":"s"}})"},
      {"empty managed cluster", tu::MarshalHex(Managedcluster{}), ""},
      {"present empty sku", tu::MarshalHex(sku), "32 00"},
      {"empty tag", tu::MarshalHex(tags), "3a 04 0a 00 12 00"},
      {"absent identity value", tu::MarshalHex(absent), "12 03 0a 01 61"},
      {"empty identity value", tu::MarshalHex(emptyValue), "12 05 0a 01 61 12 00"},
      {"addon", tu::MarshalHex(addon), "08 01"},
      {"registries wire type", tu::UnmarshalError<AcrProfile>("18 00"), "proto: wrong wireType = 0 for field Registries"},
      {"sku tag 0", tu::UnmarshalError<Sku>("00"), "proto: Sku: illegal tag 0 (wire type 0)"},
      {"sku end group", tu::UnmarshalError<Sku>("0c"), "proto: Sku: wiretype end group for non-group"},
      {"addon end group", tu::UnmarshalError<AddonProfile>("0c"), "proto: addonProfile: wiretype end group for non-group"},
      {"oms wire type", tu::UnmarshalError<Additionalmetadata>("08 00"),
       "proto: wrong wireType = 0 for field OmsWorkspaceLocation"},
      {"spec wire type", tu::UnmarshalError<AksConfigObject>("20 00"), "proto: wrong wireType = 0 for field Spec"},
      {"subscription wire type", tu::UnmarshalError<AksSpec>("20 00"), "proto: wrong wireType = 0 for field SubscriptionID"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  Managedcluster back;
  // Decodes what the writer gives for a present empty sku, to show that presence survives both
  // ways.
  ASSERT_TRUE(back.Unmarshal(Unhex("32 00")));
  EXPECT_TRUE(back.sku);
  Identity id;
  ASSERT_TRUE(id.Unmarshal(Unhex("12 03 0a 01 61")));
  // Asserts that the key is there first, because at() would throw on a missing one.
  ASSERT_EQ(id.userAssignedIdentities.count("a"), 1u);
  // An entry without field 2 must decode to an absent value, not to an empty record.
  EXPECT_FALSE(id.userAssignedIdentities.at("a"));
  AddonProfile on;
  // The bool arrives as 2 and is written again as 1, and the empty field 2 leaves nothing to
  // write, so the output can be shorter than the input.
  ASSERT_TRUE(on.Unmarshal(Unhex("08 02 12 00")));
  EXPECT_TRUE(on.enabled);
  EXPECT_EQ(tu::MarshalHex(on), "08 01");
  Managedcluster twice;
  // The first entry carries an unknown field 3 after its value (18 01), which is skipped within
  // the entry's length. The second entry has the same key and overrides the value.
  ASSERT_TRUE(twice.Unmarshal(Unhex("3a 08 0a 01 6b 12 01 31 18 01 3a 06 0a 01 6b 12 01 32")));
  EXPECT_EQ(twice.tags.at("k"), "2");
  Additionalmetadata oms;
  // This record's JSON key is the snake-case one, in contrast to most of its neighbours.
  ASSERT_TRUE(oms.UnmarshalJSON(R"({"oms_workspace_location":"x"})"));
  EXPECT_EQ(oms.omsWorkspaceLocation, "x");
  Additionalmetadata camel;
  ASSERT_TRUE(camel.UnmarshalJSON(R"({"omsWorkspaceLocation":"x"})"));
  // The camel-case key is ignored without an error, so a misspelt document reads as an empty
  // field.
  EXPECT_EQ(camel.omsWorkspaceLocation, "");
}

TEST(InfraV1Records, StatusRecords) {
  // A length byte of 0b and the eleven bytes of a year 1 timestamp. The rows put the field's key
  // before it, so one text serves fields 3, 4 and 5.
  const std::string zero = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";
  ClusterCondition ready;
  // Has no update time, and its bytes end after the two enumerations: here an absent time is not
  // written.
  ready.type = ClusterConditionType::ClusterReady;
  ready.status = ConditionStatus::True;
  ClusterCondition zeroTime;
  // The same field, present and set to the start of year 1, must be written in full, so the zero
  // time is not mistaken for an absent one.
  zeroTime.lastUpdated = record::Time::Unix(-62135596800);
  ClusterCondition unnamed;
  // Condition type 9 has no name; the row built from this record shows that the number is kept.
  ASSERT_TRUE(unnamed.Unmarshal(Unhex("08 09")));
  AKSStatus aks;
  aks.latestK8sVersion = "1.30";
  aks.workloadIdentityProfile.emplace().oidc_issuer_enabled = true;
  CloudErrors cloud;
  // Builds two levels of nesting. The inner error takes six bytes and the whole stack record
  // eleven, which are the 06 and the 0b in the expected bytes.
  auto& cf = cloud.AwsCloudFormationErrors.emplace();
  cf.component = "x";
  auto& detail = cf.errors.emplace_back();
  detail.status = "s";
  detail.reason = "r";
  ProvisionTaskOperation subs;
  // Again an empty element comes first, to show that it is not dropped from the list.
  subs.subOperations = {"", "b"};
  ClusterStatus controPlane;
  // Each emplace creates one level. The spelling of the member is also the JSON key and, with a
  // capital, the name in the error text.
  controPlane.controPlane.emplace().endpoint.emplace().port = "443";
  // The expected column is an owning string here because several rows join a key to the shared
  // timestamp text.
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  } cases[] = {
      {"empty cluster status", tu::MarshalHex(ClusterStatus{}), "22 " + zero},
      {"empty node pool status", tu::MarshalHex(NodepoolStatus{}), "2a " + zero},
      {"empty edge resource status", tu::MarshalHex(EdgeResourceStatus{}), "22 " + zero},
      {"empty AKS status", tu::MarshalHex(AKSStatus{}), ""},
      {"condition", tu::MarshalHex(ready), "08 07 10 01"},
      {"present zero time", tu::MarshalHex(zeroTime), "1a " + zero},
      {"unnamed condition type kept", tu::MarshalHex(unnamed), "08 09"},
      {"cloud errors", tu::MarshalHex(cloud), "0a 0b 0a 01 78 12 06 0a 01 73 12 01 72"},
      {"sub-operations", tu::MarshalHex(subs), "3a 00 3a 01 62"},
      {"condition JSON", *ready.MarshalJSON(), R"({"type":7,"status":1})"},
      {"cluster status JSON", *controPlane.MarshalJSON(),
       R"({"createdAt":"0001-01-01T00:00:00Z","controPlane":{"endpoint":{"port":"443"}}})"},
      {"AKS status JSON", *aks.MarshalJSON(),
       R"({"workloadIdentityProfile":{"oidc_issuer_enabled":true},"latestK8sVersion":"1.30"})"},
      {"cloud errors JSON", *cloud.MarshalJSON(),
       R"({"AwsCloudFormationErrors":{"component":"x","errors":[{"status":"s","reason":"r"}]}})"},
      {"node pool JSON", *NodepoolStatus{}.MarshalJSON(), R"({"createdAt":"0001-01-01T00:00:00Z"})"},
      {"K8S version wire type", tu::UnmarshalError<AKSStatus>("30 00"), "proto: wrong wireType = 0 for field LatestK8SVersion"},
      {"contro plane wire type", tu::UnmarshalError<ClusterStatus>("40 00"), "proto: wrong wireType = 0 for field ControPlane"},
      {"condition type wire type", tu::UnmarshalError<ClusterCondition>("0a 00"), "proto: wrong wireType = 2 for field Type"},
      {"health detail end group", tu::UnmarshalError<AwsHealthIssueError_ErrorDetail>("0c"),
       "proto: ErrorDetail: wiretype end group for non-group"},
      {"cloud errors wire type", tu::UnmarshalError<CloudErrors>("10 00"),
       "proto: wrong wireType = 0 for field AwsAutoScalingGroupActivityErrors"},
      {"time before year 1", tu::UnmarshalError<ClusterStatus>("22 0b 08 ff 91 b8 c3 98 fe ff ff ff 01"),
       "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01"},
  };
  // The creation time of the status records is written even when unset, in both forms. One row
  // takes a timestamp one second before year 1, where the first varint bytes change from 80 92 to
  // ff 91, and expects it to be refused.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  CloudErrors back;
  ASSERT_TRUE(back.UnmarshalJSON(R"({"AwsCloudFormationErrors":{"component":"x","errors":[{"status":"s","reason":"r"}]}})"));
  // Compares whole records, so a nested member lost in the JSON read would be noticed.
  EXPECT_EQ(back, cloud);
  // Decoding twice without a reset: scalars as in the input, lists doubled.
  ProvisionTaskStatus twice;
  // Each pass brings one text and one empty operation. The text is replaced by itself, and the
  // list gains an element each time.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(twice.Unmarshal(Unhex("0a 01 74 12 00")));
  EXPECT_EQ(twice.tasksetId, "t");
  EXPECT_EQ(twice.tasksetOperations.size(), 2u);
}

// Credentials register in both registries; their secrets never reach the text form.
TEST(InfraV1Records, Credentials) {
  // Repeats the lookups for each registry, so a registration missing from either fails.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    EXPECT_EQ(record::FindMessage("corvane.infra.types.v1.Credentials", reg), &Credentials::kTable);
    EXPECT_EQ(record::FindMessage("corvane.infra.types.v1.ProjectCredentials", reg), &ProjectCredentials::kTable);
    EXPECT_EQ(record::FindEnum("corvane.infra.types.v1.ShareMode", reg), &ShareMode_table);
    EXPECT_EQ(record::FindEnum("corvane.infra.types.v1.CredentialsValuesType", reg), &CredentialsValuesType_table);
    EXPECT_NE(record::FindFile("credentials.proto", reg), nullptr);
  }
  EXPECT_EQ(Credentials::XXX_MessageName(), "corvane.infra.types.v1.Credentials");
  // Index 14 is the record's place among the top-level messages of its own file.
  EXPECT_EQ(record::Describe(ProjectCredentials::kTable).path[0], 14);
  EXPECT_EQ(String(CredentialsValuesType::SshRemote), "SshRemote");
  EXPECT_EQ(String(ShareMode::CUSTOM), "CUSTOM");

  CredentialsStatus status;
  status.projects.emplace_back();
  CredentialsValues values;
  values.minio.emplace();
  CredentialsSpec spec;
  // ALL has the value 1. The credentials type is left at zero, which the binary form omits and the
  // JSON form writes as 0.
  spec.shareMode = ShareMode::ALL;
  spec.credentials.emplace();
  // An empty credentials record writes its four parts in field order, the last two being the
  // specification (1a 00) and the status (22 00). Providers are different: one appears just when
  // it is present, as 32 00 does for an empty minio.
  struct Case {
    const char* what;
    std::string got;
    const char* want;
  } cases[] = {
      {"delete response", tu::MarshalHex(DeleteCredentialsResponse{}), ""},
      {"empty credentials", tu::MarshalHex(Credentials{}), "0a 00 12 0f 1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01 42 00 1a 00 22 00"},
      {"empty list", tu::MarshalHex(CredentialsList{}), "0a 00 12 00"},
      {"empty project share", tu::MarshalHex(status), "0a 00"},
      {"present empty provider", tu::MarshalHex(values), "32 00"},
      {"spec", tu::MarshalHex(spec), "08 01 22 00"},
      {"spec JSON", *spec.MarshalJSON(), R"({"shareMode":1,"credentials":{},"credentialsVType":0})"},
      {"empty share JSON", *ProjectCredentials{}.MarshalJSON(), R"({"projectID":""})"},
      {"spec wire type", tu::UnmarshalError<Credentials>("18 00"), "proto: wrong wireType = 0 for field CredentialsSpec"},
      {"status wire type", tu::UnmarshalError<Credentials>("20 00"), "proto: wrong wireType = 0 for field CredentialsStatus"},
      {"values wire type", tu::UnmarshalError<CredentialsValues>("38 00"), "proto: wrong wireType = 0 for field SshRemote"},
      {"role wire type", tu::UnmarshalError<CredentialsSpecAwsRoleBased>("18 00"), "proto: wrong wireType = 0 for field ExternalId"},
      {"v type wire type", tu::UnmarshalError<CredentialsSpec>("2a 00"), "proto: wrong wireType = 2 for field CredentialsVType"},
      {"list items wire type", tu::UnmarshalError<CredentialsList>("18 00"), "proto: wrong wireType = 0 for field Items"},
      {"share wire type", tu::UnmarshalError<ProjectCredentials>("08 00"), "proto: wrong wireType = 0 for field CredentialsID"},
      {"ssh end group", tu::UnmarshalError<CredentialsSpecSshRemote>("0c"),
       "proto: CredentialsSpecSshRemote: wiretype end group for non-group"},
      {"credentials tag 0", tu::UnmarshalError<Credentials>("00"), "proto: Credentials: illegal tag 0 (wire type 0)"},
      {"agent tag 0", tu::UnmarshalError<AgentMeta>("00"), "proto: AgentMeta: illegal tag 0 (wire type 0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  Credentials back;
  // The parts written without content must come back in a state that gives the same bytes again.
  ASSERT_TRUE(back.Unmarshal(Unhex(tu::MarshalHex(Credentials{}))));
  EXPECT_EQ(tu::MarshalHex(back), tu::MarshalHex(Credentials{}));

  // Every secret of every provider: in the binary and JSON forms, never in the text form.
  CredentialsValues all;
  auto& access = all.aws_accessbased.emplace();
  access.secret_key = "s3cr3t-a";
  access.session_token = "s3cr3t-b";
  access.access_id = "visible-a";
  all.gcp.emplace().file = "s3cr3t-c";
  auto& azure = all.azure.emplace();
  azure.client_secret = "s3cr3t-d";
  azure.client_id = "visible-b";
  all.vsphere.emplace().password = "s3cr3t-e";
  all.minio.emplace().secret_key = "s3cr3t-f";
  auto& ssh = all.ssh_remote.emplace();
  ssh.privateKey = "s3cr3t-g";
  ssh.passphrase = "s3cr3t-h";
  Credentials cred;
  // Wraps the values in the outer record, because the text form has to hide secrets at any depth,
  // not just when a provider is printed by itself.
  cred.spec.credentials.emplace() = all;
  const std::string text = cred.String();
  const std::string json = *cred.MarshalJSON();
  const std::string bin = tu::MarshalHex(cred);
  EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
  // Without this check an empty or heavily cut text would also pass the search above.
  for (const char* v : {"visible-a", "visible-b"}) EXPECT_NE(text.find(v), std::string::npos) << v;
  for (const char* sec : {"s3cr3t-a", "s3cr3t-b", "s3cr3t-c", "s3cr3t-d", "s3cr3t-e", "s3cr3t-f", "s3cr3t-g", "s3cr3t-h"}) {
    EXPECT_NE(json.find(sec), std::string::npos) << sec;
    // The binary form is held as hex text, so the value is turned into the same hex format before
    // the search.
    EXPECT_NE(bin.find(tu::Hex(sec)), std::string::npos) << sec;
  }
}

TEST(InfraV1Records, WorkloadAndPodIdentities) {
  const std::string zero = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";
  AksWorkloadIdentitySpec create;
  create.createIdentity = true;
  K8sserviceaccountMetadata sa;
  // Labels are set first, yet annotations have the lower field number (3 against 4) and so come
  // first in the bytes.
  sa.labels["l"] = "";
  sa.annotations["a"] = "1";
  AksWorkloadIdentityList list;
  // The list header is written just when present, unlike the one in the cluster list, which
  // appears even by default.
  list.metadata.emplace();
  WorkloadIdentityStatus epoch;
  // The Unix epoch has zero seconds, and a zero is omitted inside the timestamp, so this real date
  // takes 1a 00 while the unset date takes eleven bytes.
  epoch.createdAt = record::Time::Unix(0);
  EKSPodIdentity pod;
  pod.permissionPolicyARNs = {"", "a"};
  // A false value in a map entry is written as 10 00, because entries keep both of their fields;
  // as a plain field it would be left out.
  pod.wellKnownPolicies["p"] = false;
  // Tags are field 9 and policies field 10, so the tags come first in the bytes whatever the order
  // of assignment.
  pod.tags["t"] = "v";
  EKSPodIdentity podJson;
  // A separate record for JSON, where the false policy must appear together with a switch that is
  // on.
  podJson.wellKnownPolicies["p"] = false;
  podJson.createServiceAccount = true;
  // Field 14 holds the metadata, which is written even when unset: its fifteen bytes are the year
  // 1 timestamp and an empty field 8. It ends both pod identity rows.
  const std::string meta = "72 0f 1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01 42 00";
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  } cases[] = {
      {"empty spec", tu::MarshalHex(AksWorkloadIdentitySpec{}), ""},
      {"empty spec JSON", *AksWorkloadIdentitySpec{}.MarshalJSON(), R"({"createIdentity":false})"},
      {"empty account JSON", *AksWorkloadIdentityK8sServiceAccount{}.MarshalJSON(), R"({"createAccount":false})"},
      {"create", tu::MarshalHex(create), "08 01"},
      {"annotations before labels", tu::MarshalHex(sa), "1a 06 0a 01 61 12 01 31 22 05 0a 01 6c 12 00"},
      {"list header present", tu::MarshalHex(list), "1a 00"},
      {"list JSON", *list.MarshalJSON(), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty identity status", tu::MarshalHex(WorkloadIdentityStatus{}), "1a " + zero},
      {"epoch", tu::MarshalHex(epoch), "1a 00"},
      {"empty identity status JSON", *WorkloadIdentityStatus{}.MarshalJSON(), R"({"createdAt":"0001-01-01T00:00:00Z"})"},
      {"empty role status", tu::MarshalHex(AksWorkloadIdentityRoleAssignmentStatus{}), "22 " + zero},
      {"empty account status", tu::MarshalHex(AksWorkloadIdentityServiceAccountStatus{}), "2a " + zero},
      {"empty pod identity", tu::MarshalHex(EKSPodIdentity{}), meta},
      {"pod identity", tu::MarshalHex(pod), "32 00 32 01 61 4a 06 0a 01 74 12 01 76 52 05 0a 01 70 10 00 " + meta},
      {"pod identity JSON", *podJson.MarshalJSON(),
       R"({"createServiceAccount":true,"wellKnownPolicies":{"p":false},"metadata":{"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""}})"},
      {"pod metadata wire type", tu::UnmarshalError<EKSPodIdentity>("70 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {"pod policies wire type", tu::UnmarshalError<EKSPodIdentity>("50 00"), "proto: wrong wireType = 0 for field WellKnownPolicies"},
      {"account end group", tu::UnmarshalError<AksWorkloadIdentityK8sServiceAccount>("0c"),
       "proto: AksWorkloadIdentityK8sServiceAccount: wiretype end group for non-group"},
      {"sa metadata tag 0", tu::UnmarshalError<K8sserviceaccountMetadata>("00"),
       "proto: K8sserviceaccountMetadata: illegal tag 0 (wire type 0)"},
      {"entry cut short", tu::UnmarshalError<EKSPodIdentity>("52 05 0a 01 70 10"), "unexpected EOF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // A bool entry: any non-zero value is true; a missing value is false; a later key wins.
  EKSPodIdentity back;
  // Three entries: p as 7, q with no value, and p again as 0. The last one makes p false, so two
  // keys remain.
  ASSERT_TRUE(back.Unmarshal(Unhex("52 05 0a 01 70 10 07 52 03 0a 01 71 52 05 0a 01 70 10 00")));
  EXPECT_EQ(back.wellKnownPolicies.size(), 2u);
  EXPECT_FALSE(back.wellKnownPolicies.at("p"));
  EXPECT_FALSE(back.wellKnownPolicies.at("q"));
  // Decodes into the same map without clearing it; the new entry turns p back to true.
  ASSERT_TRUE(back.Unmarshal(Unhex("52 05 0a 01 70 10 07")));
  EXPECT_TRUE(back.wellKnownPolicies.at("p"));
}

TEST(InfraV1Records, AksSpecificationProfiles) {
  AKSMaintenanceTimeInWeek slots;
  // Numbers are packed into one run. The run is twelve bytes long: one for 0, ten for -1 and one
  // for 5.
  slots.hourSlots = {0, -1, 5};
  Networkprofile dataplane;
  // Field 16 is the first whose key needs two bytes: 16 * 8 + 2 is 130, written as 82 01.
  dataplane.networkDataplane = "cilium";
  Autoscalerprofile scaler;
  scaler.balanceSimilarNodeGroups = "true";
  scaler.expander = "random";
  scaler.scanInterval = "10s";
  ManagedClusterProperties props;
  // Just one switch is set, but the JSON form writes two others as false.
  props.enableRBAC = true;
  AddonProfileGeneric addon;
  Storageprofile storage;
  // The driver is present but empty. Its switch is left out of the JSON, whereas the workload
  // identity below writes its own as false.
  storage.fileCSIDriver.emplace();
  SecurityProfile security;
  security.workloadIdentity.emplace();
  Sysctls sys;
  // An int32 is widened to 64 bits before encoding, so -1 takes ten bytes.
  sys.kernelThreadsMax = -1;
  Loadbalancerprofile lb;
  // The largest unsigned value is not widened with a sign and takes five bytes.
  lb.allocatedOutboundPorts = 4294967295u;
  // The error rows reach wire shapes not covered elsewhere. 8b 01 opens an unknown group in field
  // 17 and ba 01 is field 23 with a length-delimited value. A nine-byte length of 2^63 - 1 gets
  // the same text as a negative one.
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  } cases[] = {
      {"packed hour slots", tu::MarshalHex(slots), "12 0c 00 ff ff ff ff ff ff ff ff ff 01 05"},
      {"empty hour slots", tu::MarshalHex(AKSMaintenanceTimeInWeek{}), ""},
      {"two-byte key", tu::MarshalHex(dataplane), "82 01 06 63 69 6c 69 75 6d"},
      {"int32 -1", tu::MarshalHex(sys), "28 ff ff ff ff ff ff ff ff ff 01"},
      {"uint32 max", tu::MarshalHex(lb), "08 ff ff ff ff 0f"},
      {"present empty driver", tu::MarshalHex(storage), "12 00"},
      {"hyphenated keys", *scaler.MarshalJSON(),
       R"({"balance-similar-node-groups":"true","expander":"random","scan-interval":"10s"})"},
      {"always keys", *props.MarshalJSON(),
       R"({"disableLocalAccounts":false,"enablePodSecurityPolicy":false,"enableRBAC":true})"},
      {"add-on switch always", *addon.MarshalJSON(), R"({"enabled":false})"},
      {"driver switch left out", *storage.MarshalJSON(), R"({"fileCSIDriver":{}})"},
      {"identity switch always", *security.MarshalJSON(), R"({"workloadIdentity":{"enabled":false}})"},
      {"hour slots wire type", tu::UnmarshalError<AKSMaintenanceTimeInWeek>("15 00 00 00 00"),
       "proto: wrong wireType = 5 for field HourSlots"},
      {"hour slots cut short", tu::UnmarshalError<AKSMaintenanceTimeInWeek>("12 02 05 ff"), "unexpected EOF"},
      {"offset wire type", tu::UnmarshalError<AKSMaintenanceWindow>("30 00"), "proto: wrong wireType = 0 for field UtcOffset"},
      {"window tag 0", tu::UnmarshalError<AKSMaintenanceWindow>("00"), "proto: AKSMaintenanceWindow: illegal tag 0 (wire type 0)"},
      {"load balancer tag 0", tu::UnmarshalError<Loadbalancerprofile>("02"),
       "proto: Loadbalancerprofile: illegal tag 0 (wire type 2)"},
      {"network wire type", tu::UnmarshalError<Networkprofile>("20 00"), "proto: wrong wireType = 0 for field LoadBalancerProfile"},
      {"network wire type 3", tu::UnmarshalError<Networkprofile>("23"), "proto: wrong wireType = 3 for field LoadBalancerProfile"},
      {"nat end group", tu::UnmarshalError<Natgatewayprofile>("0c"), "proto: Natgatewayprofile: wiretype end group for non-group"},
      {"inner error", tu::UnmarshalError<Ssh>("0a 02 08 00"), "proto: wrong wireType = 0 for field KeyData"},
      {"gmsa wire type", tu::UnmarshalError<Windowsprofile>("18 00"), "proto: wrong wireType = 0 for field GmsaProfile"},
      {"sysctl text wire type", tu::UnmarshalError<Sysctls>("68 00"), "proto: wrong wireType = 0 for field NetIpv4IpLocalPortRange"},
      {"sysctl bool wire type", tu::UnmarshalError<Sysctls>("ba 01 00"), "proto: wrong wireType = 2 for field NetIpv4TcpTwReuse"},
      {"eleven-byte varint", tu::UnmarshalError<Sysctls>("08 ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {"huge length", tu::UnmarshalError<Upgradesettings>("0a ff ff ff ff ff ff ff ff 7f"),
       "proto: negative length found during unmarshaling"},
      {"unknown group without end", tu::UnmarshalError<Networkprofile>("8b 01 08 01"), "unexpected EOF"},
      {"wire type 7 in a group", tu::UnmarshalError<Networkprofile>("8b 01 0f 8c 01"), "proto: illegal wireType 7"},
      {"unknown fixed64 cut short", tu::UnmarshalError<Networkprofile>("89 01 00 00"), "unexpected EOF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // Hour slots: single elements and packed runs alternate and append in input order.
  AKSMaintenanceTimeInWeek in;
  // The list is written packed, but single elements are accepted too, each with its own key 10.
  ASSERT_TRUE(in.Unmarshal(Unhex("10 05 10 07")));
  EXPECT_EQ(in.hourSlots, (std::vector<int32_t>{5, 7}));
  AKSMaintenanceTimeInWeek mixed;
  // A run with 3, a single 4, then a run with 1 and 2; a run must not replace what came before it.
  ASSERT_TRUE(mixed.Unmarshal(Unhex("12 01 03 10 04 12 02 01 02")));
  EXPECT_EQ(mixed.hourSlots, (std::vector<int32_t>{3, 4, 1, 2}));
  // Varints are cut to 32 bits; groups and unknown fields are skipped.
  Sysctls cut;
  // The varint is 2^32 + 7; the bits above 32 are dropped and 7 remains.
  ASSERT_TRUE(cut.Unmarshal(Unhex("28 87 80 80 80 10")));
  EXPECT_EQ(cut.kernelThreadsMax, 7);
  Networkprofile skipped;
  // Skipping a group counts nesting and does not compare field numbers: 13 and 14 open and close
  // an inner group, and 8c 05, an end key of field 81, closes the group opened as field 17. A
  // fixed64 in field 18 follows before the known field 1.
  ASSERT_TRUE(skipped.Unmarshal(Unhex("88 01 01 8b 01 08 01 13 14 8c 05 91 01 01 02 03 04 05 06 07 08 0a 01 61")));
  EXPECT_EQ(skipped.dnsServiceIP, "a");
  // Repeated texts append; nested records merge.
  Apiserveraccessprofile api;
  // The second text is empty and still becomes an element, and the bool is given as 2.
  ASSERT_TRUE(api.Unmarshal(Unhex("0a 01 61 0a 00 10 02")));
  EXPECT_EQ(api.authorizedIPRanges, (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(api.disableRunCommand);
  SecurityProfile merged;
  // The first piece of the defender record carries the workspace text, the second an empty
  // monitoring record. Both must be present afterwards.
  ASSERT_TRUE(merged.Unmarshal(Unhex("12 03 0a 01 77 12 02 12 00")));
  ASSERT_TRUE(merged.defender);
  EXPECT_EQ(merged.defender->logAnalyticsWorkspaceResourceId, "w");
  EXPECT_TRUE(merged.defender->securityMonitoring);
  // JSON reads the hyphenated keys and not the declared names.
  Autoscalerprofile read;
  // Both spellings of the interval occur with different values, so the result shows which one was
  // read.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"scan-interval":"20s","scanInterval":"30s","max-node-provision-time":"15m"})"));
  EXPECT_EQ(read.scanInterval, "20s");
  EXPECT_EQ(read.maxNodeProvisionTime, "15m");
  // Service-principal and AAD secrets stay out of the text form.
  Serviceprincipalprofile sp;
  sp.clientId = "client";
  sp.secret = "s3cr3t";
  Aadprofile aad;
  // Set alone, so the shared search below covers a record that has nothing else to print.
  aad.serverAppSecret = "s3cr3t";
  for (const std::string& text : {sp.String(), aad.String()}) EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
  // The client identifier must remain visible, which shows that the text form hides single fields
  // and not the whole record.
  EXPECT_NE(sp.String().find("client"), std::string::npos);
  // The JSON form is the one used to carry the record, so it has to keep the secret.
  EXPECT_NE(sp.MarshalJSON()->find("s3cr3t"), std::string::npos);
}

// Pass phrases and the proxy's credential never show in the text form; the binary and JSON
// forms keep them.
TEST(InfraV1Records, SecretsStayOutOfTheTextForm) {
  PelvoClusterSshConfig ssh;
  ssh.username = "root";
  // The cluster's and the node's ssh settings are separate records, so each needs its own check
  // that the pass phrase is hidden.
  ssh.passphrase = "hunter2";
  PelvoNodeSshConfig nodeSsh;
  nodeSsh.passphrase = "hunter2";
  for (const std::string& text : {ssh.String(), nodeSsh.String()}) EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  // An ordinary field still prints, which rules out a text form that is simply empty.
  EXPECT_NE(ssh.String().find("root"), std::string::npos);
  EXPECT_NE(ssh.MarshalJSON()->find("hunter2"), std::string::npos);
  ProxyConfig p;
  // Set beside the credential so that one record holds both a visible and a hidden text.
  p.httpProxy = "http://proxy";
  p.proxyAuth = "user:hunter2";
  std::string text = p.String();
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  EXPECT_NE(text.find("http://proxy"), std::string::npos) << text;
  EXPECT_NE(p.MarshalJSON()->find("hunter2"), std::string::npos);
  // Encodes the searched text as hex too, since the binary form is compared in that notation.
  EXPECT_NE(tu::MarshalHex(p).find(tu::Hex("hunter2")), std::string::npos);
}

}  // namespace records_test
}  // namespace tkctl::types::infra::v1
