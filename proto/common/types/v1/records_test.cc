// The text forms of every enumeration of the package (from the tables), the records' own plain
// forms (Time, BoolValue, Timestamp), the timestamp's operations and the package's registration.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/enum_text_checks.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/timestamp.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/context_data.rec.h"
#include "proto/common/types/v1/datatypes.rec.h"
#include "proto/common/types/v1/driver.rec.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/common/types/v1/provider_options.rec.h"
#include "proto/common/types/v1/resource.rec.h"
#include "proto/common/types/v1/sharing.rec.h"
#include "proto/common/types/v1/timestamp_ops.h"
#include "proto/common/types/v1/variable.rec.h"
#include "proto/eaas/types/v1/environmenttemplate.rec.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"
#include "proto/eaas/types/v1/schedules.rec.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::common::types::v1 {
namespace {

// The files with enumerations, of this package and of the engine's records package.
const record::FileTable* const kEnumFiles[] = {
    &kFile_common,           &kFile_context_data,
    &kFile_driver,           &kFile_options,
    &kFile_provider_options, &kFile_variable,
    &eaas::types::v1::kFile_environmenttemplate, &eaas::types::v1::kFile_resourcetemplate,
    &eaas::types::v1::kFile_schedules,
};

// Every value of every enumeration: its word is its name without the prefix in lower case; it
// is written as that word in quotes (0 as null) and reads back from it in any case; an
// undeclared number is written nowhere and shown as its decimal text.
TEST(CommonV1TextForms, EveryEnumerationRoundTrips) {
  // Counted by hand because a table with an enum_count of 0 would otherwise pass the loops without
  // one check.
  size_t enums = 0;
  for (const auto* file : kEnumFiles)
    for (uint16_t e = 0; e < file->enum_count; ++e) {
      record::testutil::ExpectTextForm(*file->enums[e]);
      ++enums;
    }
  // Twelve and six are summed over all nine files, so an enumeration added to any of them fails
  // here until the number is raised. A new file has to be put in kEnumFiles first, or its
  // enumerations go unseen.
  EXPECT_EQ(enums, 12u + 6u);
}

// Two kinds of text are told apart here: ToString gives the lower-case word, String the full
// declared name. Both fall back to decimal digits for an undeclared number. Zero differs by call:
// ToString says "unspecified", MarshalJSON writes null.
TEST(CommonV1TextForms, GeneratedOperations) {
  EXPECT_EQ(ToString(RunCompletedState::RUN_COMPLETED_STATE_CANCELLED), "cancelled");
  EXPECT_EQ(*MarshalJSON(RunCompletedState::RUN_COMPLETED_STATE_POLL_AGAIN), "\"poll_again\"");
  EXPECT_EQ(*MarshalJSON(RunCompletedState::RUN_COMPLETED_STATE_UNSPECIFIED), "null");
  EXPECT_EQ(ToString(RunState::RUN_STATE_UNSPECIFIED), "unspecified");
  EXPECT_EQ(ToString(EnvVarOverrideType::ENV_VAR_OVERRIDE_TYPE_RESTRICTED_KEY_VALUES), "restricted_key_values");
  EXPECT_EQ(*MarshalJSON(FileOverrideType::FILE_OVERRIDE_TYPE_UNSPECIFIED), "null");
  EXPECT_EQ(ToString(DriverType::DRIVER_TYPE_SHORT_CIRCUIT), "short_circuit");
  EXPECT_EQ(ToString(FunctionLanguage::FUNCTION_LANGUAGE_DOCKERFILE), "dockerfile");
  EXPECT_EQ(*MarshalJSON(ApprovalType::APPROVAL_TYPE_GITHUB_PULL_REQUEST), "\"github_pull_request\"");
  EXPECT_EQ(*MarshalJSON(VariableValueType::VARIABLE_VALUE_TYPE_YAML), "\"yaml\"");
  EXPECT_EQ(ToString(static_cast<VersionState>(7)), "7");
  EXPECT_EQ(String(ConditionStatus::CONDITION_STATUS_FAILED), "CONDITION_STATUS_FAILED");
  EXPECT_EQ(String(static_cast<ConditionStatus>(9)), "9");
  // Starts from a value other than zero, so that a refused read which cleared or changed it would
  // show in the check after the error text.
  VariableValueType v = VariableValueType::VARIABLE_VALUE_TYPE_JSON;
  auto r = UnmarshalJSON(&v, "\"bogus\"");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid enum string - bogus");
  EXPECT_EQ(v, VariableValueType::VARIABLE_VALUE_TYPE_JSON);
  ASSERT_TRUE(UnmarshalJSON(&v, "\"YAML\""));
  EXPECT_EQ(v, VariableValueType::VARIABLE_VALUE_TYPE_YAML);
  // No expectation hangs on the result: the call only has to compile and run for an enumeration
  // type.
  IsEnum(v);
}

TEST(EaasV1TextForms, EdgeCases) {
  namespace e = eaas::types::v1;
  EXPECT_EQ(*MarshalJSON(e::TerraformBackendType::TERRAFORM_BACKEND_TYPE_TERRAFORM_CLOUD), "\"terraform_cloud\"");
  EXPECT_EQ(ToString(e::TerraformBackendType::TERRAFORM_BACKEND_TYPE_TERRAFORM_CLOUD), "terraform_cloud");
  EXPECT_EQ(*MarshalJSON(e::ResourceType::RESOURCE_TYPE_UNSPECIFIED), "null");
  EXPECT_EQ(ToString(e::ScheduleType::SCHEDULE_TYPE_UNSPECIFIED), "unspecified");
  EXPECT_EQ(ToString(static_cast<e::SystemProviderKindType>(7)), "7");
  struct Case {
    std::string raw;
    int32_t want;  // the value after the read, from 3
    const char* error;
  } cases[] = {
      {"\"deploy\"", 1, ""},
      {"\"DEPLOY\"", 1, ""},
      {"\"DePloY\"", 1, ""},
      {"\"unspecified\"", 0, ""},
      {"null", 0, ""},
      {"\"\"", 0, ""},
      {"7", 0, ""},
      {"42", 0, ""},
      {"123", 3, "invalid enum string - 2"},
      {"true", 3, "invalid enum string - ru"},
      {"\"schedule_type_deploy\"", 3, "invalid enum string - schedule_type_deploy"},
      {"\"d\\u0065ploy\"", 3, "invalid enum string - d\\u0065ploy"},
  };
  for (const auto& c : cases) {
    // The start value is 3, which no accepted case yields, so a 3 afterwards means that the read
    // left the target alone.
    e::ScheduleType v = e::ScheduleType::SCHEDULE_TYPE_WORKFLOWS;
    auto r = UnmarshalJSON(&v, c.raw);
    EXPECT_EQ(r ? "" : r.error().Text(), c.error) << c.raw;
    EXPECT_EQ(static_cast<int32_t>(v), c.want) << c.raw;
  }
  e::TerraformBackendType b = e::TerraformBackendType::TERRAFORM_BACKEND_TYPE_SYSTEM;
  // Only letter case is forgiven: a hyphen does not stand for the underscore of the declared name.
  auto hyphen = UnmarshalJSON(&b, "\"terraform-cloud\"");
  ASSERT_FALSE(hyphen);
  EXPECT_EQ(hyphen.error().Text(), "invalid enum string - terraform-cloud");
  EXPECT_EQ(b, e::TerraformBackendType::TERRAFORM_BACKEND_TYPE_SYSTEM);
  // Writing is stricter than showing: ToString gives "7" for an undeclared 7, but MarshalJSON
  // fails, so such a number cannot get into a document.
  auto undeclared = MarshalJSON(static_cast<e::ScheduleType>(7));
  ASSERT_FALSE(undeclared);
  EXPECT_EQ(undeclared.error().Text(), "invalid enum - 7");
}

TEST(CommonV1Plain, RecordsWithTheirOwnForm) {
  // Time: RFC 3339 in whole seconds, the fraction dropped; any offset read.
  Time t;
  // One nanosecond short of the next second: rounding would print :31, while SecondsText zeroes
  // the nanos and prints :30.
  t.value = record::Timestamp{1714558830, 999999999};
  EXPECT_EQ(*t.MarshalPlainJSON(), "\"2024-05-01T10:20:30Z\"");
  // A Time without a value is still written, as second 0, because the writer has no failing path
  // and the type never reports itself empty.
  EXPECT_EQ(*Time().MarshalPlainJSON(), "\"1970-01-01T00:00:00Z\"");
  // 12:20:30.5 at +02:00 is 10:20:30.5 in UTC, the same second as above. Reading keeps the half
  // second that the plain writer would drop, and the protocol form below shows it as .500.
  ASSERT_TRUE(t.UnmarshalPlainJSON("\"2024-05-01T12:20:30.5+02:00\""));
  EXPECT_EQ(t.value->seconds, 1714558830);
  EXPECT_EQ(t.value->nanos, 500000000);
  EXPECT_EQ(*t.MarshalJSON(), R"({"value":"2024-05-01T10:20:30.500Z"})");
  // Each text is refused at a different step: 0 is not a string, null is turned away before any
  // text is read, and the bare date fails in the date-time parser. All three come before
  // PlainJsonRead resets the record, which is why the copy must still equal t.
  for (const char* bad : {"0", "null", "\"2024-05-01\""}) {
    Time kept = t;
    EXPECT_FALSE(kept.UnmarshalPlainJSON(bad)) << bad;
    EXPECT_EQ(kept, t) << bad;
  }
  // BoolValue: twelve literals, taken as they stand (the hook sees the value's raw bytes; a
  // document holds only the JSON ones); anything else fails and leaves false.
  BoolValue b;
  for (const char* yes : {"1", "t", "T", "TRUE", "true", "True"}) {
    // Set to the opposite of the expected result, so that a reader returning true without storing
    // anything is caught.
    b.value = false;
    record::JsonIn in(yes);
    EXPECT_TRUE(BoolValue::PlainJsonRead(&b, in)) << yes;
    EXPECT_TRUE(b.value) << yes;
  }
  for (const char* no : {"0", "f", "F", "FALSE", "false", "False"}) {
    b.value = true;
    record::JsonIn in(no);
    EXPECT_TRUE(BoolValue::PlainJsonRead(&b, in)) << no;
    EXPECT_FALSE(b.value) << no;
  }
  for (const char* doc : {"true", "1"}) {
    b.value = false;
    EXPECT_TRUE(b.UnmarshalPlainJSON(doc)) << doc;
    EXPECT_TRUE(b.value) << doc;
  }
  // The hook does no trimming: one leading space makes the bytes differ from all twelve literals.
  record::JsonIn spaced(" true");
  EXPECT_FALSE(BoolValue::PlainJsonRead(&b, spaced));
  // Unlike Time, a failed read does change the record: false is stored before the error is
  // returned, so the old true must be gone.
  b.value = true;
  // The raw bytes include the quotes, so a JSON string never matches a literal. The error quotes
  // those bytes once more, hence the escaped quotes inside it.
  auto quoted = b.UnmarshalPlainJSON("\"true\"");
  ASSERT_FALSE(quoted);
  EXPECT_EQ(quoted.error().Text(), R"(strconv.ParseBool: parsing "\"true\"": invalid syntax)");
  EXPECT_FALSE(b.value);
  // Absent, false and true in a holder: no key, false, true in the plain form; the protocol
  // form writes the record by its fields.
  KubeSecurityContext k;
  EXPECT_EQ(*k.MarshalPlainJSON(), "{}");
  // Present but false is not absent: PlainJsonIsEmpty returns false, so the key stays. The
  // protocol form drops the inner value because false is its default, leaving an empty object.
  k.privileged = BoolValue{};
  EXPECT_EQ(*k.MarshalPlainJSON(), R"({"privileged":false})");
  EXPECT_EQ(*k.MarshalJSON(), R"({"privileged":{}})");
  KubeSecurityContext back;
  // For a field of a holder, null means absent and the read succeeds, although the hook itself
  // would refuse the text null.
  ASSERT_TRUE(back.UnmarshalPlainJSON(R"({"privileged":true,"read_only_root_file_system":null})"));
  EXPECT_TRUE(back.privileged->value);
  EXPECT_FALSE(back.read_only_root_file_system);
  // The engine's Timestamp: RFC 3339 text in the plain form, seconds and nanos in the other.
  Timestamp ts{1704161045, 500000000};
  EXPECT_EQ(*ts.MarshalPlainJSON(), "\"2024-01-02T02:04:05Z\"");
  EXPECT_EQ(*ts.MarshalJSON(), R"({"seconds":"1704161045","nanos":500000000})");
  Timestamp read;
  // 03:04:05.5 at +01:00 is 02:04:05.5 in UTC, so both the seconds and the nanos must equal those
  // of ts.
  ASSERT_TRUE(read.UnmarshalPlainJSON("\"2024-01-02T03:04:05.5+01:00\""));
  EXPECT_EQ(read, ts);
  // Both fail before either field is assigned, so the earlier reading survives.
  for (const char* bad : {"0", "null"}) {
    EXPECT_FALSE(read.UnmarshalPlainJSON(bad)) << bad;
    EXPECT_EQ(read, ts);
  }
  // Going through the plain form loses the 5 nanoseconds. The read assigns both fields, so nothing
  // of the previous value of read is left and the result is the default record.
  Timestamp five{0, 5};
  ASSERT_TRUE(read.UnmarshalPlainJSON(*five.MarshalPlainJSON()));
  EXPECT_EQ(read, Timestamp{});
}

TEST(CommonV1Plain, KeysAndEmptyValues) {
  Status s;
  s.reason = "r";
  EXPECT_EQ(*s.MarshalPlainJSON(), R"({"reason":"r"})");
  // Set after reason yet written before it: keys follow the record's table, not the order of
  // assignment.
  s.conditionStatus = ConditionStatus::CONDITION_STATUS_OK;
  EXPECT_EQ(*s.MarshalPlainJSON(), R"({"conditionStatus":"ok","reason":"r"})");
  EXPECT_EQ(*s.MarshalJSON(), R"({"conditionStatus":"CONDITION_STATUS_OK","reason":"r"})");
  DriverConfig d;
  d.type = DriverType::DRIVER_TYPE_FUNCTION;
  // The protocol form quotes 64-bit integers and the plain form writes them as numbers, so the
  // same 300 appears both ways.
  d.timeout_seconds = 300;
  EXPECT_EQ(*d.MarshalPlainJSON(), R"({"type":"function","timeout_seconds":300})");
  EXPECT_EQ(*d.MarshalJSON(), R"({"type":"DRIVER_TYPE_FUNCTION","timeoutSeconds":"300"})");
  ContainerDriverConfig c;
  // Bytes are base64 text in both forms: hello becomes aGVsbG8=.
  c.files = {{"a.txt", "hello"}};
  EXPECT_EQ(*c.MarshalPlainJSON(), R"({"files":{"a.txt":"aGVsbG8="}})");
  EXPECT_EQ(*c.MarshalJSON(), R"({"files":{"a.txt":"aGVsbG8="}})");
  EXPECT_EQ(*SharingOptions().MarshalPlainJSON(), "{}");
  ResourceRef ref;
  ref.name = "n";
  EXPECT_EQ(*ref.MarshalPlainJSON(), R"({"name":"n"})");
  ArtifactOptions a;
  EXPECT_EQ(*a.MarshalPlainJSON(), "{}");
  ApprovalOptions approval;
  approval.type = ApprovalType::APPROVAL_TYPE_INTERNAL;
  EXPECT_EQ(*approval.MarshalPlainJSON(), R"({"type":"internal"})");
  // Setting the nested record is enough to write its key, even with all its own fields empty.
  approval.email = EmailApprovalOptions{};
  EXPECT_EQ(*approval.MarshalPlainJSON(), R"({"type":"internal","email":{}})");
  ContainerOptions co;
  co.env_vars = {{"A", "1"}};
  co.cpu_limit_milli = "500";
  EXPECT_EQ(*co.MarshalPlainJSON(), R"({"env_vars":{"A":"1"},"cpu_limit_milli":"500"})");
  EXPECT_EQ(*co.MarshalJSON(), R"({"envVars":{"A":"1"},"cpuLimitMilli":"500"})");
  DeleteOptions del;
  // The plain form takes each field name as declared, mixed styles included. The protocol form
  // turns read_only_projects into camel case and leaves ignoreSharing, which already is.
  del.ignoreSharing = true;
  del.read_only_projects = {"p"};
  EXPECT_EQ(*del.MarshalPlainJSON(), R"({"ignoreSharing":true,"read_only_projects":["p"]})");
  EXPECT_EQ(*del.MarshalJSON(), R"({"ignoreSharing":true,"readOnlyProjects":["p"]})");
  Variable v;
  v.name = "x";
  EXPECT_EQ(*v.MarshalPlainJSON(), R"({"name":"x"})");
  // A list of text-form values: 0 by itself is written as null.
  UserMetaOverrideOptions u;
  u.type = UserMetaOverrideType::USER_META_OVERRIDE_TYPE_RESTRICTED;
  EXPECT_EQ(*u.MarshalPlainJSON(), R"({"type":"restricted"})");
  // VersionList: metadata (3) before items (2) in both JSON forms, items first in binary.
  VersionList list;
  list.metadata = ListMetadata{1, 0, 0};
  list.items.push_back(VersionMeta{"v1", {}});
  EXPECT_EQ(*list.MarshalPlainJSON(), R"({"metadata":{"count":1},"items":[{"name":"v1"}]})");
  EXPECT_EQ(*list.MarshalJSON(), R"({"metadata":{"count":"1"},"items":[{"name":"v1"}]})");
  // Tag 0x12 is field 2 with 4 bytes holding the name, and tag 0x1a is field 3 with 2 bytes. The
  // count of 1 is stored as 2 because it is zigzag encoded.
  EXPECT_EQ(record::testutil::Hex(*list.Marshal()), record::testutil::Hex(std::string("\x12\x04\x0a\x02v1\x1a\x02\x08\x02", 10)));
  // sint32: -1 is the varint 1.
  DriverConfig retries;
  retries.max_retry_count = -1;
  // Tag 0x18 is field 3 as a varint. Zigzag keeps -1 to a single byte, where a plain int32 would
  // take ten.
  EXPECT_EQ(*retries.Marshal(), std::string("\x18\x01", 2));
}

// Field number 1 of a version list is not declared: the record keeps it as read, writes it back
// after the declared fields, a merge carries it and Reset drops it.
TEST(CommonV1Binary, VersionListKeepsFieldOne) {
  // The fields arrive in the order 1, 3, 2, so writing them back also shows that the output order
  // does not come from the input.
  const std::string wire("\x0a\x03old\x1a\x02\x08\x02\x12\x04\x0a\x02v1", 15);
  VersionList list;
  ASSERT_TRUE(list.Unmarshal(wire));
  EXPECT_EQ(list.metadata->count, 1);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.tk_unknown_, std::string("\x0a\x03old", 5));
  EXPECT_EQ(record::testutil::Hex(*list.Marshal()),
            record::testutil::Hex(std::string("\x12\x04\x0a\x02v1\x1a\x02\x08\x02\x0a\x03old", 15)));
  // The size counts the kept bytes too: 6 for the item, 4 for the metadata and 5 for field 1.
  EXPECT_EQ(list.Size(), 15u);
  // The JSON forms carry no unknown field.
  EXPECT_EQ(*list.MarshalJSON(), R"({"metadata":{"count":"1"},"items":[{"name":"v1"}]})");
  VersionList merged;
  merged.Merge(list);
  EXPECT_EQ(*merged.Marshal(), *list.Marshal());
  list.Reset();
  EXPECT_TRUE(list.tk_unknown_.empty());
}

TEST(CommonV1Timestamp, AsTimeAndChecks) {
  EXPECT_EQ(AsTime(nullptr), record::Time::Unix(0, 0));
  // AsTime accepts nanos outside their range and carries them: 10 s less 1 ns is 9 s and 999999999
  // ns, and 1500000000 ns is 1 s and a half. CheckValid below refuses such values instead of
  // adjusting them.
  Timestamp a{10, -1};
  EXPECT_EQ(AsTime(&a), record::Time::Unix(9, 999999999));
  Timestamp b{0, 1500000000};
  EXPECT_EQ(AsTime(&b), record::Time::Unix(1, 500000000));
  // The first two rows are the outermost valid seconds and the next two lie one second beyond
  // them. The last row breaks both rules and shows that the seconds are judged before the nanos.
  // The messages leave out a field that is zero.
  struct Case {
    int64_t seconds;
    int32_t nanos;
    const char* error;  // "" : valid
  } cases[] = {
      {-62135596800, 0, ""},
      {253402300799, 0, ""},
      {-62135596801, 0, "proto: timestamp (seconds:-62135596801) before 0001-01-01"},
      {253402300800, 0, "proto: timestamp (seconds:253402300800) after 9999-12-31"},
      {0, -1, "proto: timestamp (nanos:-1) has out-of-range nanos"},
      {0, 1000000000, "proto: timestamp (nanos:1000000000) has out-of-range nanos"},
      {253402300800, -1, "proto: timestamp (seconds:253402300800 nanos:-1) after 9999-12-31"},
  };
  for (const auto& c : cases) {
    Timestamp ts{c.seconds, c.nanos};
    auto err = CheckValid(&ts);
    // An empty error text starts with the terminating zero, so !*c.error is true for the valid
    // rows only.
    EXPECT_EQ(IsValid(&ts), !*c.error) << c.seconds;
    EXPECT_EQ(err ? err->Text() : "", c.error);
  }
  EXPECT_EQ(CheckValid(nullptr)->Text(), "proto: invalid nil Timestamp");
  EXPECT_FALSE(IsValid(nullptr));
  Metadata m;
  // The pair does not store a version in a Metadata: after setting 5, reading gives 0.
  SetVersion(m, 5);
  EXPECT_EQ(GetVersion(m), 0u);
}

// The package's files are registered under their paths, apart from the stored records'
// "common.proto"; records and enumerations under their full names.
TEST(CommonV1Registry, NamesDoNotClash) {
  // Both registries must give the same answers. Comparing addresses, not contents, proves that a
  // lookup returns this package's own table and not an equal one registered elsewhere.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    const auto* mine = record::FindFile("common/types/v1/common.proto", reg);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine, &kFile_common);
    const auto* stored = record::FindFile("common.proto", reg);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored, ::tkctl::types::common::TovikMeta::kTable.file());
    // A map entry is registered as a message of its own, named under its holder and marked by the
    // flag that loops over the records use to skip it.
    const auto* labels = record::FindMessage("common.types.v1.Metadata.LabelsEntry", reg);
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->flags & record::kMapEntry);
    EXPECT_EQ(labels->file(), &kFile_common);
    EXPECT_EQ(record::FindMessage("common.types.v1.ResourceRef", reg), &ResourceRef::kTable);
    EXPECT_EQ(record::FindEnum("common.types.v1.VariableValueType", reg), &VariableValueType_table);
  }
  // These counts include map entries, so they can exceed the number of records that a loop
  // skipping such entries visits.
  EXPECT_EQ(kFile_common.message_count, 11);
  EXPECT_EQ(kFile_context_data.message_count, 8);
  EXPECT_EQ(kFile_driver.message_count, 21);
  EXPECT_EQ(kFile_provider_options.message_count, 12);
  EXPECT_EQ(kFile_variable.message_count, 5);
}

}  // namespace
}  // namespace tkctl::common::types::v1
