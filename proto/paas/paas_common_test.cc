// The common stored PaaS records' own rules on small tables: generated enumeration names, the
// text forms of the five enumerations that have one, the field order of version lists, what each
// JSON form leaves out, and the records' quoted examples read in both forms.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/paas/paas_testing.h"
#include "proto/paas/common/types/v1/action.rec.h"
#include "proto/paas/common/types/v1/common.rec.h"
#include "proto/paas/common/types/v1/envdata.rec.h"
#include "proto/paas/common/types/v1/file.rec.h"
#include "proto/paas/common/types/v1/options.rec.h"
#include "proto/paas/common/types/v1/resource.rec.h"
#include "proto/paas/common/types/v1/variable.rec.h"

namespace tkctl::paas::common::types::v1 {
namespace paas_common_test {

namespace tu = record::testutil;

using paas::testing::ExpectTextRead;
// Generic lambdas, so one short name serves records of different types. Plain writes the declared
// field names and Proto the lower camel case ones, so an expectation for one form cannot be reused
// for the other once a name has an underscore.
constexpr auto Plain = [](const auto& r) { return paas::testing::PlainJson(r); };
constexpr auto Proto = [](const auto& r) { return paas::testing::ProtoJson(r); };

// String gives the declared name with its prefix. A number the enumeration does not declare, here
// 9, comes out as its decimal digits rather than as an error or an empty text.
TEST(PaasCommonRecords, EnumerationNames) {
  EXPECT_EQ(String(ConditionStatus::CONDITION_STATUS_FAILED), "CONDITION_STATUS_FAILED");
  EXPECT_EQ(String(static_cast<ConditionStatus>(9)), "9");
  EXPECT_EQ(String(VersionState::VERSION_STATE_DISABLED), "VERSION_STATE_DISABLED");
  EXPECT_EQ(String(ActionType::ACTION_TYPE_WORKFLOWS), "ACTION_TYPE_WORKFLOWS");
  // Neither has a text form: the plain form writes their numbers.
  EXPECT_FALSE(ConditionStatus_table.flags & record::kEnumJsonTextForm);
  EXPECT_FALSE(VersionState_table.flags & record::kEnumJsonTextForm);
  EXPECT_FALSE(ActionType_table.flags & record::kEnumJsonTextForm);
}

TEST(PaasCommonRecords, AbsentRecordsYieldZeroValues) {
  // A default-made Ptr holds no record, yet its getters can be called: texts come back empty,
  // lists empty, and nested records as a pointer that tests false.
  record::Ptr<Metadata> none;
  EXPECT_EQ(none->GetName(), "");
  EXPECT_EQ(none->GetWorkspace(), "");
  EXPECT_TRUE(none->GetLabels().empty());
  EXPECT_FALSE(none->GetCreatedAt());
  EXPECT_FALSE(none->GetCreatedBy());
  // The absent pointer returned by GetCreatedBy can itself be followed, so a chain of getters
  // needs no check between its steps. Reading fields directly instead of through getters would not
  // have this cover.
  EXPECT_EQ(none->GetCreatedBy()->GetUsername(), "");
}

// VersionList: metadata declared first with number 3, items second with number 2.
TEST(PaasCommonRecords, VersionListOrder) {
  VersionList list;
  list.metadata.emplace().count = 1;
  list.items.emplace_back().name = "v1";
  auto bytes = list.Marshal();
  ASSERT_TRUE(bytes);
  // Binary output goes by field number, so items come before metadata. Tag 12 is field 2 with 4
  // bytes, which hold 0a 02 and "v1". Tag 1a is field 3 with 2 bytes, 08 02: the count is
  // zigzag-coded, so 1 is stored as 2.
  EXPECT_EQ(tu::Hex(*bytes), "12 04 0a 02 76 31 1a 02 08 02");
  // Both JSON forms go by declaration order instead, so metadata leads here. The forms differ in
  // the count: the protocol-buffers form quotes 64-bit integers, the plain form writes a bare
  // number.
  EXPECT_EQ(Plain(list), R"({"metadata":{"count":1},"items":[{"name":"v1"}]})");
  EXPECT_EQ(Proto(list), R"({"metadata":{"count":"1"},"items":[{"name":"v1"}]})");
}

TEST(PaasCommonRecords, WhatTheFormsLeaveOut) {
  // Fields at their zero value are left out of both forms, so each record here shows just what was
  // set.
  Status reason_only;
  reason_only.reason = "r";
  EXPECT_EQ(Plain(reason_only), R"({"reason":"r"})");
  Status ok;
  // This enumeration has no text form, so the plain form falls back to the number 2, while the
  // protocol-buffers form writes the full declared name.
  ok.conditionStatus = ConditionStatus::CONDITION_STATUS_OK;
  EXPECT_EQ(Plain(ok), R"({"conditionStatus":2})");
  EXPECT_EQ(Proto(ok), R"({"conditionStatus":"CONDITION_STATUS_OK"})");
  Metadata m;
  m.name = "n";
  EXPECT_EQ(Plain(m), R"({"name":"n"})");
  EXPECT_EQ(Proto(m), R"({"name":"n"})");
  Variable v;
  v.name = "x";
  EXPECT_EQ(Plain(v), R"({"name":"x"})");
  // With a text form the plain output is the lower-case word without its prefix:
  // VARIABLE_VALUE_TYPE_YAML becomes "yaml". Before this assignment the zero valueType was left
  // out altogether.
  v.valueType = VariableValueType::VARIABLE_VALUE_TYPE_YAML;
  EXPECT_EQ(Plain(v), R"({"name":"x","valueType":"yaml"})");
  EXPECT_EQ(Proto(v), R"({"name":"x","valueType":"VARIABLE_VALUE_TYPE_YAML"})");
  ApplyOptions a;
  a.fail_on_exists = true;
  a.resource_type = ResourceType::RESOURCE_TYPE_SERVICE;
  EXPECT_EQ(Plain(a), R"({"fail_on_exists":true,"resource_type":"service"})");
  EXPECT_EQ(Proto(a), R"({"failOnExists":true,"resourceType":"RESOURCE_TYPE_SERVICE"})");
  FileData f;
  // Bytes fields travel as base64 in both forms: the two bytes 68 69 of "hi" become aGk=.
  f.content = "hi";
  EXPECT_EQ(Plain(f), R"({"content":"aGk="})");
  EXPECT_EQ(Proto(f), R"({"content":"aGk="})");
}

// The records' quoted examples, read by both forms.
TEST(PaasCommonRecords, QuotedExamples) {
  for (bool plain : {false, true}) {
    Metadata m;
    // A fresh record is made on each pass, so nothing read by one form can satisfy the checks on
    // the other. The same r then takes the second record's result.
    auto r = plain ? m.UnmarshalPlainJSON(R"({"name": "some-name","project": "defaultproject"})")
                   : m.UnmarshalJSON(R"({"name": "some-name","project": "defaultproject"})");
    ASSERT_TRUE(r) << r.error().Text();
    EXPECT_EQ(m.name, "some-name");
    EXPECT_EQ(m.project, "defaultproject");
    ResourceRef ref;
    r = plain ? ref.UnmarshalPlainJSON(R"({"name": "example_name","version": "version_name"})")
              : ref.UnmarshalJSON(R"({"name": "example_name","version": "version_name"})");
    ASSERT_TRUE(r) << r.error().Text();
    EXPECT_EQ(ref.name, "example_name");
    EXPECT_EQ(ref.version, "version_name");
  }
}

// ToString, MarshalJSON and UnmarshalJSON of the five text forms: null for zero, case-blind
// reading, the prefix put before the inner bytes whatever the outer ones are.
TEST(PaasCommonRecords, TextForms) {
  EXPECT_EQ(ToString(VariableValueType::VARIABLE_VALUE_TYPE_YAML), "yaml");
  EXPECT_EQ(ToString(EnvVarOverrideType::ENV_VAR_OVERRIDE_TYPE_UNSPECIFIED), "unspecified");
  EXPECT_EQ(ToString(ResourceType::RESOURCE_TYPE_NONE), "none");
  // ToString accepts an undeclared number and prints its digits, but MarshalJSON below returns an
  // error for the same value, so callers of MarshalJSON must check the result before using it.
  EXPECT_EQ(ToString(static_cast<FileOverrideType>(7)), "7");
  EXPECT_EQ(*MarshalJSON(VariableValueType::VARIABLE_VALUE_TYPE_JSON), "\"json\"");
  EXPECT_EQ(*MarshalJSON(ResourceType::RESOURCE_TYPE_NONE), "null");
  auto bad = MarshalJSON(static_cast<FileOverrideType>(7));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid enum - 7");
  // Every read starts from 3, which no successful row expects, so a want of 3 beside an error
  // shows that a failed read leaves the value untouched. The first and last bytes are dropped
  // unseen: 123 is looked up as "2" and fails, while x leaves an empty word, which reads as zero
  // just as "" and null do.
  struct Case {
    const record::EnumTable* table;
    const char* raw;
    int32_t want;       // after the read, from 3
    const char* error;  // null: succeeds
  } cases[] = {
      {&EnvVarOverrideType_table, "\"Allowed\"", 1, nullptr},
      {&EnvVarOverrideType_table, "\"ALLOWED\"", 1, nullptr},
      {&EnvVarOverrideType_table, "\"allowed\"", 1, nullptr},
      {&EnvVarOverrideType_table, "\"unspecified\"", 0, nullptr},
      {&EnvVarOverrideType_table, "\"\"", 0, nullptr},
      {&EnvVarOverrideType_table, "null", 0, nullptr},
      {&EnvVarOverrideType_table, "x", 0, nullptr},
      {&VariableOverrideType_table, "\"bogus\"", 3, "invalid enum string - bogus"},
      {&VariableOverrideType_table, "123", 3, "invalid enum string - 2"},
      {&VariableValueType_table, "\"yaml\"", 5, nullptr},
      {&ResourceType_table, "\"none\"", 0, nullptr},
      {&ResourceType_table, "\"Compute\"", 1, nullptr},
      {&FileOverrideType_table, "\"restricted\"", 3, "invalid enum string - restricted"},
  };
  for (const auto& c : cases) ExpectTextRead(*c.table, c.raw, 3, c.want, c.error);
}

}  // namespace paas_common_test
}  // namespace tkctl::paas::common::types::v1
