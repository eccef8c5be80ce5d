// The binary form checked against protoc (an independent implementation) for every common
// record, and the registration of the records, enums, map entries and the file descriptor.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::types::common {
namespace {

namespace tu = record::testutil;

const record::MessageTable* const kRecords[] = {
    &NamespaceData::kTable, &ProjectRole::kTable,       &ProjectData::kTable,    &RequestMeta::kTable,
    &AuthMeta::kTable,      &TovikMetaOnlyName::kTable, &TovikMeta::kTable,      &TovikNameVersionMeta::kTable,
    &QueryOptions::kTable,  &TovikListMeta::kTable,     &TovikTypeMeta::kTable,  &HttpBody::kTable,
    &TovikMetaV1::kTable,   &RequestMetaV2::kTable,     &TovikMetaV2::kTable,    &QueryOptionsV2::kTable,
    &ClusterWorkloadCondition::kTable, &Failure::kTable, &Component::kTable,
};

// Our bytes decode with protoc to every field we set, and protoc's bytes of that text decode
// back to the same record.
TEST(CommonOracle, EveryRecordAgreesWithProtoc) {
  for (const auto* t : kRecords) {
    SCOPED_TRACE(t->full_name());
    void* rec = t->ops()->create();
    tu::Fill(*t, rec);
    std::string text = tu::ExpectProtocRoundTrip(*t, rec, "types/common/common.proto");
    // Every field number the record has shows up in protoc's reading of our bytes.
    for (uint16_t i = 0; i < t->field_count; ++i) {
      const record::FieldInfo& f = t->fields()[i];
      const char* name = record::FieldName(*t, f);
      EXPECT_NE(text.find(std::string(name) + (f.kind == record::Kind::kMessage || f.kind == record::Kind::kTime ||
                                                       f.card == record::Card::kMap
                                                   ? " {"
                                                   : ": ")),
                std::string::npos)
          << name << " missing in\n" << text;
    }
    t->ops()->destroy(rec);
  }
}

TEST(CommonRegistry, RecordsEnumsEntriesAndFile) {
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    const auto* status = record::FindEnum("corvane.common.types.v2.TovikConditionStatus", reg);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->value_count, 19);
    const auto* type = record::FindEnum("corvane.common.types.v2.ClusterWorkloadConditionType", reg);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->value_count, 5);
    const auto* labels = record::FindMessage("corvane.common.types.v2.TovikMeta.LabelsEntry", reg);
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->flags & record::kMapEntry);
    EXPECT_EQ(labels->fields()[1].kind, record::Kind::kString);
    const auto* flags = record::FindMessage("corvane.common.types.v2.QueryOptionsV2.IsReadonlyOrgAdminEntry", reg);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->fields()[1].kind, record::Kind::kBool);
  }
  // 19 records and 24 map entries, in registration order (entries alphabetical after their record).
  const auto* file = record::FindFile("common.proto", record::Registry::kDescriptor);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->message_count, 43);
  EXPECT_STREQ(file->messages[3]->full_name(), "corvane.common.types.v2.RequestMeta");
  EXPECT_STREQ(file->messages[4]->full_name(), "corvane.common.types.v2.RequestMeta.IsAllNsAccessEntry");
  EXPECT_STREQ(file->messages[7]->full_name(), "corvane.common.types.v2.RequestMeta.RegoQueryEntry");
  EXPECT_STREQ(file->messages[42]->full_name(), "corvane.common.types.v2.Component");
  EXPECT_EQ(record::FindMessage("corvane.common.types.v2.Nothing"), nullptr);
}

TEST(CommonRegistry, DescriptorDecompressesToTheFile) {
  auto ref = TovikMeta{}.Descriptor();
  ASSERT_EQ(ref.path.size(), 1u);
  EXPECT_EQ(ref.path[0], 6);
  auto raw = record::Gunzip(ref.gz);
  ASSERT_TRUE(raw) << raw.error().Text();
  google::protobuf::FileDescriptorProto fd;
  ASSERT_TRUE(fd.ParseFromString(*raw));
  EXPECT_EQ(fd.name(), "common.proto");
  EXPECT_EQ(fd.package(), "corvane.common.types.v2");
  EXPECT_EQ(fd.syntax(), "proto3");
  EXPECT_EQ(fd.message_type(6).name(), "TovikMeta");
  EXPECT_EQ(fd.message_type(6).field_size(), 10);
  // The same as protoc's own descriptor of the schema file (apart from the registered name).
  auto args = tu::ProtocArgs();
  args.insert(args.end(), {"--descriptor_set_out=/dev/stdout", "types/common/common.proto"});
  auto set = tu::RunProcess(args, "");
  ASSERT_EQ(set.exit_code, 0) << set.err;
  google::protobuf::FileDescriptorSet fds;
  ASSERT_TRUE(fds.ParseFromString(set.out));
  ASSERT_EQ(fds.file_size(), 1);
  google::protobuf::FileDescriptorProto expected = fds.file(0);
  expected.set_name("common.proto");
  expected.set_dependency(0, "tkctl/options.proto");
  EXPECT_EQ(expected.SerializeAsString(), fd.SerializeAsString());
  // Paths of the records and enums follow the declaration order.
  EXPECT_EQ(QueryOptionsV2{}.Descriptor().path[0], 15);
  EXPECT_EQ(Component{}.Descriptor().path[0], 18);
  EXPECT_EQ(record::Describe(TovikConditionStatus_table).path[0], 0);
  EXPECT_EQ(record::Describe(ClusterWorkloadConditionType_table).path[0], 1);
  EXPECT_EQ(record::Describe(ClusterWorkloadConditionType_table).gz, ref.gz);
  auto bad = record::Gunzip("not gzip");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text().rfind("proto: invalid compressed file descriptor: ", 0), 0u);
}

TEST(CommonRegistryDeathTest, DuplicateEnumStopsTheProgram) {
  EXPECT_DEATH(record::RegisterEnum(TovikConditionStatus_table),
               "proto: duplicate enum registered: corvane.common.types.v2.TovikConditionStatus");
}

}  // namespace
}  // namespace tkctl::types::common
