// Decoding of the cluster mesh policy, namespace mesh rule and namespace mesh policy records:
// what each field number fills, merging into what a record already holds, what stays behind
// when decoding fails (a truncated field stores nothing; an element whose own decoding failed
// stays), and the exact error texts. One table of cases over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace mesh_decoders_test {

using record::testutil::Hex;
using record::testutil::Unhex;

// Empty object metadata (either form) as field 2: its zero creation time and empty request
// metadata.
#define META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// Encodes to 21 bytes: two for the empty field 1, 17 for the metadata and two for the empty field
// 3, all written even when nothing was decoded. The lengths in the table rely on that size: a list
// item made of this text plus "22 00" is 23 bytes long, hence the "1A 17" in front of it. A change
// to META therefore has to be carried into the hand-written lengths as well.
#define EMPTY_KIND "0A 00 " META "1A 00 "
// Empty Kubernetes object metadata, which a namespace template always writes.
#define OBJMETA "0A 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 "
// Field 2 of the template, 18 bytes long, whose own field 2 holds the same 16 bytes of empty
// object metadata that OBJMETA carries under field 1. The bytes are spelled out again because the
// tag in front of them differs. Field 7 appears as "38 00": a number that is written even when it
// is zero, unlike the numbers and flags of the mesh records, which vanish at zero.
#define NS_SPEC "12 12 12 10 0A 00 12 00 1A 00 22 00 2A 00 32 00 38 00 42 00 "
// A reference of two empty object metadata records.
#define EMPTY_REF "0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 " META

// One row of the table, with the byte strings as hex text. A key byte is the field number times
// eight plus the wire type, so 0A is field 1 with a length in front, 22 is field 4 with a length,
// and 08 is field 1 as a varint. The row runs in a fixed order: decode `before`, decode `in` on
// top of it, then encode the record and compare it with `out`, whether or not the second decoding
// succeeded.
struct DecodeCase {
  // The record is picked by this string at run time, so a misspelt name shows up when the test
  // runs and not when it is compiled.
  const char* record;
  // Tells merging from replacing. NamespaceMeshRule starts with "22 02 12 00", a status with one
  // project, and then receives the empty status "22 00"; the project is still there afterwards, so
  // a second status merges into the first. An empty string here leaves the record as it was
  // created.
  const char* before;  // decoded first into the same record (must succeed)
  // May be cut short or malformed on purpose. In "19 00", field 3 claims a fixed eight-byte value
  // and only one byte follows, so even skipping an unknown field ends in an error.
  const char* in;
  // The text is compared in full. When a nested record fails, the text names the nested record or
  // its field, not the record of the row: a bad tag inside a rule association reads
  // "ClusterMeshPolicyRuleAssociation" although the row decodes a ClusterMeshPolicyVersionSpec.
  const char* error;   // null: decoding succeeds
  // Required for failing rows too, since it pins what a failed decoding leaves behind. It is
  // written in the encoder's form: fields in ascending number, unknown fields dropped, and members
  // that are always present included. A status given as "12 00 0A 00" therefore comes back with
  // its version ahead of its project.
  const char* out;     // the record afterwards, encoded
};

// Failing elements come in two kinds. "0A 05 2A 01" promises five bytes and has two, so it stops
// before an element is added. "0A 04 32 01 76 00" has all four bytes, so the element is added,
// takes its version string, then fails on the zero tag and stays as "0A 03 32 01 76". Numbers are
// cut to 32 bits: "08 81 80 80 80 10" is 2^32 + 1 and is stored as 1. A key of 04 has field number
// 0 and wire type 4 and reports the end group, so that check comes before the one for illegal
// tags.
const DecodeCase kCases[] = {
    // Empty input changes nothing.
    {"ClusterMeshPolicyVersionSpec", "0A 03 2A 01 61 12 01 70", "", nullptr, "0A 03 2A 01 61 12 01 70"},
    {"NamespaceMeshRuleStatus", "12 00", "", nullptr, "12 00"},
    {"NamespaceMeshPolicy", "", "", nullptr, EMPTY_KIND},
    // Cluster mesh policies: each field 1 of a version spec appends behind what is there.
    {"ClusterMeshPolicyVersionSpec", "0A 03 2A 01 61", "0A 00 0A 00", nullptr, "0A 03 2A 01 61 0A 00 0A 00"},
    {"ClusterMeshPolicyVersionSpec", "0A 03 2A 01 61", "0A 05 2A 01", "unexpected EOF", "0A 03 2A 01 61"},
    {"ClusterMeshPolicyVersionSpec", "", "0A 01 00", "proto: ClusterMeshPolicyRuleAssociation: illegal tag 0 (wire type 0)",
     "0A 00"},
    {"ClusterMeshPolicyVersionSpec", "0A 03 2A 01 61", "0A 04 32 01 76 00",
     "proto: ClusterMeshPolicyRuleAssociation: illegal tag 0 (wire type 0)", "0A 03 2A 01 61 0A 03 32 01 76"},
    {"ClusterMeshPolicyVersionSpec", "", "10 01", "proto: wrong wireType = 0 for field PolicyName", ""},
    {"ClusterMeshPolicyVersionSpec", "", "08 01", "proto: wrong wireType = 0 for field ClusterMeshPolicyRuleAssociationList", ""},
    {"ClusterMeshPolicyVersionSpec", "", "0C", "proto: ClusterMeshPolicyVersionSpec: wiretype end group for non-group", ""},
    {"ClusterMeshPolicyVersionStatus", "", "02", "proto: ClusterMeshPolicyVersionStatus: illegal tag 0 (wire type 2)", ""},
    {"ClusterMeshPolicyVersionStatus", "", "0A 01 61 0A 01 62", nullptr, "0A 01 62"},
    {"ClusterMeshPolicyVersionStatus", "", "08 00", "proto: wrong wireType = 0 for field PolicyId", ""},
    {"ProjectClusterMeshPolicy", "", "18 05 0A 00", nullptr, ""},
    {"ProjectClusterMeshPolicy", "", "19 00", "unexpected EOF", ""},
    {"ProjectClusterMeshPolicy", "", "10 00", "proto: wrong wireType = 0 for field ProjectID", ""},
    {"ProjectClusterMeshPolicy", "", "08 00", "proto: wrong wireType = 0 for field ClusterMeshPolicyID", ""},
    {"ClusterMeshPolicyRuleAssociation", "", "2A 01 61 2A 01 62", nullptr, "2A 01 62"},
    {"ClusterMeshPolicyRuleAssociation", "", "3A 00 0A 01 70", nullptr, "0A 01 70"},
    {"ClusterMeshPolicyRuleAssociation", "", "0C", "proto: ClusterMeshPolicyRuleAssociation: wiretype end group for non-group", ""},
    {"ClusterMeshPolicyRuleAssociation", "", "20 00", "proto: wrong wireType = 0 for field RuleVersionId", ""},
    {"ClusterMeshPolicyRuleAssociation", "", "30 00", "proto: wrong wireType = 0 for field RuleVersion", ""},
    {"ClusterMeshPolicySummaryView", "", "22 02 0A 00 22 04 12 00 0A 00", nullptr,
     EMPTY_KIND "22 2C 0A 13 0A 00 " META "0A 13 0A 00 " META "12 00"},
    {"ClusterMeshPolicySummaryView", "", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2", EMPTY_KIND "22 00"},
    {"ClusterMeshPolicySummaryView", "", "20 00", "proto: wrong wireType = 0 for field ClusterMeshPolicyStatus", EMPTY_KIND "22 00"},
    {"ClusterMeshPolicyList", "", "1A 02 22 00", nullptr, "0A 00 12 00 1A 17 " EMPTY_KIND "22 00"},
    {"ClusterMeshPolicyList", "", "10 00", "proto: wrong wireType = 0 for field Metadata", "0A 00 12 00"},
    {"ClusterMeshPolicyVersionList", "", "1A 04 1A 02 0A 00", nullptr, "0A 00 12 00 1A 17 0A 00 " META "1A 02 0A 00"},
    {"ClusterMeshPolicyVersionList", "", "18 00", "proto: wrong wireType = 0 for field Items", "0A 00 12 00"},
    {"ClusterMeshPolicySummaryViewList", "", "1A 00", nullptr, "0A 00 12 00 1A 17 " EMPTY_KIND "22 00"},
    {"ClusterMeshPolicySummaryViewList", "", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta", "0A 00 12 00"},
    // Namespace mesh rules.
    {"NamespaceMeshRuleStatus", "12 03 12 01 70", "12 00 12 00", nullptr, "12 03 12 01 70 12 00 12 00"},
    {"NamespaceMeshRuleStatus", "", "0A 00", nullptr, "0A 13 0A 00 " META},
    {"NamespaceMeshRuleStatus", "", "12 02 08 01", "proto: wrong wireType = 0 for field MeshRuleID", "12 00"},
    {"NamespaceMeshRuleStatus", "", "18 00", nullptr, ""},
    {"NamespaceMeshRuleStatus", "", "0C", "proto: NamespaceMeshRuleStatus: wiretype end group for non-group", ""},
    {"NamespaceMeshRuleStatus", "", "00", "proto: NamespaceMeshRuleStatus: illegal tag 0 (wire type 0)", ""},
    {"NamespaceMeshRuleStatus", "", "10 00", "proto: wrong wireType = 0 for field Projects", ""},
    {"NamespaceMeshRuleStatus", "", "08 00", "proto: wrong wireType = 0 for field Versions", ""},
    {"NamespaceMeshRule", "", "22 00", nullptr, EMPTY_KIND "22 00"},
    {"NamespaceMeshRule", "22 02 12 00", "22 00", nullptr, EMPTY_KIND "22 02 12 00"},
    {"NamespaceMeshRule", "", "22 05 0A", "unexpected EOF", EMPTY_KIND},
    {"NamespaceMeshRule", "", "18 00", "proto: wrong wireType = 0 for field MeshRuleSpec", EMPTY_KIND},
    {"NamespaceMeshRule", "", "20 00", "proto: wrong wireType = 0 for field NamespaceMeshRuleStatus", EMPTY_KIND},
    {"NamespaceMeshRuleVersion", "", "1A 00 22 00", nullptr, "0A 00 " META "1A 02 1A 00 22 00"},
    {"NamespaceMeshRuleVersion", "", "18 00", "proto: wrong wireType = 0 for field MeshRuleVersionSpec", "0A 00 " META},
    {"NamespaceMeshRuleVersion", "", "20 00", "proto: wrong wireType = 0 for field MeshRuleVersionStatus", "0A 00 " META},
    {"NamespaceMeshRuleSummaryView", "", "22 02 0A 00 22 02 12 00", nullptr,
     EMPTY_KIND "22 17 0A 13 0A 00 " META "12 00"},
    {"NamespaceMeshRuleRef", "", "10 00", "proto: wrong wireType = 0 for field Version", EMPTY_REF},
    {"NamespaceMeshRuleRef", "", "08 00", "proto: wrong wireType = 0 for field Profile", EMPTY_REF},
    {"NamespaceMeshRuleRef", "", "18 01", nullptr, EMPTY_REF},
    {"ProjectNamespaceMeshRule", "", "0C", "proto: ProjectNamespaceMeshRule: wiretype end group for non-group", ""},
    {"ProjectNamespaceMeshRule", "", "12 01 61 12 01 62", nullptr, "12 01 62"},
    {"ProjectNamespaceMeshRule", "", "1D 00", "unexpected EOF", ""},
    {"NamespaceMeshRuleList", "", "1A 02 22 00", nullptr, "0A 00 12 00 1A 17 " EMPTY_KIND "22 00"},
    {"NamespaceMeshRuleVersionList", "", "12 02 08 01", nullptr, "0A 00 12 02 08 01"},
    {"NamespaceMeshRuleSummaryViewList", "", "1A 05 22 03 0A 01 00", "proto: NamespaceMeshRuleVersion: illegal tag 0 (wire type 0)",
     "0A 00 12 00 1A 2C " EMPTY_KIND "22 15 0A 13 0A 00 " META},
    // Namespace mesh policies and the namespace's mesh settings.
    {"NamespaceMeshPolicy", "", "22 02 12 00 22 02 12 00", nullptr, EMPTY_KIND "22 04 12 00 12 00"},
    {"NamespaceMeshPolicy", "", "22 05 12 00", "unexpected EOF", EMPTY_KIND},
    {"NamespaceMeshPolicySpec", "", "08 FF FF FF FF FF FF FF FF FF 01", nullptr, "08 FF FF FF FF FF FF FF FF FF 01"},
    {"NamespaceMeshPolicySpec", "", "08 81 80 80 80 10", nullptr, "08 01"},
    {"NamespaceMeshPolicySpec", "", "09", "proto: wrong wireType = 1 for field ShareMode", ""},
    {"NamespaceMeshPolicyParams", "", "08 80 00", nullptr, ""},
    {"NamespaceMeshPolicyParams", "", "08 02", nullptr, "08 01"},
    {"NamespaceMeshPolicyParams", "", "08 02 12 00 12 04 22 02 76 31 1A 04 31 2E 32 30", nullptr,
     "08 01 12 00 12 04 22 02 76 31 1A 04 31 2E 32 30"},
    {"NamespaceMeshPolicyParams", "", "0A 00", "proto: wrong wireType = 2 for field MeshEnabled", ""},
    {"NamespaceMeshPolicyParams", "", "10 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicyAssociation", ""},
    {"NamespaceMeshPolicyParams", "", "18 00", "proto: wrong wireType = 0 for field MeshVersion", ""},
    // The namespace template decodes its member 13 with the namespace mesh settings' decoder.
    // The template's namespace spec (field 2) is always written, its object metadata with it.
    {"NamespaceTemplate", "", "6A 05 08 01 1A 01 31", nullptr, OBJMETA NS_SPEC "6A 05 08 01 1A 01 31"},
    {"NamespaceTemplate", "", "6A 02 0A 00", "proto: wrong wireType = 2 for field MeshEnabled", OBJMETA NS_SPEC "6A 00"},
    {"NamespaceMeshPolicyVersionSpec", "", "0A 02 28 00", "proto: wrong wireType = 0 for field RuleName", "0A 00"},
    {"NamespaceMeshPolicyVersionSpec", "", "18 00", "proto: wrong wireType = 0 for field Namespace", ""},
    {"NamespaceMeshPolicyVersionStatus", "", "00", "proto: NamespaceMeshPolicyVersionStatus: illegal tag 0 (wire type 0)", ""},
    {"ProjectNamespaceMeshPolicy", "", "0C", "proto: ProjectNamespaceMeshPolicy: wiretype end group for non-group", ""},
    {"ProjectNamespaceMeshPolicy", "", "04", "proto: ProjectNamespaceMeshPolicy: wiretype end group for non-group", ""},
    {"NamespaceMeshPolicyRuleAssociation", "2A 01 78", "2A 05 61 62", "unexpected EOF", "2A 01 78"},
    {"NamespaceMeshPolicyAssociation", "", "30 07 12 01 70", nullptr, "12 01 70"},
    {"NamespaceMeshPolicyAssociation", "", "28 00", "proto: wrong wireType = 0 for field PolicyVersion", ""},
    {"NamespaceMeshPolicyList", "", "10 00", "proto: wrong wireType = 0 for field Metadata", "0A 00 12 00"},
    {"NamespaceMeshPolicyList", "", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta", "0A 00 12 00"},
    {"NamespaceMeshPolicyVersion", "", "1A 02 0A 00 1A 02 0A 00", nullptr, "0A 00 " META "1A 04 0A 00 0A 00"},
    {"NamespaceMeshPolicySummaryView", "", "20 00", "proto: wrong wireType = 0 for field NamespaceMeshPolicyStatus", EMPTY_KIND "22 00"},
    // Lengths and varints that the input cannot hold.
    {"NamespaceMeshPolicyVersionSpec", "", "0A FF FF FF FF FF FF FF FF FF 01", "proto: negative length found during unmarshaling", ""},
    {"ClusterMeshPolicyRuleAssociation", "", "0A", "unexpected EOF", ""},
    {"NamespaceMeshPolicyParams", "", "08 80 80 80 80 80 80 80 80 80 80", "proto: integer overflow", ""},
    {"ClusterMeshPolicyVersionStatus", "", "0E", "proto: wrong wireType = 6 for field PolicyId", ""},
    {"ClusterMeshPolicyVersionStatus", "", "16", "proto: illegal wireType 6", ""},
};

// Rows are independent of each other, each working on its own fresh record, so they can be added
// or reordered freely.
TEST(MeshDecoders, Table) {
  for (const auto& c : kCases) {
    // Rows have no names, so the trace identifies one by its record, its starting bytes in
    // brackets and its input. It covers the checks inside the callback as well, because they run
    // while this scope is still open.
    SCOPED_TRACE(std::string(c.record) + " [" + c.before + "] " + c.in);
    // The record is reachable only as an untyped pointer whose layout the table `t` describes, so
    // both decodings and the encoding are done inside the callback on the same `msg`. The template
    // argument is the callback's result, which carries the encoded bytes or the encoding error out
    // to the checks below.
    auto out = by_name::WithFresh<utils::Result<std::string>>(c.record, [&](const record::MessageTable& t, void* msg) {
      // Decoding does not clear the record first, which is what lets this call set up the state
      // the next one builds on.
      auto first = record::Unmarshal(t, msg, Unhex(c.before));
      // The checks in the callback have to be EXPECT: an ASSERT leaves through a plain return,
      // which does not compile in a function that returns a value. The streamed text is evaluated
      // only when the check fails, so the error is not read from a successful result.
      EXPECT_TRUE(first.has_value()) << first.error().Text();
      auto done = record::Unmarshal(t, msg, Unhex(c.in));
      // Catches both directions, an unexpected error and an expected one that did not occur.
      EXPECT_EQ(done.has_value(), c.error == nullptr);
      // Both conditions are needed: a successful result has no error to read, and a null expected
      // text cannot be compared. If just one of them holds, the check above has already reported
      // the row.
      if (!done && c.error) {
        EXPECT_EQ(done.error().Text(), c.error);
      }
      // Runs after a failed decoding too, which is how the partly filled record becomes visible to
      // the comparison with `out`.
      return record::Marshal(t, msg);
    });
    // Guards the dereference of `out` below. Being an ASSERT in the test body, it leaves the whole
    // test, so one row that yields no bytes keeps the rows after it from running.
    ASSERT_TRUE(out.has_value()) << out.error().Text();
    // An error in the middle leaves what was decoded before it.
    EXPECT_EQ(Hex(*out), Hex(Unhex(c.out)));
  }
}

}  // namespace mesh_decoders_test
}  // namespace tkctl::types::config

#undef META
#undef EMPTY_KIND
#undef EMPTY_REF
#undef OBJMETA
#undef NS_SPEC
