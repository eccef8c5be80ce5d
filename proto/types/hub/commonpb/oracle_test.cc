// The binary form of every shared hub record checked against protoc (an independent
// implementation), and the registration of the files, records and enumerations.
#include <gtest/gtest.h>

#include <algorithm>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/datatypes/datatypes.rec.h"
#include "proto/types/hub/commonpb/resources.rec.h"
#include "proto/types/hub/commonpb/timestamppb/timestamp.rec.h"
#include "proto/types/hub/optionspb/options.rec.h"

namespace tkctl::types::hub::commonpb {
namespace {

namespace tu = record::testutil;

struct FileRecords {
  const char* file;
  std::vector<const record::MessageTable*> records;
};

const std::vector<FileRecords>& Files() {
  static const std::vector<FileRecords> files = {
      {"types/hub/commonpb/common.proto",
       {&TovikMeta::kTable, &RequestMeta::kTable, &Metadata::kTable, &Config::kTable, &ResourceRef::kTable,
        &ResourceNameAndVersionRef::kTable, &ProjectMeta::kTable, &SharingSpec::kTable, &DriftSpec::kTable,
        &ListMetadata::kTable, &PlacementLabel::kTable, &PlacementSpec::kTable, &Environment::kTable,
        &Status::kTable, &Extra::kTable, &Time::kTable, &DriftWebhook::kTable, &UserMeta::kTable}},
      {"types/hub/commonpb/artifacts.proto",
       {&FileOverrideOptions::kTable, &FileOptions::kTable, &File::kTable, &OverrideRepoReference::kTable,
        &UploadedYAMLArtifact::kTable, &UploadedHelmArtifact::kTable, &YAMLInGitRepo::kTable,
        &HelmInGitRepo::kTable, &HelmInHelmRepo::kTable, &HelmInCatalog::kTable, &ManagedAlertManager::kTable,
        &ArtifactSpec::kTable, &HelmOptions::kTable, &YAMLOptions::kTable, &Schema::kTable}},
      {"types/hub/commonpb/resources.proto",
       {&ResourceQuantity::kTable, &ResourceRequirements::kTable, &ResourceRatio::kTable, &VersionList::kTable,
        &VersionMeta::kTable}},
      {"types/hub/commonpb/timestamppb/timestamp.proto", {&timestamppb::Timestamp::kTable}},
      {"types/hub/commonpb/datatypes/datatypes.proto", {&datatypes::BoolValue::kTable}},
      {"types/hub/optionspb/options.proto",
       {&optionspb::FieldOptions::kTable, &optionspb::ResourceOptions::kTable}},
  };
  return files;
}

// Our bytes of a record with every field filled decode with protoc, and protoc's bytes of
// that text are ours again.
TEST(HubRecordsOracle, EveryRecordAgreesWithProtoc) {
  for (const auto& f : Files()) {
    for (const auto* t : f.records) {
      SCOPED_TRACE(t->full_name());
      void* rec = t->ops()->create();
      tu::Fill(*t, rec);
      // Filling sets every member of a one-of group; decoding keeps the last, as protoc does.
      auto filled = record::Marshal(*t, rec);
      ASSERT_TRUE(filled) << filled.error().Text();
      record::Reset(*t, rec);
      ASSERT_TRUE(record::Unmarshal(*t, rec, *filled));
      std::string text = tu::ExpectProtocRoundTrip(*t, rec, f.file);
      for (uint16_t i = 0; i < t->field_count; ++i)
        if (t->fields()[i].oneof == 0) {
          EXPECT_NE(text.find(record::FieldName(*t, t->fields()[i])), std::string::npos)
              << record::FieldName(*t, t->fields()[i]) << " missing in\n" << text;
        }
      t->ops()->destroy(rec);
    }
  }
}

// The records stand in their files in the declared order, which fixes their index paths.
TEST(HubRecordsOracle, IndexPathsFollowTheDeclarationOrder) {
  for (const auto& f : Files()) {
    for (size_t i = 0; i < f.records.size(); ++i) {
      const auto* t = f.records[i];
      ASSERT_EQ(t->path_len, 1) << t->full_name();
      EXPECT_EQ(t->path()[0], static_cast<int32_t>(i)) << t->full_name();
    }
  }
}

TEST(HubRecordsRegistry, RecordsAndEnumsAreFoundByFullName) {
  for (const auto& f : Files())
    for (const auto* t : f.records) EXPECT_EQ(record::FindMessage(t->full_name()), t) << t->full_name();
  EXPECT_EQ(record::FindMessage("corvane.hub.types.common.timestamp.Timestamp"), &timestamppb::Timestamp::kTable);
  EXPECT_EQ(record::FindMessage("corvane.hub.types.common.datatypes.BoolValue"), &datatypes::BoolValue::kTable);
  EXPECT_EQ(record::FindMessage("corvane.hub.types.options.FieldOptions"), &optionspb::FieldOptions::kTable);
  EXPECT_EQ(record::FindEnum("corvane.hub.types.common.ConditionStatus"), &ConditionStatus_table);
}

}  // namespace
}  // namespace tkctl::types::hub::commonpb

namespace tkctl::types::hub::commonpb {
namespace {

// Each file is registered after the files it imports: options, timestamp and data types,
// artifacts, common, resources.
TEST(HubRecordsRegistry, FilesRegisterAfterTheirImports) {
  const std::vector<std::string_view> order = {
      "types/hub/optionspb/options.proto", "types/hub/commonpb/datatypes/datatypes.proto",
      "types/hub/commonpb/timestamppb/timestamp.proto", "types/hub/commonpb/artifacts.proto",
      "types/hub/commonpb/common.proto", "types/hub/commonpb/resources.proto"};
  std::vector<std::string_view> seen;
  for (const record::FileTable* f : record::Files())
    if (std::find(order.begin(), order.end(), f->proto_path) != order.end()) seen.push_back(f->proto_path);
  EXPECT_EQ(seen, order);
}

}  // namespace
}  // namespace tkctl::types::hub::commonpb
