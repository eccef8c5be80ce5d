// Resource roles and permissions, attribute-based and HOVU access rules and policies, stored
// custom roles and the compiled policy maps against protoc and the bytes, texts and JSON their
// schema files fix: filled samples agree with protoc, the registered descriptors are protoc's,
// every record is registered at its index, and the files' rules (always-written parts, absent
// against present-empty parts and documents, map values that may be absent, per-record member
// names in the error texts, renamed JSON keys, columns of embedded parts) hold on small tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/ostrel/hovu.rec.h"
#include "proto/types/ostrel/ostrel.rec.h"
#include "proto/types/ostrel/ostrel_testing.h"
#include "proto/types/ostrel/rbac.rec.h"
#include "proto/types/ostrel/z_abac.rec.h"
#include "utils/json/json.h"

namespace tkctl::types::ostrel {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace policy_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

using testing::Json;
using testing::SchemaFile;

// Table of the three schema files that ExpectSchemaFile walks. Each list has to follow the order
// of the records in its schema file, because a table's position is compared with the index in its
// descriptor path: CustomRole comes after 23 others, so its path must be 23. A record put in the
// wrong place makes it and the ones it displaces fail. A list must not be empty either, since the
// check takes the file descriptor from its first record. The vector is built on the first call and
// shared afterwards.
const std::vector<SchemaFile>& Files() {
  static const std::vector<SchemaFile> files = {
      {"types/ostrel/rbac.proto", "rbac.proto",
       {&Resource::kTable, &ResourceRole::kTable, &ResourcePermission::kTable, &ResourceRolePermission::kTable}},
      {"types/ostrel/z_abac.proto", "z_abac.proto",
       {&AbacRule::kTable,
        &AbacRuleSpec::kTable,
        &AbacRuleStatus::kTable,
        &AbacRuleVersion::kTable,
        &AbacRuleList::kTable,
        &AbacRuleVersionList::kTable,
        &AbacRuleVersionSpec::kTable,
        &AbacProjectSelector::kTable,
        &AbacResourceSelector::kTable,
        &AbacRuleVersionStatus::kTable,
        &AbacRuleSummaryView::kTable,
        &AbacRuleSummaryViewList::kTable,
        &AbacPolicy::kTable,
        &AbacPolicySpec::kTable,
        &AbacPolicyStatus::kTable,
        &AbacPolicyVersion::kTable,
        &AbacPolicyList::kTable,
        &AbacPolicyVersionList::kTable,
        &AbacPolicyVersionSpec::kTable,
        &AbacPolicyVersionStatus::kTable,
        &AbacPolicyRuleAssociation::kTable,
        &AbacPolicySummaryView::kTable,
        &AbacPolicySummaryViewList::kTable,
        &CustomRole::kTable,
        &CustomRoleSpec::kTable,
        &CustomRoleStatus::kTable,
        &CustomRolePolicyAssociation2::kTable,
        &CustomRolePolicyAssociation::kTable,
        &CustomRoleHOVUPolicyAssociation::kTable,
        &CustomRoleList::kTable,
        &CustomRoleSummaryView::kTable,
        &CustomRoleSummaryViewList::kTable,
        &AbacPolicyRef::kTable,
        &Check::kTable,
        &Rstring::kTable,
        &AbacPolicyConvention::kTable,
        &AbacPolicyRefList::kTable,
        &PolicyList::kTable,
        &PolicyMap::kTable,
        &CustomRoleAndUserAssociation::kTable,
        &CustomRoleAndGroupAssociation::kTable}},
      {"types/ostrel/hovu.proto", "hovu.proto",
       {&HOVURule::kTable, &HOVURuleSpec::kTable, &HOVURuleStatus::kTable, &HOVURuleVersion::kTable,
        &HOVURuleList::kTable, &HOVURuleVersionList::kTable, &HOVURuleVersionSpec::kTable,
        &HOVUProjectSelector::kTable, &HOVUClusterFilter::kTable, &HOVURuleVersionStatus::kTable,
        &HOVUPolicy::kTable, &HOVUPolicySpec::kTable, &HOVUPolicyStatus::kTable, &HOVUPolicyVersion::kTable,
        &HOVUPolicyList::kTable, &HOVUPolicyVersionList::kTable, &HOVUPolicyVersionSpec::kTable,
        &HOVUPolicyVersionStatus::kTable, &HOVUPolicyRuleAssociation::kTable}},
  };
  return files;
}

// The metadata of a record whose metadata was never set: the zero creation time and the
// empty request metadata, both always written.
constexpr const char* kMeta = "12 0f 1a 0b 08 80 92 b8 c3 98 fe ff ff ff 01 42 00";
// The zero time point as a Timestamp body.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

// Joins pieces of hex text with single spaces; an empty piece adds neither text nor space.
// kZeroTime already starts with its length byte 0b (11 bytes follow), so a caller puts just the
// field's tag before it: Cat({"22", kZeroTime}) is field 4 holding the zero time. kMeta carries
// its own tag 12 and length 0f, and so stands alone between the other parts.
std::string Cat(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() || p.empty() ? "" : " ") + p;
  return out;
}

// A reply read into a record and printed back as JSON (the read error's text when it fails).
template <class R>
std::string RoundTripJson(const std::string& reply) {
  // The record starts fresh, so members the reply leaves out print in the form of an unset member.
  // Returning the error's text in place of JSON makes a refused reply show its reason in the
  // table's mismatch.
  R rec;
  if (auto r = rec.UnmarshalJSON(reply); !r) return r.error().Text();
  return Json(rec);
}

// Runs the shared schema checks over the three files, then covers what they leave out: they accept
// top-level records alone, because they demand a path of length one.
TEST(PolicyRecords, EveryRecordAgreesWithProtocAndIsRegistered) {
  for (const auto& f : Files()) testing::ExpectSchemaFile(f);
  // These two messages have lower-case names in the schema while their C++ types are capitalised.
  // The registered name keeps the schema's spelling, and a look-up by full name has to use it.
  EXPECT_STREQ(Check::kTable.full_name(), "corvane.ostrel.types.v2.check");
  EXPECT_STREQ(Rstring::kTable.full_name(), "corvane.ostrel.types.v2.rstring");
  // Protocol buffers turn each map field into a nested entry message named after the field, as
  // AllowEntry for Allow. Being nested, these are not in the lists of Files(), so their
  // registration in the name table is checked here one by one.
  for (const char* entry : {"corvane.ostrel.types.v2.AbacProjectSelector.ProjectLabelsEntry",
                            "corvane.ostrel.types.v2.AbacResourceSelector.ResourceLabelsEntry",
                            "corvane.ostrel.types.v2.AbacPolicyRef.AllowEntry",
                            "corvane.ostrel.types.v2.AbacPolicyRef.DenyPolicyNamesEntry",
                            "corvane.ostrel.types.v2.PolicyMap.PolicymapEntry",
                            "corvane.ostrel.types.v2.HOVUClusterFilter.ClusterLabelsEntry"})
    EXPECT_NE(record::FindMessage(entry, record::Registry::kNameTable), nullptr) << entry;
  // Getters of an absent record give the empty value.
  record::Ptr<CustomRoleSpec> none;
  // The pointer was never filled, yet the arrow and getter work on it. Code that reads through
  // getters can therefore follow an absent part without testing it first; reading the fields
  // directly has no such promise here.
  EXPECT_EQ(none->GetBaseRoleName(), "");
  EXPECT_TRUE(none->GetHovuPolicies().empty());
  record::Ptr<HOVURuleVersionSpec> no_spec;
  EXPECT_EQ(no_spec->GetArtifactType(), config::ArtifactType::ArtifactTypeNotSet);
  record::Ptr<PolicyMap> no_map;
  EXPECT_TRUE(no_map->GetPolicymap().empty());
}

// Compares the writer's output with bytes worked out by hand. A tag is the field number times
// eight plus the wire type, so 28 01 is field 5 as a varint of 1, and 22 starts field 4 with a
// length after it. The cases pin which parts are written even when empty: a rule gives 0a 00 for
// its type header, then the metadata, then 1a 00 for its spec.
TEST(PolicyBinary, BytesTheFilesFix) {
  Resource trash;
  trash.trash = true;
  ResourceRole global;
  global.isGlobal = true;
  ResourceRolePermission abc;
  abc.name = "abc";
  AbacRule with_status;
  // A status is an optional part: setting it without filling it writes 22 00, while a rule whose
  // status was left unset writes nothing for that field. Presence thus survives the binary form
  // even when there is no content.
  with_status.status.emplace();
  AbacRuleVersion empty_spec, empty_status;
  // In a version the spec is optional as well, unlike in AbacRule, where it is a plain member
  // written in every case. Hence a bare version ends after its metadata, and only this emplace
  // adds 1a 00.
  empty_spec.spec.emplace();
  empty_status.status.emplace();
  AbacProjectSelector p1;
  p1.project = {"p1"};
  p1.projectLabels["env"] = "prod";
  AbacProjectSelector one_empty;
  // An empty text is dropped when it is a single field but kept as a list element, here as 0a 00.
  // Leaving it out would shorten the list and shift the elements after it.
  one_empty.project = {""};
  AbacProjectSelector empty_value;
  // Map entries write key and value even when the value is empty: 12 05 holds 0a 01 6b for the key
  // k and then 12 00 for its empty text. An absent message value differs, as the Allow entries
  // below show.
  empty_value.projectLabels["k"] = "";
  CustomRole role_status;
  role_status.status.emplace();
  CustomRolePolicyAssociation2 ids;
  // The empty element in the middle must keep its place, so the output is three fields of tag 22,
  // the second with length 0.
  ids.policyVersionId = {"a", "", "b"};
  AbacPolicyRef read_absent, read_empty, read_x, deny_empty_key, deny_names;
  // Indexing alone creates the key with an absent value, and the entry then holds the key only, 6
  // bytes long. The emplace on the next line adds 12 00 for a present but empty check and makes it
  // 8 bytes. The two states mean different things to a look-up, so the writer must not merge them.
  read_absent.Allow["read"];
  read_empty.Allow["read"].emplace();
  read_x.Allow["read"].emplace().d = {"x"};
  // The entry goes into Allow, which is why its bytes start with tag 12; DenyPolicyNames below
  // writes tag 32. An empty key is still written, as 0a 00, so the entry has length 2.
  deny_empty_key.Allow[""];
  deny_names.DenyPolicyNames["read"].emplace();
  Check two_texts;
  two_texts.d = {"", "x"};
  PolicyList one_map;
  // One element that is an empty map still counts as an element and is written as 0a 00, so the
  // list's length is kept.
  one_map.policy.resize(1);
  HOVURule hovu_status;
  hovu_status.status.emplace();
  HOVURuleVersion hovu_spec, published;
  // Even an empty version spec has content: its extra options are a plain member, written as 32
  // 00. That is why the part reads 1a 02 32 00 and not 1a 00.
  hovu_spec.spec.emplace();
  published.status.emplace().published = true;
  // Enumerations travel as varints in field 4: HelmChart is 20 02. A negative value is widened to
  // 64 bits before it is written, so -1 takes ten bytes, nine of ff and a final 01, and not the
  // five that 32 bits would need.
  HOVURuleVersionSpec helm, minus_one;
  helm.artifactType = config::ArtifactType::HelmChart;
  minus_one.artifactType = static_cast<config::ArtifactType>(-1);
  HOVUClusterFilter filter;
  filter.clusterLabels["env"] = "prod";
  filter.clusterName = {"c1"};
  filter.selectAll = true;
  HOVUProjectSelector hp;
  hp.project = {"p1"};
  hp.selectAll = true;
  HOVUPolicy hovu_policy_status;
  hovu_policy_status.status.emplace();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      // Resource roles and permissions.
      {"empty resource", tu::MarshalHex(Resource{}), ""},
      {"resource in the trash", tu::MarshalHex(trash), "28 01"},
      {"empty role", tu::MarshalHex(ResourceRole{}), Cat({"22", kZeroTime, "2a", kZeroTime})},
      {"empty permission", tu::MarshalHex(ResourcePermission{}), Cat({"22", kZeroTime, "2a", kZeroTime})},
      {"global role", tu::MarshalHex(global), Cat({"22", kZeroTime, "2a", kZeroTime, "38 01"})},
      {"link named abc", tu::MarshalHex(abc), Cat({"12 03 61 62 63 22", kZeroTime, "2a", kZeroTime})},
      // Attribute-based rules.
      {"empty rule", tu::MarshalHex(AbacRule{}), Cat({"0a 00", kMeta, "1a 00"})},
      {"rule with an empty status", tu::MarshalHex(with_status), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"empty summary view", tu::MarshalHex(AbacRuleSummaryView{}), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"empty rule list", tu::MarshalHex(AbacRuleList{}), "0a 00 12 00"},
      {"empty summary list", tu::MarshalHex(AbacRuleSummaryViewList{}), "0a 00 12 00"},
      {"bare version", tu::MarshalHex(AbacRuleVersion{}), Cat({"0a 00", kMeta})},
      {"version with an empty spec", tu::MarshalHex(empty_spec), Cat({"0a 00", kMeta, "1a 00"})},
      {"version with an empty status", tu::MarshalHex(empty_status), Cat({"0a 00", kMeta, "22 00"})},
      {"project p1 and env=prod", tu::MarshalHex(p1), "0a 02 70 31 12 0b 0a 03 65 6e 76 12 04 70 72 6f 64"},
      {"one empty project", tu::MarshalHex(one_empty), "0a 00"},
      {"label with an empty value", tu::MarshalHex(empty_value), "12 05 0a 01 6b 12 00"},
      // Policies.
      {"empty policy", tu::MarshalHex(AbacPolicy{}), Cat({"0a 00", kMeta, "1a 00"})},
      {"empty policy summary", tu::MarshalHex(AbacPolicySummaryView{}), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"empty policy version spec", tu::MarshalHex(AbacPolicyVersionSpec{}), ""},
      {"empty association", tu::MarshalHex(AbacPolicyRuleAssociation{}), ""},
      {"empty policy list", tu::MarshalHex(AbacPolicyVersionList{}), "0a 00 12 00"},
      // Custom roles.
      {"empty custom role", tu::MarshalHex(CustomRole{}), Cat({"0a 00", kMeta, "1a 00"})},
      {"custom role with an empty status", tu::MarshalHex(role_status), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"empty custom role summary", tu::MarshalHex(CustomRoleSummaryView{}), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"empty custom role list", tu::MarshalHex(CustomRoleList{}), "0a 00 12 00"},
      {"version ids a, empty, b", tu::MarshalHex(ids), "22 01 61 22 00 22 01 62"},
      {"empty user assignment", tu::MarshalHex(CustomRoleAndUserAssociation{}), ""},
      // Compiled policy maps.
      {"empty policy ref", tu::MarshalHex(AbacPolicyRef{}), ""},
      {"allow read, no value", tu::MarshalHex(read_absent), "12 06 0a 04 72 65 61 64"},
      {"allow read, empty check", tu::MarshalHex(read_empty), "12 08 0a 04 72 65 61 64 12 00"},
      {"allow read, check x", tu::MarshalHex(read_x), "12 0b 0a 04 72 65 61 64 12 03 0a 01 78"},
      {"allow the empty key", tu::MarshalHex(deny_empty_key), "12 02 0a 00"},
      {"deny names of read", tu::MarshalHex(deny_names), "32 08 0a 04 72 65 61 64 12 00"},
      {"check of an empty text and x", tu::MarshalHex(two_texts), "0a 00 0a 01 78"},
      {"one empty policy map", tu::MarshalHex(one_map), "0a 00"},
      // HOVU rules and policies.
      {"empty HOVU rule", tu::MarshalHex(HOVURule{}), Cat({"0a 00", kMeta, "1a 00"})},
      {"HOVU rule with an empty status", tu::MarshalHex(hovu_status), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"HOVU version with an empty spec", tu::MarshalHex(hovu_spec), Cat({"0a 00", kMeta, "1a 02 32 00"})},
      {"published version", tu::MarshalHex(published), Cat({"0a 00", kMeta, "22 02 10 01"})},
      {"Helm chart spec", tu::MarshalHex(helm), "20 02 32 00"},
      {"artifact type -1", tu::MarshalHex(minus_one), "20 ff ff ff ff ff ff ff ff ff 01 32 00"},
      {"cluster filter", tu::MarshalHex(filter), "0a 0b 0a 03 65 6e 76 12 04 70 72 6f 64 12 02 63 31 18 01"},
      {"HOVU project selector", tu::MarshalHex(hp), "0a 02 70 31 18 01"},
      {"empty HOVU project selector", tu::MarshalHex(HOVUProjectSelector{}), ""},
      {"HOVU policy with an empty status", tu::MarshalHex(hovu_policy_status), Cat({"0a 00", kMeta, "1a 00 22 00"})},
      {"empty HOVU policy list", tu::MarshalHex(HOVUPolicyList{}), "0a 00 12 00"},
  };
  // The wanted hex goes through Unhex and Hex so that it ends up in the same layout as MarshalHex
  // prints, however the pieces were joined.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;
  // Size has to agree with what Marshal writes for the same empty role: two times, each of one tag
  // byte, one length byte and 11 bytes of body, so 13 twice is 26.
  EXPECT_EQ(ResourceRole{}.Size(), 26u);
}

// Pins the exact error texts of the binary reader and what it keeps when fields repeat. The error
// texts carry member names rather than schema field names, and the same tag may belong to
// different members: 38 is field 7, which is ResourceUrls in a permission and IsGlobal in a role.
TEST(PolicyBinary, DecodingErrorsAndMerges) {
  // Cases worth working through: byte 04 is field 0 with the end-group wire type, and it is
  // reported as an end group, so that test comes before the one for an illegal tag 0. In 12 04 0a
  // 05 61 62 the key claims 5 bytes where 2 remain, hence the unexpected end. A length of nine ff
  // bytes and 01 decodes to -1 and is refused as negative, while eleven bytes cannot form a varint
  // and overflow. Unknown fields, such as field 12 in a resource, are skipped.
  struct ErrorCase {
    std::string got;
    const char* want;
  } errors[] = {
      {tu::UnmarshalError<ResourcePermission>("38 00"), "proto: wrong wireType = 0 for field ResourceUrls"},
      {tu::UnmarshalError<ResourceRole>("3a 00"), "proto: wrong wireType = 2 for field IsGlobal"},
      {tu::UnmarshalError<ResourceRolePermission>("00"), "proto: ResourceRolePermission: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Resource>("60 01 62 01 61"), "no error"},
      {tu::UnmarshalError<ResourceRole>("22 06 10 80 94 eb dc 03"), "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
      {tu::UnmarshalError<AbacRuleVersionStatus>("08 00"), "proto: wrong wireType = 0 for field RuleId"},
      {tu::UnmarshalError<AbacRuleVersionStatus>("00"), "proto: AbacRuleVersionStatus: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<AbacRuleVersionStatus>("04"), "proto: AbacRuleVersionStatus: wiretype end group for non-group"},
      {tu::UnmarshalError<AbacRule>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<AbacRule>("20 00"), "proto: wrong wireType = 0 for field AbacRuleStatus"},
      {tu::UnmarshalError<AbacRuleSummaryView>("10 00"), "proto: wrong wireType = 0 for field TovikMetaV2"},
      {tu::UnmarshalError<AbacRuleList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<AbacRuleSpec>("00"), "proto: AbacRuleSpec: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<AbacResourceSelector>("28 00"), "proto: wrong wireType = 0 for field Operation"},
      {tu::UnmarshalError<AbacPolicyVersionSpec>("10 00"), "proto: wrong wireType = 0 for field AbacPolicyRuleAssociationList"},
      {tu::UnmarshalError<AbacPolicyRuleAssociation>("00"), "proto: AbacPolicyRuleAssociation: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<AbacPolicy>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<CustomRoleSpec>("20 00"), "proto: wrong wireType = 0 for field HovuPolicies"},
      {tu::UnmarshalError<CustomRoleSpec>("18 00"), "proto: wrong wireType = 0 for field NormalisedAbacPolicy"},
      {tu::UnmarshalError<CustomRoleHOVUPolicyAssociation>("00"), "proto: CustomRoleHOVUPolicyAssociation: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<CustomRolePolicyAssociation>("28 00"), "proto: wrong wireType = 0 for field RoleId"},
      {tu::UnmarshalError<CustomRoleAndGroupAssociation>("10 00"), "proto: wrong wireType = 0 for field GroupId"},
      {tu::UnmarshalError<CustomRole>("2a 00"), "no error"},
      {tu::UnmarshalError<CustomRoleAndUserAssociation>("3a 01 61"), "no error"},
      {tu::UnmarshalError<AbacPolicyRef>("10 01"), "proto: wrong wireType = 0 for field Allow"},
      {tu::UnmarshalError<Check>("00"), "proto: check: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Check>("08 00"), "proto: wrong wireType = 0 for field D"},
      {tu::UnmarshalError<PolicyMap>("08 00"), "proto: wrong wireType = 0 for field Policymap"},
      {tu::UnmarshalError<Rstring>("0c"), "proto: rstring: wiretype end group for non-group"},
      {tu::UnmarshalError<AbacPolicyRef>("12 03 12 01 04"), "proto: check: wiretype end group for non-group"},
      {tu::UnmarshalError<AbacPolicyRef>("12 04 0a 05 61 62"), "unexpected EOF"},
      {tu::UnmarshalError<HOVURuleVersionStatus>("12 00"), "proto: wrong wireType = 2 for field Published"},
      {tu::UnmarshalError<HOVURuleVersionStatus>("08 00"), "proto: wrong wireType = 0 for field RuleId"},
      {tu::UnmarshalError<HOVURuleVersionStatus>("00"), "proto: HOVURuleVersionStatus: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<HOVURuleVersionSpec>("22 00"), "proto: wrong wireType = 2 for field ArtifactType"},
      {tu::UnmarshalError<HOVURuleVersionSpec>("50 01"), "no error"},
      {tu::UnmarshalError<HOVUClusterFilter>("18 ff ff ff ff ff ff ff ff ff ff"), "proto: integer overflow"},
      {tu::UnmarshalError<HOVUPolicyVersionSpec>("10 00"), "proto: wrong wireType = 0 for field HovuPolicyRuleAssociationList"},
      {tu::UnmarshalError<HOVUPolicyRuleAssociation>("2a ff ff ff ff ff ff ff ff ff 01"), "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<HOVURuleSpec>("04"), "proto: HOVURuleSpec: wiretype end group for non-group"},
  };
  for (const auto& e : errors) EXPECT_EQ(e.got, e.want);

  // A spec without fields takes any well-formed content and keeps none of it.
  AbacRule rule;
  ASSERT_TRUE(rule.Unmarshal(Unhex("1a 02 08 01")));
  // The input held neither a type header nor metadata, yet both appear in the rewrite, because
  // these parts are written whether or not they were read.
  EXPECT_EQ(tu::MarshalHex(rule), Hex(Unhex(Cat({"0a 00", kMeta, "1a 00"}))));
  HOVURule hovu;
  ASSERT_TRUE(hovu.Unmarshal(Unhex("1a 02 08 01")));
  EXPECT_EQ(tu::MarshalHex(hovu), Hex(Unhex(Cat({"0a 00", kMeta, "1a 00"}))));
  // Two status fields make one status holding both, in order.
  CustomRole two;
  ASSERT_TRUE(two.Unmarshal(Unhex("22 05 0a 03 0a 01 61 22 05 0a 03 0a 01 62")));
  // The checks below dereference the status and index its second element, so presence and size are
  // asserted first; with a plain expectation a failed merge would go on into an invalid access.
  ASSERT_TRUE(two.status);
  ASSERT_EQ(two.status->namespaceAbac.size(), 2u);
  EXPECT_EQ(two.status->namespaceAbac[1].namespaceName, "b");
  AbacPolicy policy;
  ASSERT_TRUE(policy.Unmarshal(Unhex("22 02 0a 00 22 02 0a 00")));
  EXPECT_EQ(policy.status->versions.size(), 2u);
  // A document of length 0 is present and empty; written again it is left out, and reads absent.
  CustomRoleSpec spec;
  // The base role name comes twice, a then b, and the later one wins, as for any single field. The
  // three fields 12 00 are each an empty policy and add up, since a list grows with each
  // occurrence.
  ASSERT_TRUE(spec.Unmarshal(Unhex("0a 01 61 0a 01 62 1a 00 12 00 12 00 12 00")));
  EXPECT_EQ(spec.baseRoleName, "b");
  EXPECT_EQ(spec.policies.size(), 3u);
  EXPECT_NE(Json(spec).find(R"("normalised_abac_policy":"")"), std::string::npos) << Json(spec);
  // The empty document is gone but the three empty policies remain: emptiness drops a single bytes
  // field, not a list element. The fields come out in order of field number.
  EXPECT_EQ(tu::MarshalHex(spec), "0a 01 62 12 00 12 00 12 00");
  CustomRoleSpec again;
  ASSERT_TRUE(again.Unmarshal(*spec.Marshal()));
  // This is the price of that omission: a document that was present and empty turns into an absent
  // one after one trip through the binary form, and its JSON changes from an empty text to null.
  EXPECT_NE(Json(again).find(R"("normalised_abac_policy":null)"), std::string::npos) << Json(again);
  AbacPolicyVersionSpec doc;
  ASSERT_TRUE(doc.Unmarshal(Unhex("1a 00")));
  EXPECT_EQ(Json(doc), R"({"policyName":"","rules":null,"policy":""})");
  // Label entries: an empty entry is the empty key; a later entry of a key replaces it.
  AbacResourceSelector labels;
  // The last entry has the key j and no value field, and it reads as an empty text. The key k
  // comes twice, with 1 and then 2, and one entry with 2 remains, so four entries on the wire give
  // three in the map.
  ASSERT_TRUE(labels.Unmarshal(Unhex("1a 00 1a 06 0a 01 6b 12 01 31 1a 06 0a 01 6b 12 01 32 1a 03 0a 01 6a")));
  EXPECT_EQ(labels.resourceLabels, (std::map<std::string, std::string>{{"", ""}, {"j", ""}, {"k", "2"}}));
  // Varints of 2 read as true and are written as 1.
  HOVURuleVersionStatus two_flag;
  ASSERT_TRUE(two_flag.Unmarshal(Unhex("10 02")));
  EXPECT_EQ(tu::MarshalHex(two_flag), "10 01");
  // Extra options given twice merge, the later value winning.
  HOVURuleVersionSpec extra;
  ASSERT_TRUE(extra.Unmarshal(Unhex("32 02 10 02 32 02 28 01 32 02 10 04")));
  EXPECT_EQ(extra.extra.maxHistory, 2);
  // The flag is set only by the second occurrence, 28 01. The third does not mention it and it
  // must stay true, which would fail if each occurrence replaced the whole part instead of merging
  // into it.
  EXPECT_TRUE(extra.extra.usePlacementName);
  // The cluster filter's fields in any order, interleaved.
  HOVUClusterFilter mixed;
  ASSERT_TRUE(mixed.Unmarshal(Unhex("12 01 61 0a 00 12 01 62")));
  EXPECT_EQ(mixed.clusterName, (std::vector<std::string>{"a", "b"}));
  // The entry of length 0 between the two names still counts: it adds the empty key with an empty
  // value.
  EXPECT_EQ(mixed.clusterLabels.size(), 1u);
  // A map value that fails to decode leaves the entries stored before it.
  AbacPolicyRef partial;
  // The second entry's value consists of a stray end-group byte, so the read fails after the key a
  // was stored. A failed read does not put the record back to its former state, and a caller must
  // not treat it as unchanged.
  EXPECT_FALSE(partial.Unmarshal(Unhex("12 03 0a 01 61 12 03 12 01 04")));
  EXPECT_EQ(partial.Allow.size(), 1u);
  EXPECT_TRUE(partial.Allow.count("a"));
}

// Fixes the JSON form member by member, as the rule for empty values differs between records: an
// empty resource prints nothing inside its braces, a version spec prints its empty text and null
// lists, and a selector prints null maps. Changing one member's rule changes what a reader of the
// reply sees.
TEST(PolicyJson, KeysOfEachFile) {
  ResourcePermission org;
  org.organizationID = "o1";
  org.resourceRefId = "r1";
  AbacRuleVersion empty_spec;
  empty_spec.spec.emplace();
  AbacRuleVersion empty_status;
  empty_status.status.emplace();
  CustomRolePolicyAssociation2 named;
  // The members policyName and policyVersion print under the keys name and version. The policy's
  // own id and version ids are left out while empty, which is why an empty reference shows just
  // these two keys.
  named.policyName = "p";
  named.policyVersion = "v1";
  CustomRolePolicyAssociation link;
  link.roleId = "r";
  CustomRole role_status;
  role_status.status.emplace();
  HOVURuleVersionSpec hovu_minus_one;
  // A value without a name prints as its number in quotes, "-1", so that the member stays a text
  // like the named values.
  hovu_minus_one.artifactType = static_cast<config::ArtifactType>(-1);
  AbacPolicyRef allow;
  // The key b goes in first and without a value, yet the output puts a before it: entries print in
  // key order, and an absent check prints as null rather than as an empty object.
  allow.Allow["b"];
  allow.Allow["a"].emplace().d = {"x"};
  PolicyList one_map;
  one_map.policy.resize(1);
  // Some rows compare a part of the output. The permission is cut from its organizationID key
  // onward, which skips the members before it. The row for type -1 keeps the first 89 characters,
  // exactly the length of the wanted text, so a change to that text needs a new count.
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty resource", Json(Resource{}), "{}"},
      {"empty role", Json(ResourceRole{}),
       R"({"id":"","createdAt":"0001-01-01T00:00:00Z","modifiedAt":"0001-01-01T00:00:00Z"})"},
      {"permission ids", Json(org).substr(Json(org).find("\"organizationID")),
       R"("organizationID":"o1","resourceRefId":"r1"})"},
      {"empty version spec", Json(AbacRuleVersionSpec{}),
       R"({"ruleName":"","projectSelector":null,"resourceSelector":null,"access":""})"},
      {"empty project selector", Json(AbacProjectSelector{}), R"({"project":null,"projectLabels":null})"},
      {"empty resource selector", Json(AbacResourceSelector{}),
       R"({"resourceType":"","subResourceType":null,"resourceLabels":null,"resourceName":null,"operation":null})"},
      {"empty rule list", Json(AbacRuleList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
      {"empty rule version status", Json(AbacRuleVersionStatus{}), R"({"ruleId":""})"},
      {"empty policy version spec", Json(AbacPolicyVersionSpec{}), R"({"policyName":"","rules":null,"policy":null})"},
      {"empty association", Json(AbacPolicyRuleAssociation{}),
       R"({"policyId":"","policyVersionId":"","ruleId":"","ruleVersionId":"","name":"","version":""})"},
      {"empty custom role spec", Json(CustomRoleSpec{}),
       R"({"role_name":"","policies":null,"normalised_abac_policy":null,"hovuPolicies":null})"},
      {"empty custom role status", Json(CustomRoleStatus{}), R"({"namespaceAbac":null})"},
      {"named reference", Json(named), R"({"name":"p","version":"v1"})"},
      {"empty reference", Json(CustomRolePolicyAssociation2{}), R"({"name":"","version":""})"},
      {"link of a role", Json(link), R"({"name":"","version":"","customroleId":"r"})"},
      {"empty assignment", Json(CustomRoleAndGroupAssociation{}), "{}"},
      {"empty policy ref", Json(AbacPolicyRef{}), "{}"},
      {"allow a and b", Json(allow), R"({"Allow":{"a":{"d":["x"]},"b":null}})"},
      {"one empty policy map", Json(one_map), R"({"policy":[{}]})"},
      {"empty HOVU version spec", Json(HOVURuleVersionSpec{}),
       R"({"ruleName":"","projectSelector":null,"clusterFilter":null,"artifactType":"ArtifactTypeNotSet",)"
       R"("extra":{},"repositoryProjectId":"","repositoryProjectName":""})"},
      {"HOVU artifact type -1", Json(hovu_minus_one).substr(0, 89),
       R"({"ruleName":"","projectSelector":null,"clusterFilter":null,"artifactType":"-1","extra":{})"},
      {"empty HOVU project selector", Json(HOVUProjectSelector{}),
       R"({"project":null,"projectLabels":null,"selectAll":false})"},
      {"empty HOVU version status", Json(HOVURuleVersionStatus{}),
       R"({"ruleId":"","published":false,"namespaceAbac":null})"},
      {"empty HOVU policy version status", Json(HOVUPolicyVersionStatus{}), R"({"policyId":"","namespaceAbac":null})"},
      {"empty HOVU policy version spec", Json(HOVUPolicyVersionSpec{}), R"({"policyName":"","rules":null})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  // Key order of the records with parts: the type header inline, then metadata, spec, status.
  struct Keys {
    // The expected lists are compared as sequences, so order matters as well as presence. An unset
    // type header adds no key of its own, a rule has its spec key even when empty, and a version
    // shows spec or status only when that part was set.
    const char* what;
    std::string json;
    std::vector<std::string> want;
  } keys[] = {
      {"empty rule", Json(AbacRule{}), {"metadata", "spec"}},
      {"rule summary", Json(AbacRuleSummaryView{}), {"metadata", "spec", "status"}},
      {"version with an empty spec", Json(empty_spec), {"metadata", "spec"}},
      {"version with an empty status", Json(empty_status), {"metadata", "status"}},
      {"custom role with an empty status", Json(role_status), {"metadata", "spec", "status"}},
      {"empty HOVU rule", Json(HOVURule{}), {"metadata", "spec"}},
  };
  for (const auto& k : keys) EXPECT_EQ(tu::JsonKeys(k.json), k.want) << k.what << ": " << k.json;
  EXPECT_NE(Json(role_status).find(R"("spec":{"role_name":"","policies":null,"normalised_abac_policy":null,)"
                                   R"("hovuPolicies":null},"status":{"namespaceAbac":null}})"),
            std::string::npos);
  EXPECT_NE(Json(AbacRule{}).find(R"("spec":{})"), std::string::npos);

  // Reading back: null map values stay absent; a quoted number is no artifact name.
  AbacPolicyRef back;
  ASSERT_TRUE(back.UnmarshalJSON(Json(allow)));
  EXPECT_EQ(back, allow);
  HOVURuleVersionSpec type_back;
  ASSERT_TRUE(type_back.UnmarshalJSON(Json(hovu_minus_one)));
  // The read succeeds and falls back to the unset type instead of failing. A number without a name
  // therefore does not survive JSON, and a caller gets no error to tell of it.
  EXPECT_EQ(type_back.artifactType, config::ArtifactType::ArtifactTypeNotSet);
  CustomRole role;
  auto read = role.UnmarshalJSON(
      R"({"kind":"CustomRole","metadata":{"name":"r1","id":"x"},"spec":{"role_name":"NAMESPACE_ADMIN",)"
      R"("policies":[{"name":"p","version":"v1","policyVersionId":["a"]}],"normalised_abac_policy":"AQI="},)"
      R"("status":{"namespaceAbac":[{"namespaceName":"ns1"}]}})");
  ASSERT_TRUE(read) << read.error().Text();
  EXPECT_EQ(role.typeMeta.kind, "CustomRole");
  EXPECT_EQ(role.metadata.name, "r1");
  EXPECT_EQ(role.spec.baseRoleName, "NAMESPACE_ADMIN");
  ASSERT_EQ(role.spec.policies.size(), 1u);
  EXPECT_EQ(role.spec.policies[0].policyVersionId, std::vector<std::string>{"a"});
  // The document is bytes and travels in JSON as base64: AQI= stands for the two bytes 01 and 02.
  EXPECT_EQ(role.spec.normalised_abac_policy, std::string("\x01\x02"));
  EXPECT_EQ(role.status->namespaceAbac.at(0).namespaceName, "ns1");
}

TEST(PolicyForms, ColumnsAndYaml) {
  const auto row = testing::Row;
  AbacRuleVersion version;
  version.spec.emplace().access = "allow";
  version.status.emplace();
  // The fields of the spec and status become columns of the version's own row: access comes from
  // the spec and rule_id from the status. Column names are set per field and need not follow the
  // JSON keys, so the list names them one by one.
  auto vrow = row(AbacRuleVersion::kTable, &version);
  for (const char* name : {"name", "created_at", "id", "project_selector", "resource_selector", "access", "rego", "rule_id"})
    EXPECT_TRUE(vrow.count(name)) << name;
  EXPECT_FALSE(vrow.count("rule_name"));
  EXPECT_EQ(vrow["access"], "allow");
  AbacRule head;
  auto hrow = row(AbacRule::kTable, &head);
  EXPECT_TRUE(hrow.count("name"));
  EXPECT_FALSE(hrow.count("versions"));
  CustomRole role;
  role.spec.baseRoleName = "ADMIN";
  role.spec.policies.emplace_back().policyName = "p";
  auto crow = row(CustomRole::kTable, &role);
  EXPECT_EQ(crow["role_name"], "ADMIN");
  // A list takes one column and is stored as JSON text, with the same keys as in the JSON form.
  // The column is called abac_policies although the member prints as policies.
  EXPECT_EQ(crow["abac_policies"], R"([{"name":"p","version":""}])");
  EXPECT_FALSE(crow.count("namespace_abac"));
  HOVURuleVersion hv;
  hv.spec.emplace().artifactType = config::ArtifactType::HelmChart;
  auto hvrow = row(HOVURuleVersion::kTable, &hv);
  // The type is stored by its name and not by its number, and empty extra options are stored as an
  // empty object rather than NULL.
  EXPECT_EQ(hvrow["artifact_type"], "HelmChart");
  EXPECT_EQ(hvrow["extra"], "{}");
  CustomRoleHOVUPolicyAssociation link;
  auto lrow = row(CustomRoleHOVUPolicyAssociation::kTable, &link);
  for (const char* name : {"name", "version", "custom_hovu_policy_id", "custom_hovu_policy_version_id", "custom_role_id"})
    EXPECT_TRUE(lrow.count(name)) << name;

  // YAML keys members by their lower-cased member names, embedded parts by their type names.
  std::string y = record::PrintYAML(CustomRole{});
  // Absent lists and the absent document show as [] in YAML, where JSON prints null for the same
  // record. The line break and two spaces before baserolename pin that the spec's members are
  // nested one level below their type name.
  for (const char* key : {"tovikmeta:", "customrolespec:", "\n  baserolename: \"\"", "normalisedabacpolicy: []", "hovupolicies: []"})
    EXPECT_NE(y.find(key), std::string::npos) << key << "\n" << y;
}

// The compiled maps are data built once; look-ups on them by resource type, effect and key.
TEST(PolicyMaps, LookupsOnABuiltMap) {
  // Builds a map holding each state that a look-up must tell apart: a check with values, a key
  // without a check (list), and a resource type without any content (namespace).
  PolicyMap built;
  {
    AbacPolicyRef cluster;
    cluster.ResourceType = "cluster";
    cluster.EnforcementMode = "enforce";
    cluster.Allow["get"].emplace().d = {"prod", "dev"};
    cluster.Allow["list"];
    cluster.Deny["delete"].emplace().d = {"prod"};
    auto& names = cluster.AllowPolicyNames["get"].emplace();
    names.AbacPolicyConvention.push_back({"p1", "v1", "r1", "rv1"});
    // The resource type's value is created first and then assigned by move, so cluster must not be
    // read after this line; its block ends right after for that reason.
    built.policymap["cluster"].emplace() = std::move(cluster);
    built.policymap["namespace"];
  }
  // Through the binary form and back, as a stored map travels.
  auto bytes = built.Marshal();
  ASSERT_TRUE(bytes);
  PolicyMap m;
  ASSERT_TRUE(m.Unmarshal(*bytes));
  // The look-ups below read the decoded copy, so equality is asserted first. It includes the
  // absent values: a key alone is written without a value field and has to read back as absent,
  // not as an empty check.
  ASSERT_EQ(m, built);

  // "allowed" when the effect's map holds the key with a check listing the value; "no value"
  // when it holds the key alone; "none" when there is no such key or resource type.
  auto lookup = [&](const std::string& type, bool allow, const std::string& key, const std::string& value) {
    // The results in code are "listed", "not listed", "no value" and "none". The search uses find
    // because indexing would insert the key it asks about and change the map for the cases after
    // it.
    auto it = m.GetPolicymap().find(type);
    // A resource type that is present without content gives the same answer as a missing one, so
    // namespace and workload both end in "none". The test for the value must also come before it
    // is dereferenced.
    if (it == m.GetPolicymap().end() || !it->second) return std::string("none");
    const auto& effect = allow ? it->second->GetAllow() : it->second->GetDeny();
    auto e = effect.find(key);
    if (e == effect.end()) return std::string("none");
    // The key alone is told apart from a check that lacks the value: list has no check and gives
    // "no value", whereas get has one with prod and dev and gives "not listed" for qa.
    if (!e->second) return std::string("no value");
    for (const auto& d : e->second->GetD())
      if (d == value) return std::string("listed");
    return std::string("not listed");
  };
  // The two effects are separate maps: delete is held by Deny only, so asking Allow for it gives
  // "none" while asking Deny for prod gives "listed".
  struct Case {
    const char* type;
    bool allow;
    const char* key;
    const char* value;
    const char* want;
  } cases[] = {
      {"cluster", true, "get", "prod", "listed"},     {"cluster", true, "get", "dev", "listed"},
      {"cluster", true, "get", "qa", "not listed"},   {"cluster", true, "list", "prod", "no value"},
      {"cluster", true, "delete", "prod", "none"},    {"cluster", false, "delete", "prod", "listed"},
      {"cluster", false, "get", "prod", "none"},      {"namespace", true, "get", "prod", "none"},
      {"workload", true, "get", "prod", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lookup(c.type, c.allow, c.key, c.value), c.want) << c.type << " " << c.key << " " << c.value;
  // Using at makes a missing key throw and fail the test, where indexing would quietly add an
  // empty entry.
  const auto& conv = m.policymap.at("cluster")->AllowPolicyNames.at("get")->GetAbacPolicyConvention();
  ASSERT_EQ(conv.size(), 1u);
  EXPECT_EQ(conv[0].GetRuleVersionName(), "rv1");
  EXPECT_EQ(m.policymap.at("cluster")->GetEnforcementMode(), "enforce");
  // The text form shows the entries in key order, a key without a value alone.
  std::string text = m.String();
  EXPECT_LT(text.find("cluster"), text.find("namespace")) << text;
}

// The members of a group-association reply (a stored custom role, its project, organisation and
// namespaces) read into their records and printed back: a reply in the records' own form comes
// back byte for byte; unknown keys are dropped and absent members take their written form.
TEST(PolicyJson, GroupAssociationMembersReadAndPrintedBack) {
  CustomRole role;
  role.typeMeta.apiVersion = "system.plexora/v3";
  role.typeMeta.kind = "CustomRole";
  role.metadata.name = "namespace-reader";
  role.metadata.ID = "x1";
  role.spec.baseRoleName = "NAMESPACE_READ_ONLY";
  // The braces fill the members in order: name, version, policy id, version ids. The ids are set
  // here, so this reference prints all four keys, as spec_now below spells out.
  role.spec.policies.push_back({"p", "v1", "pid", {"a", "b"}});
  role.spec.normalised_abac_policy = "\x01\x02";
  role.status.emplace().namespaceAbac.push_back({"checkout", "ylg4ggl", 42});
  Project project;
  project.metadata.name = "payments";
  project.metadata.ID = "o0xxw04";
  Organization org;
  org.metadata.name = "Example Corp";
  org.metadata.ID = "rk4v5ek";
  org.spec.active = true;
  NamespaceABAC ns{"checkout", "ylg4ggl", 42};
  // These printed forms are the base of the replies below, which are made by replacing pieces of
  // them. A reply then differs from the record's own form in just the piece under test.
  const std::string r = Json(role), p = Json(project), o = Json(org), n = Json(ns);
  ASSERT_EQ(n, R"({"namespaceName":"checkout","namespaceID":"ylg4ggl","projectID":42})");
  const std::string spec_now = R"("spec":{"role_name":"NAMESPACE_READ_ONLY","policies":[{"name":"p","version":"v1",)"
                               R"("policyId":"pid","policyVersionId":["a","b"]}],"normalised_abac_policy":"AQI=",)"
                               R"("hovuPolicies":null})";
  // Asserted before use: the cases replace this exact text, and if the printed spec differed they
  // would all test an unchanged reply.
  ASSERT_NE(r.find(spec_now), std::string::npos) << r;
  // Replaces the first occurrence of a piece. When the piece is missing, the test is marked as
  // failed and the text comes back unchanged, so the cases after it still run.
  auto with = [](std::string json, const std::string& from, const std::string& to) {
    auto at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << json;
    if (at != std::string::npos) json.replace(at, from.size(), to);
    return json;
  };
  // The comma before the key goes too, as the status is the last member and the text must remain
  // valid JSON.
  const std::string no_status = with(r, R"(,"status":{"namespaceAbac":[{"namespaceName":"checkout","namespaceID":"ylg4ggl","projectID":42}]})", "");
  // The readers are plain function pointers, to which lambdas without captures convert, so records
  // of different types fit in one table. The status cases show that null and a missing key both
  // read as absent and are not printed. For the spec, given empty lists and an empty document stay
  // [] and "", while missing ones print as null, so the reader must keep the two apart.
  struct Case {
    const char* what;
    std::string (*read_print)(const std::string&);
    std::string reply;
    std::string printed;
  } cases[] = {
      {"custom role", [](const std::string& j) { return RoundTripJson<CustomRole>(j); }, r, r},
      {"project", [](const std::string& j) { return RoundTripJson<Project>(j); }, p, p},
      {"organisation", [](const std::string& j) { return RoundTripJson<Organization>(j); }, o, o},
      {"namespace", [](const std::string& j) { return RoundTripJson<NamespaceABAC>(j); }, n, n},
      {"role without status", [](const std::string& j) { return RoundTripJson<CustomRole>(j); }, no_status, no_status},
      {"null status", [](const std::string& j) { return RoundTripJson<CustomRole>(j); },
       with(r, R"("status":{"namespaceAbac":[{"namespaceName":"checkout","namespaceID":"ylg4ggl","projectID":42}]})",
            R"("status":null)"),
       no_status},
      {"present empty lists and document", [](const std::string& j) { return RoundTripJson<CustomRole>(j); },
       with(r, spec_now, R"("spec":{"role_name":"","policies":[],"normalised_abac_policy":"","hovuPolicies":[]})"),
       with(r, spec_now, R"("spec":{"role_name":"","policies":[],"normalised_abac_policy":"","hovuPolicies":[]})")},
      {"absent spec members", [](const std::string& j) { return RoundTripJson<CustomRole>(j); },
       with(r, spec_now, R"("spec":{})"),
       with(r, spec_now, R"("spec":{"role_name":"","policies":null,"normalised_abac_policy":null,"hovuPolicies":null})")},
      {"unknown keys", [](const std::string& j) { return RoundTripJson<CustomRole>(j); },
       with(with(r, R"("spec":{)", R"("spec":{"baseRole":"NAMESPACE_READ_ONLY",)"), R"("kind":"CustomRole",)",
            R"("kind":"CustomRole","extra":{"a":[1,null]},)"),
       r},
      // An id of at most two bytes reads as the fixed default id.
      {"empty ids", [](const std::string& j) { return RoundTripJson<CustomRole>(j); },
       with(r, R"(["a","b"])", R"(["a",""])"), with(r, R"(["a","b"])", R"(["a","aaaaaaa"])")},
      {"empty organisation id", [](const std::string& j) { return RoundTripJson<Organization>(j); },
       with(o, R"("id":"rk4v5ek")", R"("id":"")"), with(o, R"("id":"rk4v5ek")", R"("id":"aaaaaaa")")},
      {"namespace without members", [](const std::string& j) { return RoundTripJson<NamespaceABAC>(j); },
       R"({"namespaceName":null,"other":1})", "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read_print(c.reply), c.printed) << c.what << "\n" << c.reply;
}

// A hash-id text is written to JSON between quotes as it stands, so every reader refuses one
// that holds a byte JSON must escape, whatever the form it comes in: a reference's policy id
// of `s3cr"t` would otherwise be written as "policyId":"s3cr"t", which is no JSON.
TEST(PolicyIds, EveryReaderRefusesAnIdTextThatJsonMustEscape) {
  // The encoded form of 42 serves as the accepted text for each reader, so the refusals are shown
  // against an id that the codec in use really produces. The result is dereferenced directly,
  // which relies on the encoding succeeding.
  const std::string good = *record::GetIdCodec()->encode(42);
  // The text as a JSON string (and a YAML double-quoted scalar), escaped.
  const auto quoted = [](const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
      if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
      else if (c < 0x20) out += fmt::format("\\u{:04x}", c);
      else out += static_cast<char>(c);
    }
    return out + "\"";
  };
  // A reader takes the raw text, brings it into its own input form and reads it into spec. It is a
  // std::function and not a plain pointer because several readers capture good or json_with.
  struct Reader {
    const char* name;
    std::function<utils::Result<void>(const std::string& text, CustomRoleSpec* spec)> read;
  };
  const auto json_with = [&](const std::string& text) {
    return R"({"hovuPolicies":[{"name":"p","policyId":)" + quoted(text) + "}]}";
  };
  const Reader readers[] = {
      {"binary, a text",
       [](const std::string& text, CustomRoleSpec* spec) {
         // The input comes from the record's own writer, which takes the text as it is; the
         // refusal under test has to come from Unmarshal.
         CustomRoleSpec in;
         in.hovuPolicies.emplace_back().policyId = text;
         return spec->Unmarshal(*in.Marshal());
       }},
      {"binary, a list element",
       [&](const std::string& text, CustomRoleSpec* spec) {
         CustomRoleSpec in;
         // A good id goes first, so a reader that checked only the first element of the list would
         // let the second one through and fail here.
         in.hovuPolicies.emplace_back().policyVersionId = {good, text};
         return spec->Unmarshal(*in.Marshal());
       }},
      {"JSON", [&](const std::string& text, CustomRoleSpec* spec) { return spec->UnmarshalJSON(json_with(text)); }},
      {"JSON, a list element",
       [&](const std::string& text, CustomRoleSpec* spec) {
         return spec->UnmarshalJSON(R"({"policies":[{"policyVersionId":[")" + good + "\"," + quoted(text) + "]}]}");
       }},
      {"plain JSON",
       [&](const std::string& text, CustomRoleSpec* spec) {
         // The same document as for the record's own JSON reader, passed through another
         // table-driven entry point; each of these has to apply the id check itself for the test
         // to hold.
         return record::UnmarshalPlainJSON(CustomRoleSpec::kTable, spec, json_with(text));
       }},
      {"protocol-buffers JSON",
       [&](const std::string& text, CustomRoleSpec* spec) {
         return record::UnmarshalProtoJSON(CustomRoleSpec::kTable, spec, json_with(text));
       }},
      {"YAML",
       [&](const std::string& text, CustomRoleSpec* spec) {
         // The document as the record's YAML form writes it, the id a double-quoted scalar.
         CustomRoleSpec in;
         // The id is written as a marker and exchanged in the finished text for the quoted form.
         // The 11 in the replacement is the marker's length and has to change along with it.
         in.hovuPolicies.emplace_back().policyId = "placeholder";
         std::string yaml = *in.MarshalYAML();
         const size_t at = yaml.find("placeholder");
         EXPECT_NE(at, std::string::npos) << yaml;
         if (at != std::string::npos) yaml.replace(at, 11, quoted(text));
         return spec->UnmarshalYAML(yaml);
       }},
      {"column of a list",
       [&](const std::string& text, CustomRoleSpec* spec) {
         // The column holds the whole list as JSON text, so the id is reached through a JSON parse
         // inside the column reader.
         return record::ScanColumns(CustomRoleSpec::kTable, spec,
                                    {{"hovu_policies", "[{\"policyId\":" + quoted(text) + "}]"}});
       }},
      {"id column, the codec's text",
       [&](const std::string& text, CustomRoleSpec* spec) -> utils::Result<void> {
         // A codec that gives the text for the number 7; the platform's never holds such bytes.
         static std::string given;
         // The text sits in a static variable because the codec's encoding lambda captures nothing
         // and must find it there. The codec object is built once, on the first call, while this
         // assignment runs on each call and gives it the current text.
         given = text;
         static const record::IdCodec kGives = {
             [](int64_t) -> utils::Result<std::string> { return given; }, record::GetIdCodec()->decode, "aaaaaaa"};
         const record::IdCodec* before = record::GetIdCodec();
         record::SetIdCodec(&kGives);
         CustomRoleHOVUPolicyAssociation link;
         auto r = record::ScanColumns(CustomRoleHOVUPolicyAssociation::kTable, &link,
                                      {{"custom_hovu_policy_id", "7"}});
         record::SetIdCodec(before);
         // This reader fills another record, so on success the id is copied into spec, where the
         // common checks look for it. After a refusal spec stays empty.
         if (r) spec->hovuPolicies.emplace_back().policyId = link.policyId;
         return r;
       }},
  };
  // Covers the three kinds that JSON must escape: the quote, the backslash and control bytes, with
  // 1f as the highest of these. The lone quote shows that a text of one byte is refused as well.
  const std::string bad_texts[] = {"s3cr\"t", "s3cr\\t", "s3cr\nt", "s3cr\tt", std::string("s3cr\x01t"),
                                   "s3cr\x1ft", "\""};
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.name);
    for (const std::string& text : bad_texts) {
      SCOPED_TRACE(quoted(text));
      // A fresh record for each text, so that nothing kept from an earlier refused read can
      // influence the next result.
      CustomRoleSpec spec;
      auto r = reader.read(text, &spec);
      ASSERT_FALSE(r);
      // Only the ending is compared, because a reader may put its own context before the message.
      EXPECT_TRUE(r.error().Text().ends_with("invalid id")) << r.error().Text();
      // Whatever the reader kept reads back as JSON.
      EXPECT_TRUE(utils::json::Valid(Json(spec))) << Json(spec);
    }
    // The other half of the rule: each reader must still take a genuine id and keep it unchanged,
    // which rules out a check that refuses everything.
    CustomRoleSpec spec;
    auto r = reader.read(good, &spec);
    ASSERT_TRUE(r) << r.error().Text();
    const std::string written = Json(spec);
    EXPECT_NE(written.find("\"" + good + "\""), std::string::npos) << written;
    EXPECT_TRUE(utils::json::Valid(written)) << written;
  }
  // The bytes inside a JSON object or list given for an id are refused the same way, so that a
  // crafted value cannot come out as members of the record.
  CustomRoleSpec spec;
  auto crafted = spec.UnmarshalJSON(R"({"hovuPolicies":[{"policyId":{"a":"b","name":"x"}}]})");
  ASSERT_FALSE(crafted);
  EXPECT_EQ(crafted.error().Text(), "invalid id");
  // A text of letters, digits and other printable bytes is taken as it stands.
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"hovuPolicies":[{"policyId":"a-b/c:1,2"}]})"));
  EXPECT_EQ(spec.hovuPolicies.at(0).policyId, "a-b/c:1,2");
}

}  // namespace policy_records_test
}  // namespace tkctl::types::ostrel
