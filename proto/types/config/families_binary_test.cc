// The binary form of the blueprint, placement, override, namespace and task-set records: the
// byte sequences they fix, how decoding merges, appends and replaces, and the exact error
// texts. One table of cases over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace families_binary_test {

// An empty object header as field 2 of a kind or list (field 1 of a template): its zero
// creation time and empty request metadata.
#define META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// Differs from META in the first byte alone: key 0A (field 1) where META has 12 (field 2). The
// length 0F counts 15 bytes: 13 for the creation time (key 1A, length 0B, then key 08 and a
// ten-byte varint) and 2 for the empty field 8, 42 00. The varint takes ten bytes because the zero
// time, 0001-01-01T00:00:00Z, is a negative count of seconds from 1970, and protobuf extends a
// negative number to 64 bits. A field added to this header changes 0F here and in META, and also
// the lengths around them, such as the 22 in the one-item BlueprintList case.
#define META1 "0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// Empty Kubernetes object metadata (its texts, generation and creation time always written).
#define OBJMETA "0A 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 "
// The controller's empty namespace spec and task spec as field 2 of their templates: each
// always writes Kubernetes metadata of its own (the task spec inside its tasklet template).
#define EMPTY_NS_SPEC "12 12 12 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 "
// The lengths build up from the inside. OBJMETA is 18 bytes (key, length, 16 of content) and the
// empty field 2 after it is 2, which gives the inner 14 (20). The inner key and length add 2,
// which gives the outer 16 (22). The whole text is 24 bytes, so a task-set template of OBJMETA and
// this text has the length 2A (18 + 24 = 42), and the TaskSet case puts 2C (44) around that.
// OBJMETA is expanded where this macro is used, not here, so it has to be defined still at that
// point.
#define EMPTY_TASK_SPEC "12 16 12 14 " OBJMETA "12 00 "
// Fields 11, 16, 17 and 20, written with length 0 though nothing in them is set. From number 16 on
// a key needs two bytes: field 16 with wire type 2 is 16 * 8 + 2 = 130, the varint 82 01. That
// makes 2 + 3 + 3 + 3 = 11 bytes. The cases place other fields around this text by number: 40 01
// (field 8) goes before it and BA 01 00 (field 23) after it, while 98 01 03 (field 19) falls
// between 17 and 20, so that case has to spell the bytes out.
#define EMPTY_BLUEPRINT_SPEC "5A 00 82 01 00 8A 01 00 A2 01 00 "
// A new Blueprint still writes fields 1 to 4: the empty header 0A 00, the metadata, the spec and
// the empty status 22 00. The 0B before the spec is the byte count of EMPTY_BLUEPRINT_SPEC and has
// to change with it. The whole is 2 + 17 + 2 + 11 + 2 = 34 bytes, the 22 that the BlueprintList
// case with one item writes in front. A new always-written field of the spec therefore touches
// three places: the spec text, 0B and 22.
#define EMPTY_BLUEPRINT "0A 00 " META "1A 0B " EMPTY_BLUEPRINT_SPEC "22 00 "

using by_name::BinaryCase;
using by_name::ErrorCase;

// A row holds a record's name, the bytes to decode and the bytes expected back. A null third text
// stands where the input returns unchanged; an empty one means nothing is written. For example, 30
// 81 80 80 80 10 carries 2^32 + 1, of which a 32-bit field keeps the low half, so 30 01 returns,
// while the ten-byte -1 comes back whole. F8 06 01 is field 111, which SnapshotRef does not know:
// it is read past and dropped. A3 06 opens an unknown group 100, passed over even when its end
// mark A4 07 bears another number, 116.
const BinaryCase kCases[] = {
    // References: zero values left out, signed numbers, lists of texts, repeated fields.
    {"SnapshotRef", "", nullptr},
    {"PSPRef", "", nullptr},
    {"SnapshotRef", "20 01", nullptr},
    {"SnapshotRef", "20 80 01", nullptr},
    {"SnapshotRef", "30 01 40 01 58 01", nullptr},
    {"SnapshotRef", "52 01 61 52 00", nullptr},
    {"SnapshotRef", "30 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"SnapshotRef", "30 81 80 80 80 10", "30 01"},
    {"SnapshotRef", "0A 01 61 0A 01 62", "0A 01 62"},
    {"SnapshotRef", "F8 06 01", ""},
    {"SnapshotRef", "A3 06 08 05 A4 06", ""},
    {"SnapshotRef", "A3 06 A4 07", ""},
    // Component settings: optional records written when present, also empty; map entries.
    {"DiscoveryConfig", "", nullptr},
    {"PrometheusCustomization", "", nullptr},
    {"SecretStoreCSIDriverCustomization", "", nullptr},
    {"NamespaceConfig", "", nullptr},
    {"ValidatingWebhookConfig", "", nullptr},
    {"ValidatingWebhookConfig", "08 00", ""},
    {"PrometheusCustomization", "3A 00", nullptr},
    {"PrometheusCustomization", "12 00 32 00", nullptr},
    {"PrometheusCustomization", "0A 02 08 01", nullptr},
    {"SecretStoreCSIDriverCustomization", "0A 00", nullptr},
    {"SecretStoreCSIDriverCustomization", "0A 02 08 01", nullptr},
    {"DiscoveryConfig", "1A 04 0A 00 12 00", nullptr},
    {"DiscoveryConfig", "1A 00", "1A 04 0A 00 12 00"},
    {"DiscoveryConfig", "1A 03 12 01 76", "1A 05 0A 00 12 01 76"},
    {"DiscoveryConfig", "1A 06 0A 01 6B 12 01 61 1A 06 0A 01 6B 12 01 62", "1A 06 0A 01 6B 12 01 62"},
    {"DiscoveryConfig", "1A 06 0A 01 61 0A 01 62", "1A 05 0A 01 62 12 00"},
    {"NamespaceConfig", "08 01 10 01 18 01", nullptr},
    // Change logs.
    {"ChangeLogComponent", "12 00 12 01 78", nullptr},
    {"ChangeLog", "12 00", nullptr},
    {"BlueprintChangeLogSpec", "", nullptr},
    {"BlueprintChangeLog", "", "0A 00 " META "1A 00"},
    // Blueprint versions: always-present settings, two-byte keys.
    {"BlueprintSnapshotSpec", "", "2A 00 5A 00 62 00"},
    {"BlueprintSnapshotSpec", "82 01 00", "2A 00 5A 00 62 00 82 01 00"},
    {"BlueprintSnapshotSpec", "82 01 02 08 01", "2A 00 5A 00 62 00 82 01 02 08 01"},
    {"BlueprintSnapshotSpec", "8A 01 01 78", "2A 00 5A 00 62 00 8A 01 01 78"},
    {"BlueprintSnapshotSpec", "50 01 18 02", "18 02 2A 00 50 01 5A 00 62 00"},
    {"BlueprintSnapshotStatus", "08 01 12 01 61 1D 00 00 00 00", ""},
    {"BlueprintSnapshot", "", "0A 00 " META "1A 06 2A 00 5A 00 62 00 22 00"},
    {"BlueprintSnapshotList", "", "0A 00 12 00"},
    // Blueprints: number order whatever the declaration order, merging spec records.
    {"BlueprintSpec", "", EMPTY_BLUEPRINT_SPEC},
    {"BlueprintSpec", "3A 03 0A 01 6D 2A 01 77", "2A 01 77 3A 03 0A 01 6D " EMPTY_BLUEPRINT_SPEC},
    {"BlueprintSpec", "98 01 03", "5A 00 82 01 00 8A 01 00 98 01 03 A2 01 00"},
    {"BlueprintSpec", "40 01", "40 01 " EMPTY_BLUEPRINT_SPEC},
    {"BlueprintSpec", "BA 01 00", EMPTY_BLUEPRINT_SPEC "BA 01 00"},
    {"BlueprintSpec", "BA 01 02 08 01", EMPTY_BLUEPRINT_SPEC "BA 01 02 08 01"},
    {"BlueprintStatus", "", nullptr},
    {"BlueprintStatus", "0A 01 67", nullptr},
    {"BlueprintStatus", "28 01", nullptr},
    {"Blueprint", "", EMPTY_BLUEPRINT},
    {"Blueprint", "1A 05 12 03 0A 01 61 1A 05 12 03 0A 01 61",
     "0A 00 " META "1A 15 12 03 0A 01 61 12 03 0A 01 61 " EMPTY_BLUEPRINT_SPEC "22 00"},
    {"BlueprintList", "", "0A 00 12 00"},
    {"BlueprintList", "1A 00", "0A 00 12 00 1A 22 " EMPTY_BLUEPRINT},
    // Fleet jobs: field 10 after the unused numbers 5 to 9.
    {"BlueprintFleetJobSpec", "", nullptr},
    {"BlueprintFleetJobSpec", "52 01 61", nullptr},
    {"BlueprintFleetJobSpec", "28 01 32 01 61 52 01 61", "52 01 61"},
    {"BlueprintFleetJobSpec", "20 02", nullptr},
    {"BlueprintFleetJobSpec", "20 01", nullptr},
    {"BlueprintFleetJobStatus", "", nullptr},
    {"BlueprintFleetJobStatus", "0A 00", nullptr},
    {"BlueprintFleetJobStatus", "12 00 12 03 0A 01 61 12 00", nullptr},
    {"BlueprintFleetJob", "", "0A 00 " META "1A 00 22 00"},
    {"BlueprintFleetJobList", "", "0A 00 12 00"},
    // Placement.
    {"PlacementSpec", "", nullptr},
    {"PlacementSpec", "08 04 32 01 61", nullptr},
    {"PlacementSpec", "22 06 0A 01 6B 12 01 76", nullptr},
    {"PlacementSpec", "22 00", nullptr},
    {"PlacementSpec", "42 00", nullptr},
    {"PlacementSpec", "38 01 48 01", nullptr},
    {"PlacementSpec", "22 03 0A 01 61 22 03 0A 01 62", nullptr},
    {"PlacementSpec", "42 03 0A 01 61 42 03 0A 01 62", "42 03 0A 01 62"},
    {"PlacementSpec", "42 03 0A 01 61 42 00", "42 03 0A 01 61"},
    {"PlacementStatus", "08 01", ""},
    {"Placement", "", "0A 00 " META "1A 00 22 00"},
    {"Placement", "1A 02 22 00 1A 04 22 00 22 00", "0A 00 " META "1A 06 22 00 22 00 22 00 22 00"},
    {"PlacementList", "", "0A 00 12 00"},
    {"PlacementTemplate", "", META1 "12 00"},
    // Patch values: a set member is written even when empty or 0; the last member wins.
    {"PatchObjectValue", "", nullptr},
    {"PatchObjectValue", "0A 00", nullptr},
    {"PatchObjectValue", "11 00 00 00 00 00 00 00 00", nullptr},
    {"PatchObjectValue", "11 00 00 00 00 00 00 00 80", nullptr},
    {"PatchObjectValue", "0A 01 61 11 00 00 00 00 00 00 F8 3F", "11 00 00 00 00 00 00 F8 3F"},
    {"PatchObjectValue", "11 00 00 00 00 00 00 F8 3F 0A 01 61", "0A 01 61"},
    {"PatchObject", "1A 00", nullptr},
    {"PatchObject", "1A 03 0A 01 61 1A 00", "1A 03 0A 01 61"},
    {"YamlOverride", "", "0A 00 12 00"},
    // Overrides.
    {"TemplateOverrides", "", nullptr},
    {"TemplateOverrides", "10 01", nullptr},
    {"TemplateOverrides", "10 02", nullptr},
    {"TemplateOverrides", "10 80 01", nullptr},
    {"TemplateOverrides", "82 01 01 61 8A 01 01 61", nullptr},
    {"OverrideSpec", "", "22 00 42 00"},
    {"OverrideSpec", "32 00", "22 00 32 00 42 00"},
    {"OverrideSpec", "4A 04 0A 00 12 00 4A 07 0A 00 12 03 0A 01 61", "22 00 42 00 4A 04 0A 00 12 00 4A 07 0A 00 12 03 0A 01 61"},
    {"OverrideStatus", "", nullptr},
    {"OverrideStatus", "10 01", nullptr},
    {"OverrideStatus", "10 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"OverrideStatus", "0A 00 0A 02 12 00", "0A 00 0A 00"},
    {"Override", "", "0A 00 " META "1A 04 22 00 42 00 22 00"},
    {"OverrideList", "", "0A 00 12 00"},
    // Cluster overrides.
    {"ClusterOverrideSpec", "", nullptr},
    {"ClusterOverrideSpec", "2A 00", nullptr},
    {"ClusterOverrideSpec", "3A 00", nullptr},
    {"ClusterOverrideSpec", "48 02 40 06 18 04", "18 04 40 06 48 02"},
    {"ClusterOverrideStatus", "0A 03 0A 01 61 0A 03 12 01 62", nullptr},
    {"ClusterOverride", "", "0A 00 " META "1A 00 22 00"},
    {"ClusterOverrideList", "", "0A 00 12 00"},
    // Quotas and limit ranges: floats by their bits, negative zero left out.
    {"ResourceQuota", "0D 00 00 00 3F", nullptr},
    {"ResourceQuota", "8D 01 00 00 00 40", nullptr},
    {"ResourceQuota", "0D 00 00 C0 7F", nullptr},
    {"ResourceQuota", "0D 01 00 C0 FF", nullptr},
    {"ResourceQuota", "0D 00 00 80 7F", nullptr},
    {"ResourceQuota", "0D 00 00 00 80", ""},
    {"ResourceQuota", "0D 00 00 00 3F 0D 00 00 80 3F", "0D 00 00 80 3F"},
    {"LimitRange", "", nullptr},
    {"LimitRange", "0A 00", nullptr},
    {"LimitRange", "0A 05 0D 00 00 C8 42 0A 05 1D 00 00 20 41", "0A 0A 0D 00 00 C8 42 1D 00 00 20 41"},
    // Namespaces.
    {"NamespaceStatus", "", nullptr},
    {"NamespaceStatus", "10 01", nullptr},
    {"NamespaceStatus", "18 01", nullptr},
    {"NamespaceStatus", "18 06", nullptr},
    {"NamespaceStatus", "32 00 22 00 22 00", "22 00 22 00 32 00"},
    {"NamespaceStatus", "5A 00 50 01 4A 0D 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01",
     "4A 0D 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 50 01 5A 00"},
    {"NamespaceTemplate", "32 00", OBJMETA EMPTY_NS_SPEC "32 00"},
    {"NamespaceTemplate", "22 05 0D 00 00 80 3F 22 05 65 00 00 00 40", OBJMETA EMPTY_NS_SPEC "22 0A 0D 00 00 80 3F 65 00 00 00 40"},
    {"NamespaceTemplate", "1A 00 1A 03 0A 01 61", OBJMETA EMPTY_NS_SPEC "1A 00 1A 03 0A 01 61"},
    {"NamespaceList", "", "0A 00 12 00"},
    // Task sets.
    {"TaskSetSpec", "20 02", "12 2A " OBJMETA EMPTY_TASK_SPEC "20 02"},
    {"TaskSetSnapshotCondition", "", "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
    {"TaskSetSnapshotCondition", "1A 00", nullptr},
    {"TaskSetSnapshotCondition", "1A 04 08 05 10 07 1A 02 08 09", "1A 02 08 09"},  // replaced whole
    {"TaskSetSnapshotStatus", "22 00 22 01 61", nullptr},
    {"TaskSetStatus", "", nullptr},
    {"TaskSetStatus", "10 01", nullptr},
    {"TaskSetStatus", "0A 01 67", nullptr},
    {"TaskSetStatus", "22 00 22 03 0A 01 61", nullptr},
    {"TaskSet", "", "0A 00 " META "1A 2C 12 2A " OBJMETA EMPTY_TASK_SPEC "22 00"},
    {"TaskSetList", "", "0A 00 12 00"},
    // Records the families hold.
    {"ProjectBlueprint", "0A 01 61 12 01 62", nullptr},
    {"ProjectOverride", "12 01 62 0A 01 61", "0A 01 61 12 01 62"},
    {"ProjectTaskSet", "", nullptr},
    {"OPAPolicyRef", "", "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00"},
    {"NetworkPolicyRef", "18 01", "0A 02 42 00 18 01"},
    {"MeshRef", "12 00", "0A 02 42 00 12 02 42 00"},
    {"NetworkPolicyParams", "08 01 12 00", "08 01 12 02 42 00"},
    {"NamespaceMeshPolicyParams", "1A 01 76 12 00 08 01", "08 01 12 00 1A 01 76"},
};

// The rows fix what a repeated field does. A text takes the last value, lists append, and a nested
// record merges: two LimitRange parts of 5 bytes return as one of 0A (10). There are two
// exceptions: lastUpdated in TaskSetSnapshotCondition is replaced whole, so 08 05 10 07 followed
// by 08 09 leaves 08 09, and a patch value keeps just the member that came last. For a map, a
// second entry with the same key replaces the first. Output follows field numbers whatever the
// input order: 48 02 40 06 18 04 returns as 18 04 40 06 48 02.
TEST(ConfigFamiliesBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// A key is the field number times 8 plus the wire type, and the rows break it in each part. 0C is
// field 1 with wire type 4, an end mark without a group. 00 is field 0. 80 80 80 80 40 is 2^34,
// whose number 2^31 turns negative in 32 bits, hence the -2147483648 in the text. 9E 06 is an
// unknown field 99 with wire type 6, which does not exist. The key 04 has both field 0 and wire
// type 4 and reports the end mark, so the wire type is looked at before the number.
const ErrorCase kErrors[] = {
    {"SnapshotRef", "0C", "proto: SnapshotRef: wiretype end group for non-group"},
    {"SnapshotRef", "00", "proto: SnapshotRef: illegal tag 0 (wire type 0)"},
    {"SnapshotRef", "08 01", "proto: wrong wireType = 0 for field Name"},
    {"SnapshotRef", "0A 05 61", "unexpected EOF"},
    {"SnapshotRef", "0A FF FF FF FF FF FF FF FF FF 01", "proto: negative length found during unmarshaling"},
    {"SnapshotRef", "80 80 80 80 80 80 80 80 80 80 00", "proto: integer overflow"},
    {"SnapshotRef", "80 80 80 80 40", "proto: SnapshotRef: illegal tag -2147483648 (wire type 0)"},
    {"SnapshotRef", "9E 06", "proto: illegal wireType 6"},
    {"DiscoveryConfig", "1A 02 0A 05 01 02 03 04 05", "unexpected EOF"},
    {"DiscoveryConfig", "18 00", "proto: wrong wireType = 0 for field Labels"},
    {"NamespaceConfig", "1A 00", "proto: wrong wireType = 2 for field SyncType"},
    {"BlueprintChangeLog", "18 00", "proto: wrong wireType = 0 for field BlueprintChangeLogSpec"},
    {"BlueprintChangeLogSpec", "08 00", "proto: wrong wireType = 0 for field ChangeLogs"},
    {"BlueprintSnapshotStatus", "00", "proto: BlueprintSnapshotStatus: illegal tag 0 (wire type 0)"},
    {"BlueprintSnapshotStatus", "0C", "proto: BlueprintSnapshotStatus: wiretype end group for non-group"},
    {"BlueprintSnapshot", "20 00", "proto: wrong wireType = 0 for field BlueprintSnapshotStatus"},
    {"BlueprintSpec", "A0 01 00", "proto: wrong wireType = 0 for field NsConfig"},
    {"BlueprintSpec", "88 01 00", "proto: wrong wireType = 0 for field SecretStoreCSIDriverCustomization"},
    {"BlueprintSpec", "04", "proto: BlueprintSpec: wiretype end group for non-group"},
    {"BlueprintStatus", "2A 00", "proto: wrong wireType = 2 for field LastPublishedRevision"},
    {"Blueprint", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"Blueprint", "18 00", "proto: wrong wireType = 0 for field BlueprintSpec"},
    {"BlueprintList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"BlueprintFleetJobSpec", "50 01", "proto: wrong wireType = 0 for field FleetValues"},
    {"BlueprintFleetJobStatus", "20 00", "proto: wrong wireType = 0 for field SkippedClusters"},
    {"BlueprintFleetJobStatus", "0A 02 08 00", "proto: wrong wireType = 0 for field Fleet"},
    {"PlacementSpec", "32 00 30 00", "proto: wrong wireType = 0 for field Fleets"},
    {"PlacementStatus", "00", "proto: PlacementStatus: illegal tag 0 (wire type 0)"},
    {"PlacementTemplate", "10 00", "proto: wrong wireType = 0 for field PlacementSpec"},
    {"PatchObjectValue", "08 01", "proto: wrong wireType = 0 for field StringValue"},
    {"PatchObjectValue", "10 01", "proto: wrong wireType = 0 for field FloatValue"},
    {"PatchObjectValue", "11 00 00", "unexpected EOF"},
    {"YamlOverride", "10 00", "proto: wrong wireType = 0 for field TovikMetaOnlyName"},
    {"TemplateOverrides", "12 00", "proto: wrong wireType = 2 for field PartnerID"},
    {"TemplateOverrides", "80 01 00", "proto: wrong wireType = 0 for field V2EventFrameworkFQDN"},
    {"OverrideSpec", "4A 05 0A 00", "unexpected EOF"},
    {"OverrideSpec", "48 00", "proto: wrong wireType = 0 for field ManifestFiles"},
    {"OverrideStatus", "12 00", "proto: wrong wireType = 2 for field Revision"},
    {"ClusterOverrideSpec", "1A 00", "proto: wrong wireType = 2 for field Type"},
    {"ClusterOverrideStatus", "0A 02 08 00", "proto: wrong wireType = 0 for field OverrideID"},
    {"ResourceQuota", "09 00 00 00 00 00 00 00 00", "proto: wrong wireType = 1 for field CpuRequests"},
    {"ResourceQuota", "0D 00 00 00", "unexpected EOF"},
    {"ResourceQuota", "00", "proto: ResourceQuota: illegal tag 0 (wire type 0)"},
    {"LimitRangeItem", "50 00", "proto: wrong wireType = 0 for field MaxLimitRequestRatioMemory"},
    {"NamespaceTemplate", "18 00", "proto: wrong wireType = 0 for field PspSelector"},
    {"NamespaceStatus", "0C", "proto: NamespaceStatus: wiretype end group for non-group"},
    {"Namespace", "18 00", "proto: wrong wireType = 0 for field Spec"},
    {"Namespace", "20 00", "proto: wrong wireType = 0 for field NamespaceStatus"},
    {"TaskSetTemplate", "08 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"TaskSetSpec", "10 00", "proto: wrong wireType = 0 for field Template"},
    {"TaskSetSnapshotCondition", "18 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"TaskSetSnapshotCondition", "1A 02 08 FF", "unexpected EOF"},
    {"TaskSetSnapshotStatus", "20 00", "proto: wrong wireType = 0 for field AssignedClusters"},
    {"TaskSetStatus", "08 00", "proto: wrong wireType = 0 for field PublishedGeneration"},
    {"TaskSet", "20 00", "proto: wrong wireType = 0 for field TaskSetStatus"},
    {"TaskSetList", "18 00", "proto: wrong wireType = 0 for field Items"},
};

// The failing bytes also show how far a read may go: the bound is the end of the innermost record,
// not of the input. In 1A 02 0A 05 01 02 03 04 05 the map entry is 2 bytes long, so its key of 5
// bytes is an unexpected EOF though 5 more bytes follow. A failure inside a nested record reports
// the inner field without a path: 0A 02 08 00 in BlueprintFleetJobStatus names Fleet. The field
// names in these texts are not the JSON keys; FleetValues in one record and Fleets in another both
// have the key fleetValues.
TEST(ConfigFamiliesBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace families_binary_test
}  // namespace tkctl::types::config

#undef META
#undef META1
#undef OBJMETA
#undef EMPTY_NS_SPEC
#undef EMPTY_TASK_SPEC
#undef EMPTY_BLUEPRINT_SPEC
#undef EMPTY_BLUEPRINT
