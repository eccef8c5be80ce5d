// The JSON form of the blueprint, placement, override, namespace and task-set records: which
// keys are always written and which are left out when empty, per family; keys that differ
// from the field names; declaration order; and reading. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "utils/json/nlohmann.h"

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace families_json_test {

using by_name::BytesOf;
using by_name::JsonOf;

using record::testutil::Hex;
using record::testutil::Unhex;
using Json = nlohmann::ordered_json;

// An empty PlacementSpec, also embedded in the BlueprintSpec and ClusterOverrideSpec rows. Unset
// lists under always-written keys appear as null, not as [], and enums by the name of their zero
// value, whose spelling has to match letter for letter. environment and isCritical are missing
// because they are left out until set; the row with 42 00 48 01 shows them at the end. The two raw
// strings join into one text without a line break.
#define EMPTY_PLACEMENT                                                                          \
  R"({"placementType":"ClusterSelector","clusterSelector":"","driftAction":"DriftReconcillationActionNotSet",)" \
  R"("clusterLabels":null,"nodeGroupingKeys":null,"fleetValues":null,"autoPublish":false})"
// providers is absent because it is written only when the record is present: 1A 02 08 01 adds
// "providers":{"aws":true} after these two keys.
#define EMPTY_CSI R"({"syncSecrets":null,"enableSecretRotation":false})"
// Managed is the zero value of syncType, so it is written out for a record in which nothing was
// set; 18 01 turns it into Unmanaged.
#define EMPTY_NS_CONFIG R"({"denyOutOfBandCreation":false,"enableSync":false,"syncType":"Managed"})"
// Macros ignore namespaces, and in a unity build the test files share one translation unit. Each
// file that defines such a name therefore undefines it at its end; without that, a definition with
// a different text in the next file would clash.
#define OBJMETA "0A 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 "
// The controller's empty namespace spec, always written as field 2 of a namespace template.
#define EMPTY_NS_SPEC "12 12 12 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 "

// The input is given as bytes, so one table can hold records of unrelated C++ types. It also means
// a row depends on decoding: when a row fails here, check first that the same bytes pass in
// families_binary_test.cc.
struct WriteCase {
  const char* record;
  const char* in;    // the record, in the binary form
  const char* json;  // exactly as written
};

// The first half writes new records and so shows which keys are unconditional; the second half
// sets fields. Keys follow declaration order, not field numbers: BlueprintFleetJobSpec puts
// revision (field 4) before fleetValues. Some fields have no JSON key: 0A 01 67 sets field 1 of
// BlueprintStatus, yet the text stays the same as for an empty one. TemplateOverrides stores
// partnerID in zigzag form, so 10 01 reads as -1. Patch values fix the number format (1e-7 without
// a padded exponent, 1e+21) and the escaping of <, & and >.
const WriteCase kWrites[] = {
    // The always/omit rules, family by family: each record as new.
    {"SnapshotRef", "", R"({"name":"","publishedGeneration":"","selector":"","revision":0,"refType":"SnapshotTaskSet"})"},
    {"PSPRef", "", "{}"},
    {"DiscoveryConfig", "", "{}"},
    {"ResourceRequirements", "", "{}"},
    {"ResourceQuantity", "", "{}"},
    {"ComponentConfig", "", "{}"},
    {"PrometheusCustomization", "", "{}"},
    {"SyncSecret", "", R"({"enabled":false})"},
    {"SecretStoreProvider", "", "{}"},
    {"SecretStoreCSIDriverCustomization", "", EMPTY_CSI},
    {"NamespaceConfig", "", EMPTY_NS_CONFIG},
    {"ValidatingWebhookConfig", "", R"({"isEnabled":false})"},
    {"BlueprintChangeLogSpec", "", "{}"},
    {"ChangeLog", "", "{}"},
    {"ChangeLogComponent", "", "{}"},
    {"BlueprintSnapshotSpec", "",
     R"({"driftAction":"DriftReconcillationActionNotSet","relayNetworkNames":null,"prometheusCustomization":{},)"
     R"("enabled":false,"secretStoreCSIDriverCustomization":)" EMPTY_CSI R"(,"namespaceConfig":)" EMPTY_NS_CONFIG
     R"(,"validatingWebhookConfig":null,"versionState":""})"},
    {"BlueprintSnapshotStatus", "", "{}"},
    {"BlueprintSpec", "",
     R"({"driftAction":"DriftReconcillationActionNotSet","relayNetworkNames":null,"prometheusCustomization":{},)"
     R"("placement":)" EMPTY_PLACEMENT R"(,"secretStoreCSIDriverCustomization":)" EMPTY_CSI
     R"(,"namespaceConfig":)" EMPTY_NS_CONFIG R"(,"validatingWebhookConfig":null,"componentsCriticality":null})"},
    {"BlueprintStatus", "", R"({"publishPending":false})"},
    {"BlueprintFleetJobSpec", "", R"({"blueprint":"","version":"","fleetValues":null})"},
    {"BlueprintFleetJobStatus", "", "{}"},
    {"TemplateOverrides", "", "{}"},
    {"YamlOverride", "", R"({"metadata":{}})"},
    {"PatchObject", "", R"({"op":"","path":""})"},
    {"OverrideStatus", "", "{}"},
    {"ClusterOverrideSpec", "", "{}"},
    {"ClusterOverrideStatus", "", "{}"},
    {"PlacementLabel", "", "{}"},
    {"PlacementSpec", "", EMPTY_PLACEMENT},
    {"Environment", "", "{}"},
    {"PlacementStatus", "", "{}"},
    {"ResourceQuota", "", "{}"},
    {"LimitRangeItem", "", "{}"},
    {"LimitRange", "", "{}"},
    {"NamespaceStatus", "",
     R"({"publishPending":false,"assignedClusters":null,"deployedClusters":null,"failedClusters":null,)"
     R"("readyClusters":null,"driftedClusters":null,"isDirty":false})"},
    {"TaskSetSnapshotCondition", "", R"({"type":"SnapshotConfigOverride","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"})"},
    {"TaskSetSnapshotStatus", "", R"({"assignedClusters":null,"failedClusters":null,"readyClusters":null,"driftedClusters":null})"},
    {"TaskSetStatus", "", R"({"publishPending":false})"},
    {"ProjectBlueprint", "", R"({"project_id":""})"},
    {"ProjectOverride", "", "{}"},
    {"ProjectTaskSet", "", R"({"project_id":""})"},
    {"NetworkPolicyParams", "", R"({"networkPolicyEnabled":false,"policies":null})"},
    {"NamespaceMeshPolicyParams", "", R"({"meshEnabled":false,"policies":null,"meshVersion":""})"},
    {"NamespaceMeshPolicyAssociation", "", R"({"namespaceId":"","policyId":"","policyVersionId":"","name":"","version":""})"},
    // Filled records: keys that differ from the field names, omitted keys once set.
    {"SnapshotRef", "52 01 61 52 00 40 01 2A 01 77",
     R"({"name":"","publishedGeneration":"","selector":"","revision":0,"workloadID":"w","refType":"SnapshotTaskSet",)"
     R"("isGlobal":true,"dependsOn":["a",""]})"},
    {"NamespaceConfig", "08 01 10 01 18 01", R"({"denyOutOfBandCreation":true,"enableSync":true,"syncType":"Unmanaged"})"},
    {"SecretStoreCSIDriverCustomization", "0A 00 1A 02 08 01", R"({"syncSecrets":{"enabled":false},"enableSecretRotation":false,"providers":{"aws":true}})"},
    {"BlueprintChangeLogSpec", "0A 03 0A 01 31", R"({"changeLog":[{"version":"1"}]})"},
    {"BlueprintStatus", "0A 01 67", R"({"publishPending":false})"},
    {"BlueprintFleetJobSpec", "0A 01 62 12 01 69 1A 01 76 20 02", R"({"blueprint":"b","blueprintID":"i","version":"v","revision":1,"fleetValues":null})"},
    {"BlueprintFleetJobStatus", "0A 00", R"({"assignedClusters":[{"clusters":null}]})"},
    {"PlacementSpec", "08 04 32 01 61",
     R"({"placementType":"ClusterFleet","clusterSelector":"","driftAction":"DriftReconcillationActionNotSet",)"
     R"("clusterLabels":null,"nodeGroupingKeys":null,"fleetValues":["a"],"autoPublish":false})"},
    {"PlacementSpec", "22 00 42 00 48 01",
     R"({"placementType":"ClusterSelector","clusterSelector":"","driftAction":"DriftReconcillationActionNotSet",)"
     R"("clusterLabels":[{}],"nodeGroupingKeys":null,"fleetValues":null,"autoPublish":false,"environment":{},"isCritical":true})"},
    {"TemplateOverrides", "10 01 82 01 01 61", R"({"partnerID":-1,"V2EventFrameworkFQDN":"a"})"},
    {"OverrideStatus", "0A 06 0A 01 61 12 01 62 10 01", R"({"projects":[{"overrideID":"a","projectID":"b"}],"revision":1})"},
    {"ClusterOverrideSpec", "18 01 2A 00 48 02",
     R"({"type":"ClusterOverrideTypeWorkload","clusterPlacement":)" EMPTY_PLACEMENT R"(,"shareMode":"CUSTOM"})"},
    {"YamlOverride", "0A 06 12 04 4B 69 6E 64 12 03 0A 01 6E", R"({"kind":"Kind","metadata":{"name":"n"}})"},
    {"PatchObject", "1A 03 0A 01 35", R"({"op":"","path":"","value":"5"})"},
    {"PatchObject", "1A 09 11 00 00 00 00 00 00 14 40", R"({"op":"","path":"","value":5})"},
    {"PatchObject", "1A 07 0A 05 3C 61 26 62 3E", R"({"op":"","path":"","value":"\u003ca\u0026b\u003e"})"},
    {"PatchObject", "1A 09 11 48 AF BC 9A F2 D7 7A 3E", R"({"op":"","path":"","value":1e-7})"},
    {"PatchObject", "1A 09 11 50 EF E2 D6 E4 1A 4B 44", R"({"op":"","path":"","value":1e+21})"},
    {"ResourceQuota", "0D 00 00 00 3F 15 00 00 00 80", R"({"cpuRequests":0.5})"},
    {"LimitRange", "0A 00", R"({"podLimits":{}})"},
    {"NamespaceStatus", "22 00",
     R"({"publishPending":false,"assignedClusters":[{"clusterID":"","clusterName":"","reason":""}],"deployedClusters":null,)"
     R"("failedClusters":null,"readyClusters":null,"driftedClusters":null,"isDirty":false})"},
    {"TaskSetStatus", "0A 01 67 10 01", R"({"publishPending":true})"},
};

// JsonOf decodes the bytes into the named record and returns its JSON text. A row that cannot be
// written ends the whole test, since ASSERT_TRUE returns from it, while a text that differs is
// recorded and the loop goes on.
TEST(ConfigFamiliesJson, Writing) {
  for (const auto& c : kWrites) {
    // Several rows share a record name, so the input bytes are part of the trace that tells them
    // apart.
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    EXPECT_EQ(*out, c.json);
  }
}

// Kinds, lists and the larger records: their keys in order.
struct KeysCase {
  const char* record;
  const char* in;
  // Top-level keys only, in the order they are written.
  std::vector<std::string> keys;
};

// Checks the outline of the records whose full text would be long; the contents under the keys are
// covered by the tables of single records. The type header of a kind is spread into the object:
// setting its field 2 to B puts a key named kind in front, and no nested header object appears.
TEST(ConfigFamiliesJson, KeysOfKindsAndLists) {
  // The three keys are written even for a new record. apiVersion and kind do not appear as long as
  // they are empty.
  const std::vector<std::string> kind = {"metadata", "spec", "status"};
  // items is left out of a list without elements; the last row adds one empty element with 1A 00
  // and gets the key.
  const std::vector<std::string> list = {"metadata"};
  // The BlueprintSpec rows show declaration order against number order. With fields 5 and 7 set,
  // managedAddons (7) comes before systemWorkloadSelector (5), whereas the binary form writes 5
  // first. Likewise networkPolicy and type stand in the middle of the keys, not at the end.
  const KeysCase cases[] = {
      {"BlueprintChangeLog", "", {"metadata", "spec"}},
      {"Blueprint", "", kind},
      {"Blueprint", "0A 03 12 01 42", {"kind", "metadata", "spec", "status"}},
      {"BlueprintSnapshot", "", kind},
      {"BlueprintFleetJob", "", kind},
      {"Override", "", kind},
      {"ClusterOverride", "", kind},
      {"Placement", "", kind},
      {"Namespace", "", kind},
      {"TaskSet", "", kind},
      {"TaskSetSnapshot", "", kind},
      {"PlacementTemplate", "", {"metadata", "spec"}},
      {"TaskSetTemplate", "", {"metadata", "spec"}},
      {"TaskStatusTemplate", "", {"metadata", "status"}},
      {"NamespaceStatusTemplate", "", {"metadata", "status"}},
      {"TaskSetSnapshotSpec", "", {"taskSet", "namespace", "placement", "versionState"}},
      {"TaskSetSpec", "", {"template"}},
      {"TaskSetSpec", "0A 01 6E 1A 01 70 20 02", {"namespaceRef", "template", "placementRef", "shareMode"}},
      {"NamespaceTemplate", "", {"metadata", "spec"}},
      {"NamespaceTemplate", "1A 00 32 00 3A 01 74 4A 01 72",
       {"metadata", "spec", "psp_selector", "placement", "type", "repoRef"}},
      {"BlueprintSpec", "3A 03 0A 01 6D 2A 01 77",
       {"managedAddons", "systemWorkloadSelector", "driftAction", "relayNetworkNames", "prometheusCustomization",
        "placement", "secretStoreCSIDriverCustomization", "namespaceConfig", "validatingWebhookConfig",
        "componentsCriticality"}},
      {"BlueprintSpec", "92 01 00 98 01 01",
       {"driftAction", "relayNetworkNames", "prometheusCustomization", "placement",
        "secretStoreCSIDriverCustomization", "networkPolicy", "type", "namespaceConfig", "validatingWebhookConfig",
        "componentsCriticality"}},
      {"BlueprintList", "", list},
      {"BlueprintSnapshotList", "", list},
      {"BlueprintFleetJobList", "", list},
      {"OverrideList", "", list},
      {"ClusterOverrideList", "", list},
      {"PlacementList", "", list},
      {"NamespaceList", "", list},
      {"TaskSetList", "", list},
      {"TaskSetSnapshotList", "", list},
      {"TaskSetList", "1A 00", {"metadata", "items"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.in);
    auto out = JsonOf(c.record, c.in);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    std::vector<std::string> keys;
    // ordered_json keeps the keys in the order of the text. The plain nlohmann::json would sort
    // them by name, and the check of the order would be lost.
    Json j = Json::parse(*out);
    // Goes by iterator because a range-for over a JSON object yields the values without their
    // keys.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, c.keys);
  }
}

// The result is compared in the binary form, which shows the fields set without naming C++
// members. A field left at zero is invisible there, so an empty expected text can mean that a key
// was passed over or that it was read as empty, as with "dependsOn":[].
struct ReadCase {
  const char* record;
  const char* json;
  const char* out;  // the record read, in the binary form
};

// Keys match without regard to case (NAME, networkpolicy), and so does the value of syncType.
// Names that are not JSON keys are passed over without an error: pspSelector leaves the record as
// new while psp_selector is read, and fleets is ignored where fleetValues counts. Revision 5
// becomes 20 0A because the field is zigzag encoded, 5 * 2 = 10. A null for the value of a
// PatchObject leaves it unset.
const ReadCase kReads[] = {
    {"SnapshotRef", R"({"NAME":"a","Revision":5})", "0A 01 61 20 0A"},
    {"SnapshotRef", R"({"dependsOn":[]})", ""},
    {"NamespaceConfig", R"({"denyOutOfBandNs":true,"enableNsSync":true})", ""},
    {"NamespaceConfig", R"({"DenyOutOfBandCreation":true,"enablesync":true,"syncType":"unmanaged"})", "08 01 10 01 18 01"},
    {"BlueprintChangeLogSpec", R"({"changeLogs":[{"version":"1"}]})", ""},
    {"BlueprintChangeLogSpec", R"({"changeLog":[{"version":"1"}]})", "0A 03 0A 01 31"},
    {"BlueprintSpec", R"({"nsConfig":{"enableSync":true},"networkPolicyRef":{}})", "5A 00 82 01 00 8A 01 00 A2 01 00"},
    {"BlueprintSpec", R"({"NAMESPACECONFIG":{"enableSync":true},"networkpolicy":{}})",
     "5A 00 82 01 00 8A 01 00 92 01 04 0A 02 42 00 A2 01 02 10 01"},
    {"BlueprintSnapshotSpec", R"({"nsConfig":{"enableSync":true},"networkPolicyRef":{}})", "2A 00 5A 00 62 00"},
    {"BlueprintSnapshotSpec", R"({"namespaceConfig":{"enableSync":true},"networkPolicy":{}})",
     "2A 00 5A 00 62 02 10 01 6A 04 0A 02 42 00"},
    {"BlueprintStatus", R"({"publishedGeneration":"g","publishPending":true})", "10 01"},
    {"BlueprintFleetJobSpec", R"({"blueprintName":"x","snapshotVersion":"y"})", ""},
    {"BlueprintFleetJobSpec", R"({"BLUEPRINT":"b","Version":"v"})", "0A 01 62 1A 01 76"},
    {"PlacementSpec", R"({"fleets":["x"]})", ""},
    {"PlacementSpec", R"({"fleetValues":["x"],"environment":{}})", "32 01 78 42 00"},
    {"PatchObject", R"({"value":null})", ""},
    {"PatchObject", R"({"value":"5"})", "1A 03 0A 01 35"},
    {"PatchObject", R"({"value":5})", "1A 09 11 00 00 00 00 00 00 14 40"},
    {"PatchObject", R"({"op":"add","path":"/a","value":"\u003c"})", "0A 03 61 64 64 12 02 2F 61 1A 03 0A 01 3C"},
    {"NamespaceTemplate", R"({"pspSelector":[{"name":"a"}]})", OBJMETA EMPTY_NS_SPEC},
    {"NamespaceTemplate", R"({"psp_selector":[{"name":"a"}]})", OBJMETA EMPTY_NS_SPEC "1A 03 0A 01 61"},
    {"TaskSetStatus", R"({"publishedGeneration":"g"})", ""},
    // The platform's reply to sharing a cluster override: unknown keys passed over anywhere.
    {"ClusterOverride",
     R"({"apiVersion":"v","kind":"ClusterOverride","metadata":{"name":"o","x":1},"spec":{"type":"ClusterOverrideTypeAddon",)"
     R"("shareMode":"ALL","clusterPlacement":{"placementType":"ClusterSpecific","unknown":[1]}},"other":{"a":1}})",
     "0A 14 0A 01 76 12 0F 43 6C 75 73 74 65 72 4F 76 65 72 72 69 64 65 "
     "12 12 0A 01 6F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 1A 08 18 02 2A 02 08 03 48 01 22 00"},
};

TEST(ConfigFamiliesJson, Reading) {
  for (const auto& c : kReads) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = BytesOf(c.record, c.json);
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    // The expected bytes go through Unhex and Hex so that both sides have the same spacing, and a
    // mismatch prints readable hex instead of raw bytes. Unlike in the table of binary cases, a
    // null has no meaning in this column.
    EXPECT_EQ(Hex(*out), Hex(Unhex(c.out)));
  }
}

// Numbers and texts are not converted into each other: "5" is refused for an integer and "3" for a
// float. An integer has to be written as one, so 1e2 fails as 1.5 does, although its value is
// whole. 1e39 fails because it is beyond the greatest float, about 3.4e38.
TEST(ConfigFamiliesJson, ReadingFailures) {
  struct Case {
    const char* record;
    const char* json;
    const char* error;  // null: any error
  };
  // Where a text is given, it has to match in full. The patch value errors name the kind of JSON
  // found, with objects reported as JSON; the syncType error lists the accepted words.
  const Case cases[] = {
      {"SnapshotRef", R"({"revision":"5"})", nullptr},
      {"PatchObject", R"({"value":true})", "invalid patch object value type True"},
      {"PatchObject", R"({"value":{"a":1}})", "invalid patch object value type JSON"},
      {"ClusterOverride", R"({"spec":{"clusterSelector":1}})", nullptr},
      {"ResourceQuota", R"({"pods":"3"})", nullptr},
      {"ResourceQuota", R"({"pods":1e39})", nullptr},
      {"OverrideStatus", R"({"revision":1.5})", nullptr},
      {"OverrideStatus", R"({"revision":1e2})", nullptr},
      {"NamespaceConfig", R"({"syncType":"Sometimes"})",
       "invalid SyncType. It must be either Managed(default) or Unmanaged; case-insensitive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = BytesOf(c.record, c.json);
    // Has to be an ASSERT: error() may not be called on a result that holds a value.
    ASSERT_FALSE(out.has_value());
    if (c.error) {
      EXPECT_EQ(out.error().Text(), c.error);
    }
  }
}

}  // namespace families_json_test
}  // namespace tkctl::types::config

#undef EMPTY_PLACEMENT
#undef EMPTY_CSI
#undef EMPTY_NS_CONFIG
#undef OBJMETA
#undef EMPTY_NS_SPEC
