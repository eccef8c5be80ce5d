// The binary form of the tag records, the resource label change maps, the blueprint
// component revision map and the unmanaged synced namespaces: the byte sequences they fix,
// map entries read by field number alone within their own length, repeated keys replacing
// earlier values, and the exact error texts. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace tags_binary_test {

using by_name::BinaryCase;
using by_name::ErrorCase;

// A kind's type header and empty object header (its zero creation time and request metadata).
#define TAG_HEAD "0A 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// One added label, "env" set to "prod", as field 1 of a change map. The outer length 0B is 11
// bytes: 0A 03 plus three bytes of key make 5, and 12 04 plus four bytes of value make 6. Being a
// string literal, it is spliced into rows by literal concatenation, so a row has to supply the
// space between this text and the bytes beside it. An enclosing length must count all 13 bytes,
// key and length included: the "app" row of GetResourceLabelsResponse therefore gives its value
// the length 0D and the whole entry 14, which is 5 + 2 + 13 = 20.
#define TAG_ADDED_ENV "0A 0B 0A 03 65 6E 76 12 04 70 72 6F 64"

// Columns are record name, input bytes and the bytes expected when the decoded record is written
// again; nullptr marks input that is already in written form. Some rows differ because a repeated
// scalar keeps its last value (08 01 08 02 becomes 08 02) or because an unknown field is dropped
// (30 01, field 6). An empty kind is the 19 bytes of TAG_HEAD plus 1A 00, 21 in all, which is why
// list items begin with 1A 15. In the split ProjectTagAssociation spec, parts of 5 and 3 bytes
// merge into one of 8, its fields reordered by number.
const BinaryCase kCases[] = {
    // Tags and their associations.
    {"TagAssociation", "", nullptr},
    {"TagAssociation", "08 AC 02 2A 03 77 65 62", nullptr},
    {"TagAssociation", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"TagAssociation", "08 01 08 02", "08 02"},
    {"TagAssociation", "30 01 08 05", "08 05"},
    {"TagAssociation", "12 01 74 1A 01 6B 22 01 76", nullptr},
    {"TagAssociationResourceMapping", "2A 01 61 2A 00 2A 01 62", nullptr},
    {"TagAssociationResourceMapping", "08 01 12 01 74 1A 01 6B 22 01 76", nullptr},
    {"TagConfig", "0A 01 6B 12 01 76", nullptr},
    {"TagGroupSpec", "", nullptr},
    {"TagGroupSpec", "0A 0B 0A 03 65 6E 76 12 04 70 72 6F 64 0A 06 0A 04 74 65 61 6D 0A 00", nullptr},
    {"ProjectTagAssociationSpec", "0A 07 08 07 2A 03 6E 73 31", nullptr},
    {"ProjectTagAssociationResourceMappingSpec", "0A 00 0A 03 2A 01 61", nullptr},
    // Kinds always write all three parts; spec fields merge into one spec.
    {"Tag", "", TAG_HEAD "1A 00"},
    {"Tag", "1A 03 0A 01 6B 1A 03 12 01 76", TAG_HEAD "1A 06 0A 01 6B 12 01 76"},
    {"TagGroup", "", TAG_HEAD "1A 00"},
    {"ProjectTagsAssociation", "", TAG_HEAD "1A 00"},
    {"ProjectTagsAssociationResourceMapping", "", TAG_HEAD "1A 00"},
    {"ProjectTagAssociation", "", TAG_HEAD "1A 00"},
    {"ProjectTagAssociation", "1A 05 08 01 2A 01 61 1A 03 12 01 78", TAG_HEAD "1A 08 08 01 12 01 78 2A 01 61"},
    {"TagGroupList", "", "0A 00 12 00"},
    {"TagGroupList", "1A 00", "0A 00 12 00 1A 15 " TAG_HEAD "1A 00"},
    {"ProjectTagsAssociationList", "1A 00 1A 00", "0A 00 12 00 1A 15 " TAG_HEAD "1A 00 1A 15 " TAG_HEAD "1A 00"},
    // Label change maps: every entry writes its key and text value, a record value when present.
    {"outputLabels", "", nullptr},
    {"outputLabels", TAG_ADDED_ENV, nullptr},
    {"outputLabels", "12 08 0A 04 74 65 61 6D 12 00", nullptr},
    {"outputLabels", "0A 04 0A 00 12 00", nullptr},
    {"outputLabels", "0A 00", "0A 04 0A 00 12 00"},
    {"outputLabels", "12 08 0A 04 74 65 61 6D 12 00 " TAG_ADDED_ENV, TAG_ADDED_ENV " 12 08 0A 04 74 65 61 6D 12 00"},
    {"outputLabels", "0A 06 0A 01 61 12 01 31 0A 06 0A 01 61 12 01 32", "0A 06 0A 01 61 12 01 32"},
    {"outputLabels", "0A 06 0A 01 62 12 01 31 0A 06 0A 01 61 12 01 32",
     "0A 06 0A 01 61 12 01 32 0A 06 0A 01 62 12 01 31"},
    {"outputLabels", "0A 03 08 01 61", "0A 05 0A 01 61 12 00"},
    {"outputLabels", "0A 05 18 01 0A 01 61", "0A 05 0A 01 61 12 00"},
    {"outputLabels", "0A 06 0A 01 61 12 01 31 0A 03 12 01 32", "0A 05 0A 00 12 01 32 0A 06 0A 01 61 12 01 31"},
    {"GetResourceLabelsResponse", "", nullptr},
    {"GetResourceLabelsResponse", "0A 05 0A 03 61 70 70", nullptr},
    {"GetResourceLabelsResponse", "0A 07 0A 03 61 70 70 12 00", nullptr},
    {"GetResourceLabelsResponse", "0A 14 0A 03 61 70 70 12 0D " TAG_ADDED_ENV, nullptr},
    {"GetResourceLabelsResponse", "0A 00", "0A 02 0A 00"},
    {"GetResourceLabelsResponse", "0A 0A 0A 01 61 12 05 0A 03 0A 01 78 0A 0A 0A 01 61 12 05 12 03 0A 01 79",
     "0A 0C 0A 01 61 12 07 12 05 0A 01 79 12 00"},
    {"GetResourceLabelsResponse", "0A 07 0A 01 61 12 02 0A 00 0A 03 0A 01 61", "0A 03 0A 01 61"},
    // The component revision map: key and value always written, read by field number alone.
    {"BlueprintComponentsRevisionMap", "", nullptr},
    {"BlueprintComponentsRevisionMap", "0A 02 76 31 12 05 0A 01 61 10 01", nullptr},
    {"BlueprintComponentsRevisionMap", "12 0E 0A 01 61 10 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"BlueprintComponentsRevisionMap", "12 0A 0A 05 61 64 64 6F 6E 10 AC 02", nullptr},
    {"BlueprintComponentsRevisionMap", "12 04 0A 00 10 00", nullptr},
    {"BlueprintComponentsRevisionMap", "12 00", "12 04 0A 00 10 00"},
    {"BlueprintComponentsRevisionMap", "12 02 10 05", "12 04 0A 00 10 05"},
    {"BlueprintComponentsRevisionMap", "12 02 0A 00", "12 04 0A 00 10 00"},
    {"BlueprintComponentsRevisionMap", "12 05 0A 01 61 10 01 12 05 0A 01 61 10 02", "12 05 0A 01 61 10 02"},
    {"BlueprintComponentsRevisionMap", "12 03 0D 01 61", "12 05 0A 01 61 10 00"},
    {"BlueprintComponentsRevisionMap", "12 02 12 07", "12 04 0A 00 10 07"},
    {"BlueprintComponentsRevisionMap", "12 04 18 09 10 03", "12 04 0A 00 10 03"},
    {"BlueprintComponentsRevisionMap", "12 04 10 01 10 02", "12 04 0A 00 10 02"},
    {"BlueprintComponentsRevisionMap", "0A 00 12 00", "12 04 0A 00 10 00"},
    // Unmanaged synced namespaces: zigzag ids.
    {"ClusterWithUnmanagedSyncedNamespaces", "", nullptr},
    {"ClusterWithUnmanagedSyncedNamespaces", "08 02 18 01 3A 02 63 31", nullptr},
    {"ClusterWithUnmanagedSyncedNamespaces", "28 80 01", nullptr},
    {"ClusterWithUnmanagedSyncedNamespaces", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"ClusterWithUnmanagedSyncedNamespaces", "08 FE FF FF FF FF FF FF FF FF 01", nullptr},
    {"ClusterWithUnmanagedSyncedNamespaces", "10 02 20 04 32 01 6E", nullptr},
    {"ClusterWithUnmanagedSyncedNamespaces", "08 02 08 04", "08 04"},
};

// Map rows are the least obvious. Entries come out sorted by key, so b then a is written as a then
// b, and an entry without a key gets the empty key and sorts first. Wire types of key and value
// are ignored: in 0A 03 08 01 61 the 08 claims a varint, yet 01 61 is read as the text "a". A
// repeated key replaces the whole earlier value without merging, so the added label x is gone once
// the second entry for "a" brings the removed label y. In zigzag ids 02 is 1, 01 is -1 and 80 01
// is 64.
TEST(TagsBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// Columns are record name, input and the exact text of the failure. The wire type is checked
// before the value is read, so the lone byte 08 on outputLabels reports the wrong wire type
// instead of a missing value. The number in the text is the low three bits of the key: 0A is field
// 1 with type 2, 10 is field 2 with type 0. A failure in a nested record keeps that record's own
// text: the third association in 0A 00 0A 00 0A 02 0A 00 reports TagID, with no mention of the
// list around it.
const ErrorCase kErrors[] = {
    // Tags.
    {"TagAssociation", "0A 00", "proto: wrong wireType = 2 for field TagID"},
    {"TagAssociation", "10 00", "proto: wrong wireType = 0 for field TagType"},
    {"TagAssociation", "18 00", "proto: wrong wireType = 0 for field TagKey"},
    {"TagAssociation", "20 00", "proto: wrong wireType = 0 for field TagValue"},
    {"TagAssociation", "28 00", "proto: wrong wireType = 0 for field Resource"},
    {"TagAssociationResourceMapping", "28 00", "proto: wrong wireType = 0 for field Resources"},
    {"TagAssociationResourceMapping", "0C", "proto: TagAssociationResourceMapping: wiretype end group for non-group"},
    {"TagConfig", "08 00", "proto: wrong wireType = 0 for field Key"},
    {"TagConfig", "10 00", "proto: wrong wireType = 0 for field Value"},
    {"TagGroupSpec", "08 00", "proto: wrong wireType = 0 for field Tags"},
    {"ProjectTagAssociationSpec", "08 00", "proto: wrong wireType = 0 for field Associations"},
    {"ProjectTagAssociationSpec", "0A 00 0A 00 0A 02 0A 00", "proto: wrong wireType = 2 for field TagID"},
    {"ProjectTagAssociationResourceMappingSpec", "08 00", "proto: wrong wireType = 0 for field Associations"},
    {"Tag", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"Tag", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"Tag", "18 00", "proto: wrong wireType = 0 for field TagConfig"},
    {"TagGroup", "18 00", "proto: wrong wireType = 0 for field TagGroupSpec"},
    {"ProjectTagsAssociation", "18 00", "proto: wrong wireType = 0 for field ProjectTagAssociationSpec"},
    {"ProjectTagsAssociationResourceMapping", "18 00",
     "proto: wrong wireType = 0 for field ProjectTagAssociationResourceMappingSpec"},
    {"ProjectTagsAssociationResourceMapping", "00",
     "proto: ProjectTagsAssociationResourceMapping: illegal tag 0 (wire type 0)"},
    {"ProjectTagAssociation", "18 00", "proto: wrong wireType = 0 for field TagAssociation"},
    {"TagGroupList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"TagGroupList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"ProjectTagsAssociationList", "18 00", "proto: wrong wireType = 0 for field Items"},
    // Label change maps: only the varint, length and end-of-input errors inside an entry.
    {"outputLabels", "08", "proto: wrong wireType = 0 for field AddedLabels"},
    {"outputLabels", "10 00", "proto: wrong wireType = 0 for field RemovedLabels"},
    {"outputLabels", "0C", "proto: outputLabels: wiretype end group for non-group"},
    {"outputLabels", "00", "proto: outputLabels: illegal tag 0 (wire type 0)"},
    {"outputLabels", "0A 02 0A 05 61", "unexpected EOF"},
    {"outputLabels", "0A 03 0A 05 61 62 63", "unexpected EOF"},
    {"outputLabels", "0A 0C 0A FF FF FF FF FF FF FF FF FF 01 00", "proto: negative length found during unmarshaling"},
    {"outputLabels", "0A 0B 18 80 80 80 80 80 80 80 80 80 80", "proto: integer overflow"},
    {"outputLabels", "12 01", "unexpected EOF"},
    {"outputLabels", "0A 02 1E 00", "proto: illegal wireType 6"},
    {"GetResourceLabelsResponse", "08 00", "proto: wrong wireType = 0 for field ResourceNameAndLabelsMap"},
    {"GetResourceLabelsResponse", "0A 04 12 02 08 00", "proto: wrong wireType = 0 for field AddedLabels"},
    {"GetResourceLabelsResponse", "0A 03 12 05 0A", "unexpected EOF"},
    // The component revision map and the synced namespaces.
    {"BlueprintComponentsRevisionMap", "12 02 0A 05 61 62 63 64 65", "unexpected EOF"},
    {"BlueprintComponentsRevisionMap", "10 00", "proto: wrong wireType = 0 for field Components"},
    {"BlueprintComponentsRevisionMap", "08 00", "proto: wrong wireType = 0 for field Version"},
    {"BlueprintComponentsRevisionMap", "12 03 18 05 10", "unexpected EOF"},
    {"BlueprintComponentsRevisionMap", "12 FF FF FF FF FF FF FF FF FF 01",
     "proto: negative length found during unmarshaling"},
    {"ClusterWithUnmanagedSyncedNamespaces", "0A 01", "proto: wrong wireType = 2 for field OrganizationID"},
    {"ClusterWithUnmanagedSyncedNamespaces", "12 00", "proto: wrong wireType = 2 for field PartnerID"},
    {"ClusterWithUnmanagedSyncedNamespaces", "1A 00", "proto: wrong wireType = 2 for field ProjectID"},
    {"ClusterWithUnmanagedSyncedNamespaces", "22 00", "proto: wrong wireType = 2 for field ClusterID"},
    {"ClusterWithUnmanagedSyncedNamespaces", "2A 00", "proto: wrong wireType = 2 for field NamespaceID"},
    {"ClusterWithUnmanagedSyncedNamespaces", "30 00", "proto: wrong wireType = 0 for field NamespaceName"},
    {"ClusterWithUnmanagedSyncedNamespaces", "38 00", "proto: wrong wireType = 0 for field ClusterName"},
    {"ClusterWithUnmanagedSyncedNamespaces", "08 80 80 80 80 80 80 80 80 80 80 00", "proto: integer overflow"},
};

// Inside a map entry the limits still count. With 12 02 0A 05 and five more bytes the key text
// would fit in the input, but the entry is only two bytes long, so the read ends in "unexpected
// EOF". A length of nine FF and 01 is 2^64-1, negative as a signed number, and is refused as such
// before any comparison with the input size. Ten bytes of 80 never finish a varint within its
// ten-byte limit and give "integer overflow", even in field 3, which the entry merely skips. The
// key 1E is field 3 with wire type 6, which does not exist.
TEST(TagsBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace tags_binary_test
}  // namespace tkctl::types::config

#undef TAG_HEAD
#undef TAG_ADDED_ENV
