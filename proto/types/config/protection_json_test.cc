// The JSON and column forms of the data protection records, the project share references and
// the workload templates: which keys are always written and which are left out when empty,
// keys that keep underscores and capitals, reading, and the columns of each stored record.
#include <gtest/gtest.h>

#include "proto/types/config/config.rec.h"
#include "proto/types/config/stores_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace protection_json_test {

// The whole body of a never-set time: tag 08 (field 1, varint), then -62135596800 seconds, which
// takes ten bytes because it is negative. That makes eleven bytes, so a row that nests it writes
// the length 0B before it, as in 1A 0B. The trailing blank keeps it apart from the hex that
// follows. It is a macro because adjacent string literals join at compile time, which a constant
// would not do.
#define T0 "08 80 92 B8 C3 98 FE FF FF FF 01 "
// The quotes are part of the value, so a row can place it straight after a key's colon. Macros
// take no notice of namespaces, which is why the three defined here are undefined again at the
// end.
#define ZERO_TIME R"("0001-01-01T00:00:00Z")"
// An image writes its four keys even when they are empty, unlike the records that shrink to {}.
// Any record that holds an image by value therefore carries this whole text when new.
#define EMPTY_IMAGE R"({"repository":"","tag":"","pullPolicy":"","digest":""})"

using by_name::JsonMembersCase;
using by_name::JsonReadCase;
using by_name::JsonWriteCase;

// Each row gives a record's name, its binary form in hex and the JSON expected from it; an empty
// hex string stands for a new record. A present but empty time differs from a missing one: 12 00
// means zero seconds and writes 1970, while no field 2 writes year 1. Map keys come out sorted:
// the entries b, a of the first filled DataProtectionSpec are written a, b. In the same row 40 01
// is field 8 in zigzag form, so 1 reads as -1. In 80 01 01 the tag takes two bytes, since field 16
// shifted left by three is 128.
const JsonWriteCase kWrites[] = {
    // The always/omit rules: each record as new.
    {"Image", "", EMPTY_IMAGE},
    {"VolumeMount", "", "{}"},
    {"InitContainer", "", "{}"},
    {"Restic", "", "{}"},
    {"DataProtectionSpec", "", R"({"image":)" EMPTY_IMAGE R"(,"initContainers":null,"restic":{}})"},
    {"SupportedDataProtectionVersion", "", R"({"createdAt":)" ZERO_TIME "}"},
    {"DataProtectionVersionInfo", "", "{}"},
    {"DataProtectionStatus", "", "{}"},
    {"SupportedDataProtectionVersions", "", "{}"},
    {"DataProtectionPolicySpec", "", "{}"},
    {"DataProtectionPolicyStatus", "", "{}"},
    {"DataProtectionLocationSpec", "", R"({"target_type":"TargetTypeNotSet"})"},
    {"DataProtectionLocationStatus", "", "{}"},
    {"VeleroCondition", "", R"({"type":"VeleroCreate","status":"NotSet","lastUpdated":)" ZERO_TIME "}"},
    {"DataProtectionRef", "", "{}"},
    {"ProjectWorkload", "", R"({"project_id":""})"},
    {"ProjectWorkloadTemplate", "", R"({"template_id":"","project_id":""})"},
    {"ProjectTaskSet", "", R"({"project_id":""})"},
    {"ProjectBlueprint", "", R"({"project_id":""})"},
    {"ProjectOverride", "", "{}"},
    {"WorkloadTemplateSpec", "", R"({"artifactType":"ArtifactTypeNotSet","extra":{}})"},
    // Filled records: keys with underscores and capitals, omitted keys once set.
    {"SupportedDataProtectionVersion", "1A 0B " T0, R"({"createdAt":)" ZERO_TIME R"(,"modifiedAt":)" ZERO_TIME "}"},
    {"SupportedDataProtectionVersion", "0A 01 76 12 00 20 01 28 01 32 01 31 3A 01 32 42 01 33",
     R"({"version_name":"v","createdAt":"1970-01-01T00:00:00Z","active":true,"default_version":true,)"
     R"("major_version":"1","minor_version":"2","patch_version":"3"})"},
    {"DataProtectionVersionInfo", "0A 01 31 12 01 32 1A 01 33 22 01 34",
     R"({"CurrentVersion":"1","next_major_versions":["2"],"next_minor_versions":["3"],"next_patch_versions":["4"]})"},
    {"DataProtectionSpec", "22 00 12 06 0A 01 62 12 01 61 12 06 0A 01 61 12 01 62 40 01 62 02 10 01",
     R"({"image":)" EMPTY_IMAGE R"(,"podAnnotations":{"a":"b","b":"a"},"initContainers":[{}],"cloudCredentialsID":-1,)"
     R"("restic":{"privileged":true}})"},
    {"DataProtectionSpec", "28 01 32 01 70 48 01 50 01 58 01 6A 01 66 72 01 6B 7A 01 76",
     R"({"image":)" EMPTY_IMAGE R"(,"initContainers":null,"installCRDs":true,"provider":"p","backupsEnabled":true,)"
     R"("snapshotsEnabled":true,"deployRestic":true,"restic":{},"optionalFeatures":["f"],"customerKey":"k","version":"v"})"},
    {"DataProtectionStatus", "0A 06 0A 01 63 12 01 73", R"({"clusters":{"c":"s"}})"},
    {"InitContainer", "0A 01 6E 12 01 69 1A 01 70 22 00",
     R"({"name":"n","image":"i","imagePullPolicy":"p","volumeMounts":[{}]})"},
    {"DataProtectionPolicySpec", "80 01 01", R"({"restorePVs":true})"},
    {"DataProtectionPolicySpec", "0A 01 61 32 06 0A 01 6B 12 01 76 62 01 73 7A 04 0A 00 12 00",
     R"({"includedNamespaces":["a"],"labelSelector":{"k":"v"},"schedule":"s","namespaceMapping":{"":""}})"},
    {"DataProtectionLocationSpec", "30 02", R"({"target_type":"Minio"})"},
    {"DataProtectionLocationStatus", "0A 02 63 31", R"({"assignedClusters":["c1"]})"},
    {"VeleroCondition", "08 01 10 03 22 01 72",
     R"({"type":"VeleroDelete","status":"Success","lastUpdated":)" ZERO_TIME R"(,"reason":"r"})"},
    {"DataProtectionRef", "0A 01 6E 12 01 69", R"({"name":"n","id":"i"})"},
    {"ProjectWorkloadTemplate", "0A 01 74 12 01 70", R"({"template_id":"t","project_id":"p"})"},
    {"ProjectOverride", "12 01 70", R"({"projectID":"p"})"},
    {"WorkloadTemplateSpec", "08 02 12 00 1A 02 28 01 22 01 72 28 02 32 00 3A 01 63",
     R"({"artifactType":"HelmChart","artifactFiles":[{"name":"","fileType":"FileTypeNotSet","ordinal":0}],)"
     R"("extra":{"usePlacementName":true},"repositoryRef":"r","shareMode":"CUSTOM",)"
     R"("projects":[{"template_id":"","project_id":""}],"catalogRef":"c"})"},
};

TEST(ProtectionJson, Writing) { by_name::ExpectJsonWrites(kWrites); }

TEST(ProtectionJson, KindsAndLists) {
  // The metadata of a new list keeps its three numbers although they are zero, so a reader can
  // rely on finding the keys.
  const std::string header = R"({"count":0,"offset":0,"limit":0})";
  // Each case names a record, its bytes, the member keys expected and the exact JSON of some
  // members; an empty last list checks the keys alone. In 0A 03 12 01 4C 1A 00, field 1 is a type
  // header whose own field 2 is "L", and it appears as kind at the top level, not nested. The
  // closing 1A 00 is one empty item, enough to make items appear, while a new list leaves that key
  // out.
  const JsonMembersCase cases[] = {
      {"DataProtection", "", {"metadata", "spec", "status"},
       {{"spec", R"({"image":)" EMPTY_IMAGE R"(,"initContainers":null,"restic":{}})"}, {"status", "{}"}}},
      {"DataProtectionList", "", {"metadata"}, {{"metadata", header}}},
      {"DataProtectionList", "0A 03 12 01 4C 1A 00", {"kind", "metadata", "items"}, {}},
      {"DataProtectionPolicy", "",
       {"metadata", "dataProtectionPolicyType", "dataProtectionPolicySpec", "dataProtectionPolicyStatus"},
       {{"dataProtectionPolicyType", R"("PolicyTypeNotSet")"}, {"dataProtectionPolicySpec", "{}"},
        {"dataProtectionPolicyStatus", "{}"}}},
      {"DataProtectionPolicy", "18 03", {"metadata", "dataProtectionPolicyType", "dataProtectionPolicySpec",
                                         "dataProtectionPolicyStatus"},
       {{"dataProtectionPolicyType", R"("Restore")"}}},
      {"DataProtectionLocation", "",
       {"metadata", "dataProtectionLocationType", "dataProtectionLocationSpec", "dataProtectionLocationStatus"},
       {{"dataProtectionLocationType", R"("LocationTypeNotSet")"},
        {"dataProtectionLocationSpec", R"({"target_type":"TargetTypeNotSet"})"},
        {"dataProtectionLocationStatus", "{}"}}},
      {"DataProtectionPolicyList", "", {"metadata"}, {{"metadata", header}}},
      {"DataProtectionLocationList", "", {"metadata"}, {}},
      {"WorkloadTemplate", "", {"metadata", "spec"}, {{"spec", R"({"artifactType":"ArtifactTypeNotSet","extra":{}})"}}},
      {"WorkloadTemplateList", "", {"metadata"}, {}},
      {"WorkloadTemplateList", "1A 00", {"metadata", "items"}, {}},
  };
  by_name::ExpectJsonMembers(cases);
}

// Each row gives a record's name, the JSON to read and the bytes the result must encode to. A key
// in another style, such as versionName or targetType, is passed over, so renaming a key would
// lose stored data without an error. 2020-01-01 becomes 1577836800 seconds, the varint 80 C2 AF F0
// 05. A null in initContainers stays as an empty element, 22 00, so the elements after it keep
// their positions. In the last row the header's length 0F is 2 + 11 + 2 bytes.
const JsonReadCase kReads[] = {
    {"SupportedDataProtectionVersion", R"({"version_name":"v","default_version":true,"modifiedAt":"2020-01-01T00:00:00Z"})",
     "0A 01 76 12 0B " T0 "1A 06 08 80 C2 AF F0 05 28 01"},
    {"SupportedDataProtectionVersion", R"({"versionName":"v","defaultVersion":true})", "12 0B " T0},
    {"DataProtectionVersionInfo", R"({"CurrentVersion":"1","next_patch_versions":["2"]})", "0A 01 31 22 01 32"},
    {"DataProtectionSpec", R"({"initContainers":[null,{"name":"n"}],"podLabels":{"a":"b"}})",
     "0A 00 1A 06 0A 01 61 12 01 62 22 00 22 03 0A 01 6E 62 00"},
    {"DataProtectionLocationSpec", R"({"target_type":"Cloud"})", "30 01"},
    {"DataProtectionLocationSpec", R"({"targetType":"Cloud"})", ""},
    {"ProjectWorkloadTemplate", R"({"template_id":"t","project_id":"p"})", "0A 01 74 12 01 70"},
    {"ProjectWorkloadTemplate", R"({"workloadTemplateID":"t","projectID":"p"})", ""},
    {"ProjectOverride", R"({"overrideID":"o","projectID":"p"})", "0A 01 6F 12 01 70"},
    {"DataProtectionPolicy", R"({"dataProtectionPolicyType":"Schedule","dataProtectionPolicySpec":{"restorePVs":true}})",
     "0A 00 12 0F 1A 0B " T0 "42 00 18 02 22 03 80 01 01 2A 00"},
};

TEST(ProtectionJson, Reading) { by_name::ExpectJsonReads(kReads); }

TEST(ProtectionColumns, StoredRecords) {
  struct Case {
    const char* record;
    std::vector<std::string> columns;  // after the object header's, for the kinds
  };
  // The members of spec and status get columns of their own: DataProtection runs from image to
  // version out of its spec, then takes clusters from its status. WorkloadTemplate has no column
  // for artifactFiles or projects, though its JSON carries both.
  const Case cases[] = {
      {"DataProtection",
       {"image", "pod_annotations", "pod_labels", "init_containers", "install_crds", "provider", "extra_env_vars",
        "cloud_credentials_id", "backups_enabled", "snapshots_enabled", "deploy_restic", "restic",
        "optional_features", "customer_key", "version", "clusters"}},
      {"DataProtectionPolicy",
       {"policy_type", "included_namespaces", "excluded_namespaces", "hours_to_keep", "storage_location",
        "volume_snapshot_locations", "label_selector", "snapshot_volumes", "included_resources",
        "excluded_resources", "include_cluster_resources", "default_volumes_to_restic", "schedule", "backup_name",
        "schedule_name", "namespace_mapping", "restore_pvs"}},
      {"DataProtectionLocation",
       {"location_type", "provider", "config", "object_storage", "backup_sync_period", "validation_frequency",
        "target_type", "assigned_clusters"}},
      {"WorkloadTemplate", {"artifact_type", "extra", "repository_ref", "share_mode", "catalog_ref"}},
  };
  for (const auto& c : cases) by_name::ExpectKindColumns(c.record, "TovikMeta", c.columns);
  // These records have no object header, so the list is the full set of columns. Column names
  // don't follow the JSON keys: CurrentVersion is stored as current_version and projectID as
  // project_id.
  const std::pair<const char*, std::vector<std::string>> plain[] = {
      {"SupportedDataProtectionVersion",
       {"version_name", "created_at", "modified_at", "active", "default_version", "major_version", "minor_version",
        "patch_version"}},
      {"DataProtectionVersionInfo", {"current_version", "next_major_versions", "next_minor_versions", "next_patch_versions"}},
      {"ProjectWorkload", {"workload_id", "project_id"}},
      {"ProjectWorkloadTemplate", {"template_id", "project_id"}},
      {"ProjectTaskSet", {"taskset_id", "project_id"}},
      {"ProjectBlueprint", {"blueprint_id", "project_id"}},
      {"ProjectOverride", {"override_id", "project_id"}},
  };
  for (const auto& [name, columns] : plain) EXPECT_EQ(by_name::ColumnNames(name), columns) << name;

  // Zero values: the kinds' types and the share mode stored, the rest NULL.
  DataProtectionPolicy policy;
  auto cols = by_name::ColumnsOf(DataProtectionPolicy::kTable, &policy);
  EXPECT_EQ(cols["policy_type"], "PolicyTypeNotSet");
  // A false flag is stored as NULL, not as false, so a query on this column must allow for NULL.
  EXPECT_EQ(cols["restore_pvs"], std::nullopt);
  DataProtectionLocation location;
  // One field is set by hand to show that an enum is stored by its name, Minio, not by its number,
  // which is 2 in the binary form.
  location.dataProtectionLocationSpec.target_type = DataProtectionLocationTargetType::Minio;
  cols = by_name::ColumnsOf(DataProtectionLocation::kTable, &location);
  EXPECT_EQ(cols["location_type"], "LocationTypeNotSet");
  EXPECT_EQ(cols["target_type"], "Minio");
  DataProtection dp;
  cols = by_name::ColumnsOf(DataProtection::kTable, &dp);
  // The image goes into a single column as JSON text, the same text as EMPTY_IMAGE, so a new
  // record stores four empty keys here and not NULL.
  EXPECT_EQ(cols["image"], R"({"repository":"","tag":"","pullPolicy":"","digest":""})");
  EXPECT_EQ(cols["cloud_credentials_id"], std::nullopt);
  WorkloadTemplate tmpl;
  cols = by_name::ColumnsOf(WorkloadTemplate::kTable, &tmpl);
  EXPECT_EQ(cols["artifact_type"], "ArtifactTypeNotSet");
  // JSON leaves an unset share mode out, but the column still holds its name. The two forms have
  // separate rules for empty values, and a change to one must not be assumed to reach the other.
  EXPECT_EQ(cols["share_mode"], "ShareModeNotSet");
  EXPECT_EQ(cols["extra"], "{}");
}

}  // namespace protection_json_test
}  // namespace tkctl::types::config

#undef T0
#undef ZERO_TIME
#undef EMPTY_IMAGE
