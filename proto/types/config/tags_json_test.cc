// The JSON form of the tag records, the label change maps, the component revision map and the
// unmanaged synced namespaces: empty members left out, kinds always writing their metadata and
// spec, maps as objects with an absent record value as null, ids as plain numbers, and
// reading. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/cost_family_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace tags_json_test {

using cost_family_testing::JsonKeysCase;
using cost_family_testing::JsonReadCase;
using cost_family_testing::JsonWriteCase;

// Each row decodes the bytes and expects this exact JSON text. The tag id AC 02 is 44 + 2 * 128 =
// 300, a plain varint, while the synced namespace ids are zigzag, so 18 01 is projectID -1 and 28
// 80 01 is namespaceID 64. Empty members disappear, but empty elements stay: a tag without fields
// is {} in its list, and an empty resource is "". An entry for "app" without a value gives null,
// and one with an empty value (12 00) gives {}.
const JsonWriteCase kWrites[] = {
    {"TagConfig", "", "{}"},
    {"TagConfig", "0A 01 6B", R"({"key":"k"})"},
    {"TagGroupSpec", "", "{}"},
    {"TagGroupSpec", "0A 00", R"({"tags":[{}]})"},
    {"TagAssociation", "", "{}"},
    {"TagAssociation", "08 AC 02 2A 03 77 65 62", R"({"tagID":300,"resource":"web"})"},
    {"TagAssociation", "08 FF FF FF FF FF FF FF FF FF 01 12 01 74 1A 01 6B 22 01 76",
     R"({"tagID":-1,"tagType":"t","tagKey":"k","tagValue":"v"})"},
    {"TagAssociationResourceMapping", "", "{}"},
    {"TagAssociationResourceMapping", "2A 01 61 2A 00", R"({"resources":["a",""]})"},
    {"ProjectTagAssociationSpec", "", "{}"},
    {"ProjectTagAssociationSpec", "0A 07 08 07 2A 03 6E 73 31", R"({"associations":[{"tagID":7,"resource":"ns1"}]})"},
    {"ProjectTagAssociationResourceMappingSpec", "0A 00", R"({"associations":[{}]})"},
    {"outputLabels", "", "{}"},
    {"outputLabels", "0A 0B 0A 03 65 6E 76 12 04 70 72 6F 64", R"({"addedLabels":{"env":"prod"}})"},
    {"outputLabels", "12 08 0A 04 74 65 61 6D 12 00", R"({"removedLabels":{"team":""}})"},
    {"GetResourceLabelsResponse", "", "{}"},
    {"GetResourceLabelsResponse", "0A 05 0A 03 61 70 70", R"({"resourceNameAndLabelsMap":{"app":null}})"},
    {"GetResourceLabelsResponse", "0A 07 0A 03 61 70 70 12 00", R"({"resourceNameAndLabelsMap":{"app":{}}})"},
    {"BlueprintComponentsRevisionMap", "", "{}"},
    {"BlueprintComponentsRevisionMap", "0A 02 76 31 12 05 0A 01 61 10 01", R"({"version":"v1","components":{"a":1}})"},
    {"BlueprintComponentsRevisionMap", "12 0E 0A 01 61 10 FF FF FF FF FF FF FF FF FF 01", R"({"components":{"a":-1}})"},
    {"ClusterWithUnmanagedSyncedNamespaces", "", "{}"},
    {"ClusterWithUnmanagedSyncedNamespaces", "08 02 18 01 3A 02 63 31", R"({"organizationID":1,"projectID":-1,"clusterName":"c1"})"},
    {"ClusterWithUnmanagedSyncedNamespaces", "10 02 20 04 28 80 01 32 01 6E",
     R"({"partnerID":1,"clusterID":2,"namespaceID":64,"namespaceName":"n"})"},
};

// The record name in a row selects the type, so a new row needs no further code here.
TEST(TagsJson, Writing) { cost_family_testing::ExpectJsonWrites(kWrites); }

// Compares member names instead of whole texts, since the metadata's content is not the point
// here.
TEST(TagsJson, KindsWriteMetadataAndSpecAlways) {
  const std::vector<std::string> kind = {"metadata", "spec"};
  const std::vector<std::string> list = {"metadata"};
  // The last two columns are optional: a member and the JSON text it must hold. In the second Tag
  // row, 0A 03 12 01 4B sets the kind to "K", which adds "kind" to the names. A list shows "items"
  // once it holds an element, even an empty one (1A 00).
  const JsonKeysCase cases[] = {
      {"Tag", "", kind, "spec", "{}"},
      {"Tag", "0A 03 12 01 4B", {"kind", "metadata", "spec"}},
      {"TagGroup", "", kind, "spec", "{}"},
      {"ProjectTagsAssociation", "", kind, "spec", "{}"},
      {"ProjectTagsAssociationResourceMapping", "", kind, "spec", "{}"},
      {"ProjectTagAssociation", "", kind, "spec", "{}"},
      {"ProjectTagAssociation", "1A 02 08 05", kind, "spec", R"({"tagID":5})"},
      {"TagGroupList", "", list},
      {"TagGroupList", "1A 00", {"metadata", "items"}},
      {"ProjectTagsAssociationList", "", list},
  };
  cost_family_testing::ExpectJsonKeys(cases);
}

// The last column is the binary form of the record that was read, and nullptr marks text that must
// be refused, such as a quoted number for tagID. Member names match without regard to case
// ("TagId", "RESOURCE"). Map entries given as b, a are written as a, b. The smallest 64-bit id
// zigzags to 2^64-1, hence nine FF and 01.
const JsonReadCase kReads[] = {
    {"TagAssociation", R"({"TagId":5,"RESOURCE":"r"})", "08 05 2A 01 72"},
    {"TagAssociation", R"({"tagID":"5"})", nullptr},
    {"TagAssociationResourceMapping", R"({"resources":["a","","b"]})", "2A 01 61 2A 00 2A 01 62"},
    {"outputLabels", R"({"addedLabels":{"env":"prod"}})", "0A 0B 0A 03 65 6E 76 12 04 70 72 6F 64"},
    {"outputLabels", R"({"addedLabels":{"b":"1","a":"2"}})", "0A 06 0A 01 61 12 01 32 0A 06 0A 01 62 12 01 31"},
    {"GetResourceLabelsResponse", R"({"resourceNameAndLabelsMap":{"app":null}})", "0A 05 0A 03 61 70 70"},
    {"GetResourceLabelsResponse", R"({"resourceNameAndLabelsMap":{"app":{}}})", "0A 07 0A 03 61 70 70 12 00"},
    {"BlueprintComponentsRevisionMap", R"({"components":{"b":2,"a":-1}})",
     "12 0E 0A 01 61 10 FF FF FF FF FF FF FF FF FF 01 12 05 0A 01 62 10 02"},
    {"ClusterWithUnmanagedSyncedNamespaces", R"({"namespaceID":64,"organizationid":-9223372036854775808})",
     "08 FF FF FF FF FF FF FF FF FF 01 28 80 01"},
};

// Comparing bytes shows differences that JSON members could hide, such as an absent record value
// against an empty one.
TEST(TagsJson, Reading) { cost_family_testing::ExpectJsonReads(kReads); }

}  // namespace tags_json_test
}  // namespace tkctl::types::config
