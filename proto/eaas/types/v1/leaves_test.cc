// The environment engine's records that the rest of the package builds on (config contexts,
// drivers, hooks, actions, schedules, entity overrides, ...): every schema file against protoc,
// both JSON forms of a filled sample of every record, the text forms of their enumerations, and
// the bytes and JSON that the records fix.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "pkg/runtime/log/redact.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/enum_text_checks.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/eaas/types/v1/action.rec.h"
#include "proto/eaas/types/v1/agent.rec.h"
#include "proto/eaas/types/v1/approval.rec.h"
#include "proto/eaas/types/v1/artifactrepository.rec.h"
#include "proto/eaas/types/v1/configcontext.rec.h"
#include "proto/eaas/types/v1/driver.rec.h"
#include "proto/eaas/types/v1/entityoverrides.rec.h"
#include "proto/eaas/types/v1/hook.rec.h"
#include "proto/eaas/types/v1/policy.rec.h"
#include "proto/eaas/types/v1/resource.rec.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"
#include "proto/eaas/types/v1/schedules.rec.h"

namespace tkctl::eaas::types::v1 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace leaves_test {

namespace tu = record::testutil;
using record::MessageTable;

// A schema file under test: its generated table, the path that table must report as its own, and
// how many records RecordsOf must find in it.
struct SchemaFile {
  const record::FileTable* file;
  const char* path;
  uint16_t records;  // map entries aside
};
// The counts are written by hand, so adding a record to one of these schemas or removing one means
// changing its row as well.
const SchemaFile kFiles[] = {
    {&kFile_configcontext, "eaas/types/v1/configcontext.proto", 5},
    {&kFile_driver, "eaas/types/v1/driver.proto", 6},
    {&kFile_hook, "eaas/types/v1/hook.proto", 5},
    {&kFile_action, "eaas/types/v1/action.proto", 1},
    {&kFile_schedules, "eaas/types/v1/schedules.proto", 6},
    {&kFile_entityoverrides, "eaas/types/v1/entityoverrides.proto", 6},
    {&kFile_policy, "eaas/types/v1/policy.proto", 7},
    {&kFile_resource, "eaas/types/v1/resource.proto", 3},
    {&kFile_agent, "eaas/types/v1/agent.proto", 3},
    {&kFile_approval, "eaas/types/v1/approval.proto", 7},
    {&kFile_artifactrepository, "eaas/types/v1/artifactrepository.proto", 7},
};

// Lists a file's records in table order. Map fields have generated entry messages that sit in the
// same array, and these are skipped by their flag. The pointers refer to the tables themselves, so
// the caller has nothing to free.
std::vector<const MessageTable*> RecordsOf(const record::FileTable& f) {
  std::vector<const MessageTable*> out;
  for (uint16_t m = 0; m < f.message_count; ++m)
    if (!(f.messages[m]->flags & record::kMapEntry)) out.push_back(f.messages[m]);
  return out;
}

// A sample both JSON forms carry: points in time within the years 1 to 9999 in whole seconds,
// and JSON objects that hold a value (a value of no kind reads back as null).
void Carryable(const MessageTable& t, void* msg) {
  // The record's type is recognized by the address of its table, and the casts below are
  // unchecked, so msg must point to a record that t describes.
  if (&t == &record::Struct::kTable) {
    // The assignment replaces whatever the fill put in the object, so no value without a kind is
    // left to come back as null.
    static_cast<record::Struct*>(msg)->fields = {{"k", record::Value::Text("v")}};
    return;
  }
  if (&t == &record::Timestamp::kTable) {
    *static_cast<record::Timestamp*>(msg) = record::Timestamp{1714558830, 0};
    return;
  }
  // The engine's own Timestamp has a separate table and needs its own branch. Without it the walk
  // below would find no nested records inside it and would leave the filled seconds and nanos as
  // they were.
  if (&t == &common::types::v1::Timestamp::kTable) {
    *static_cast<common::types::v1::Timestamp*>(msg) = common::types::v1::Timestamp{1714558830, 0};
    return;
  }
  // Other records are searched for nested ones to adjust. Fields that hold no record keep their
  // filled values.
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const record::FieldInfo& f = t.fields()[i];
    if (f.kind != record::Kind::kMessage) continue;
    const MessageTable& ft = *record::FieldMessage(t, f);
    // The field's place in the record is its byte offset from the start, which is why msg is
    // treated as raw bytes here.
    void* slot = static_cast<char*>(msg) + f.offset;
    if (f.card == record::Card::kOptional) {
      // An optional record's slot is read as a pointer, null when the field is absent. The
      // recursion follows records that exist, so it ends where the sample does, even for a type
      // that can contain itself.
      if (void* rec = *static_cast<void**>(slot)) Carryable(ft, rec);
    } else if (f.card == record::Card::kRepeated) {
      // The element type is known just to the table, so the list's size and elements are reached
      // through FieldList rather than by pointer arithmetic.
      for (size_t k = 0; k < record::FieldList(t, f)->size(slot); ++k) Carryable(ft, record::FieldList(t, f)->at(slot, k));
    }
  }
}

// One record in its binary form (hex), its plain JSON form and its protocol-buffers JSON form,
// against the texts it must give.
struct Forms {
  // Names the case in failure output. The members are filled by position, first what the record
  // gave and then what is wanted.
  const char* what;
  std::string hex, plain, proto;
  const char* want_hex;
  const char* want_plain;
  const char* want_proto;
};

void ExpectForms(std::span<const Forms> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The wanted hex is decoded and encoded again, which brings it to the layout Hex produces. The
    // JSON texts get no such treatment: key order and spacing must match exactly.
    EXPECT_EQ(c.hex, tu::Hex(tu::Unhex(c.want_hex)));
    EXPECT_EQ(c.plain, c.want_plain);
    EXPECT_EQ(c.proto, c.want_proto);
  }
}

TEST(EaasLeaves, SchemaFilesAgreeWithProtoc) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.path);
    auto records = RecordsOf(*f.file);
    // The count guards the loops that follow: if records were missing from the table, those loops
    // would simply check fewer of them and still pass.
    EXPECT_EQ(records.size(), f.records);
    EXPECT_STREQ(f.file->proto_path, f.path);
    tu::ExpectEveryRecordAgreesWithProtoc(records, f.path);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, f.path);
    // Lookup by full name must return this very table, compared by address; an equal copy
    // registered under the name would not do.
    for (const auto* t : records)
      EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), t) << t->full_name();
  }
}

// Both JSON forms of a filled sample of every record read back to the same record; the plain
// form keys each field by its declared name, the protocol-buffers form by protoc's JSON name.
TEST(EaasLeaves, BothJsonFormsOfEveryRecord) {
  for (const auto& f : kFiles)
    for (const auto* tp : RecordsOf(*f.file)) {
      const MessageTable& t = *tp;
      SCOPED_TRACE(t.full_name());
      // The type is known just through its table, so the record is created and destroyed by the
      // table's own operations.
      void* rec = t.ops()->create();
      tu::Fill(t, rec, 3, true);
      // This has to follow the fill, since it overwrites some of the filled values, and come
      // before the marshal below, so that the reference bytes describe the adjusted sample.
      Carryable(t, rec);
      auto want = record::Marshal(t, rec);
      ASSERT_TRUE(want) << want.error().Text();
      for (bool plain : {false, true}) {
        auto json = plain ? record::MarshalPlainJSON(t, rec) : record::MarshalJSON(t, rec);
        ASSERT_TRUE(json) << json.error().Text();
        // The sample has every field filled, so each key must appear. The quotes and the colon are
        // part of the search, so "type" is not found inside a longer key such as "subtype".
        for (uint16_t i = 0; i < t.field_count; ++i) {
          std::string key = plain ? record::FieldName(t, t.fields()[i]) : record::FieldJson(t, t.fields()[i]);
          EXPECT_NE(json->find("\"" + key + "\":"), std::string::npos) << key << " in " << *json;
        }
        // Each form is read into a new record, so nothing left from the first pass can make up for
        // a field the second one loses.
        void* back = t.ops()->create();
        auto r = plain ? record::UnmarshalPlainJSON(t, back, *json) : record::UnmarshalJSON(t, back, *json);
        ASSERT_TRUE(r) << r.error().Text() << "\n" << *json;
        // Untyped records have no equality operator here, so they are compared by their binary
        // form.
        EXPECT_EQ(tu::Hex(*record::Marshal(t, back)), tu::Hex(*want)) << *json;
        t.ops()->destroy(back);
      }
      t.ops()->destroy(rec);
    }
}

TEST(EaasLeaves, EnumerationTextForms) {
  // (ScheduleType, ResourceProviderType and OpenTofuBackendType: with the common records.)
  const record::EnumTable* text_forms[] = {&ActionType_table, &OnFailureCondition_table, &HookType_table,
                                           &AgentOverrideType_table, &AgentPoolOverrideType_table};
  for (const auto* t : text_forms) tu::ExpectTextForm(*t);

  EXPECT_EQ(ToString(OnFailureCondition::ON_FAILURE_CONDITION_CONTINUE), "continue");
  EXPECT_EQ(ToString(ActionType::ACTION_TYPE_WORKFLOWS), "workflows");
  EXPECT_EQ(ToString(ResourceProviderType::RESOURCE_PROVIDER_TYPE_HCPTERRAFORM), "hcpterraform");
  EXPECT_EQ(ToString(OpenTofuBackendType::OPEN_TOFU_BACKEND_TYPE_CUSTOM), "custom");
  // String gives the full declared name where ToString gives the short lower-case text. An
  // undeclared number comes out as its digits.
  EXPECT_EQ(String(ScheduleType::SCHEDULE_TYPE_WORKFLOWS), "SCHEDULE_TYPE_WORKFLOWS");
  EXPECT_EQ(String(static_cast<ScheduleType>(7)), "7");
  // Only the text after the prefix counts: "notallowed" has no separator.
  struct Case {
    const record::EnumTable* table;
    const char* raw;
    int32_t want;  // the value after the read, from 9
    const char* error;
  } cases[] = {
      {&HookType_table, "\"HTTP\"", 5, ""},
      {&HookType_table, "\"http\"", 5, ""},
      {&HookType_table, "\"webhook\"", 9, "invalid enum string - webhook"},
      {&AgentOverrideType_table, "\"NotAllowed\"", 2, ""},
      {&AgentOverrideType_table, "\"not_allowed\"", 9, "invalid enum string - not_allowed"},
      {&AgentPoolOverrideType_table, "\"notallowed\"", 2, ""},
      {&AgentPoolOverrideType_table, "\"not-allowed\"", 9, "invalid enum string - not-allowed"},
      {&ActionType_table, "null", 0, ""},
  };
  for (const auto& c : cases) {
    // No row expects 9 from a successful read, so a 9 afterwards shows that a failed read left the
    // value alone, while null really sets 0. Letter case is ignored but separators are not:
    // "NotAllowed" reads as 2 and "not_allowed" fails.
    int32_t v = 9;
    auto r = record::EnumTextUnmarshal(*c.table, &v, c.raw);
    EXPECT_EQ(r ? "" : r.error().Text(), c.error) << c.table->full_name << " " << c.raw;
    EXPECT_EQ(v, c.want) << c.table->full_name << " " << c.raw;
  }
}

// The bytes and JSON texts the records fix.
TEST(EaasLeaves, BytesAndJsonTheRecordsFix) {
  // With the type left at 0, the name is all that gets written: 0a 01 68 is field 1, length 1,
  // "h".
  Hook typeless;
  typeless.name = "h";
  Hook keyed;
  // The tags follow from number times 8 plus 2 for length-delimited data: 9 gives 4a and 10 gives
  // 52. The driver's own bytes, 0a 01 64, make up the length 03 after its tag.
  keyed.dependsOn = {"a"};
  keyed.driver.mutable_get()->name = "d";
  Schedules destroy;
  destroy.type = ScheduleType::SCHEDULE_TYPE_DESTROY;
  // The flag is a nested record, so off and absent are different: off writes 0a 00, and a default
  // Staggered writes nothing.
  Staggered off, on;
  off.enabled = common::types::v1::BoolValue{};
  on.enabled = common::types::v1::BoolValue{true};
  // A negative number is extended to 64 bits before it is encoded, so -1 takes ten bytes after the
  // tag 20: nine ff and a final 01. A limit of 0 writes nothing and cannot be told from one that
  // was not set.
  OptOutOptions minus_one, zero_times;
  minus_one.maxAllowedTimes = -1;
  // A time at the epoch is still present: it writes 12 00, an empty object in the plain form and
  // the 1970 text in the other. Code must not take an empty time for a missing one.
  ScheduleStatus epoch, whole;
  epoch.lastRun = record::Timestamp{};
  // The seconds take five bytes, ee ae c8 b1 06, and with their tag 08 they make the length 06
  // after 1a.
  whole.nextRun = record::Timestamp{1714558830, 0};
  whole.timesOptedOut = 2;
  ScheduleOptions held;
  // Durations are plain text to the record: "90m" is stored as its three characters, neither
  // parsed nor converted to another unit.
  held.timeToLive = "90m";
  held.staggered.mutable_get()->maxInterval = "2h";
  AgentOverrideOptions untyped;
  untyped.restrictedAgents = {"a1"};
  // The copy is taken before the type is set, so the two cases differ by exactly the type: the
  // bytes 08 02 in front and one more JSON key.
  AgentOverrideOptions restricted = untyped;
  restricted.type = AgentOverrideType::AGENT_OVERRIDE_TYPE_NOTALLOWED;
  DriverStatus version0, version7;
  version0.image = "i";
  version7.version = 7;
  DriverCompoundRef both;
  // A name and an inline driver may be set together. Both are written, so a reader of this record
  // has to decide which one counts.
  both.name = "n";
  both.data.mutable_get()->labels = {{"k", "v"}};
  Action action;
  action.type = ActionType::ACTION_TYPE_DEPLOY;
  // This list is declared with an underscore, so the plain form writes reconcile_resources and the
  // protocol-buffers form reconcileResources.
  action.reconcile_resources.resize(1);
  action.reconcile_resources[0].name = "r";

  // The forms are computed while the array is built, so the records above must be complete by now.
  const Forms cases[] = {
      {"hook of type 0", tu::MarshalHex(typeless), *typeless.MarshalPlainJSON(), *typeless.MarshalJSON(), "0a 01 68",
       R"({"name":"h"})", R"({"name":"h"})"},
      {"dependsOn and driver are 9 and 10", tu::MarshalHex(keyed), *keyed.MarshalPlainJSON(), *keyed.MarshalJSON(),
       "4a 01 61 52 03 0a 01 64", R"({"dependsOn":["a"],"driver":{"name":"d"}})",
       R"({"dependsOn":["a"],"driver":{"name":"d"}})"},
      {"schedule to destroy", tu::MarshalHex(destroy), *destroy.MarshalPlainJSON(), *destroy.MarshalJSON(), "18 02",
       R"({"type":"destroy"})", R"({"type":"SCHEDULE_TYPE_DESTROY"})"},
      {"empty schedule", tu::MarshalHex(Schedules{}), *Schedules{}.MarshalPlainJSON(), *Schedules{}.MarshalJSON(), "",
       "{}", "{}"},
      {"stagger present and off", tu::MarshalHex(off), *off.MarshalPlainJSON(), *off.MarshalJSON(), "0a 00",
       R"({"enabled":false})", R"({"enabled":{}})"},
      {"stagger on", tu::MarshalHex(on), *on.MarshalPlainJSON(), *on.MarshalJSON(), "0a 02 08 01",
       R"({"enabled":true})", R"({"enabled":{"value":true}})"},
      {"stagger absent", tu::MarshalHex(Staggered{}), *Staggered{}.MarshalPlainJSON(), *Staggered{}.MarshalJSON(), "",
       "{}", "{}"},
      {"opt out -1 times", tu::MarshalHex(minus_one), *minus_one.MarshalPlainJSON(), *minus_one.MarshalJSON(),
       "20 ff ff ff ff ff ff ff ff ff 01", R"({"maxAllowedTimes":-1})", R"({"maxAllowedTimes":-1})"},
      {"opt out 0 times", tu::MarshalHex(zero_times), *zero_times.MarshalPlainJSON(), *zero_times.MarshalJSON(), "",
       "{}", "{}"},
      {"last run at the epoch", tu::MarshalHex(epoch), *epoch.MarshalPlainJSON(), *epoch.MarshalJSON(), "12 00",
       R"({"lastRun":{}})", R"({"lastRun":"1970-01-01T00:00:00Z"})"},
      {"next run in whole seconds", tu::MarshalHex(whole), *whole.MarshalPlainJSON(), *whole.MarshalJSON(),
       "1a 06 08 ee ae c8 b1 06 28 02", R"({"nextRun":{"seconds":1714558830},"timesOptedOut":2})",
       R"({"nextRun":"2024-05-01T10:20:30Z","timesOptedOut":2})"},
      {"durations held as text", tu::MarshalHex(held), *held.MarshalPlainJSON(), *held.MarshalJSON(),
       "1a 03 39 30 6d 22 04 12 02 32 68", R"({"timeToLive":"90m","staggered":{"maxInterval":"2h"}})",
       R"({"timeToLive":"90m","staggered":{"maxInterval":"2h"}})"},
      {"empty opt-out", tu::MarshalHex(ScheduleOptOut{}), *ScheduleOptOut{}.MarshalPlainJSON(),
       *ScheduleOptOut{}.MarshalJSON(), "", "{}", "{}"},
      {"agent override of type 0", tu::MarshalHex(untyped), *untyped.MarshalPlainJSON(), *untyped.MarshalJSON(),
       "12 02 61 31", R"({"restrictedAgents":["a1"]})", R"({"restrictedAgents":["a1"]})"},
      {"agent override not allowed", tu::MarshalHex(restricted), *restricted.MarshalPlainJSON(),
       *restricted.MarshalJSON(), "08 02 12 02 61 31", R"({"type":"notallowed","restrictedAgents":["a1"]})",
       R"({"type":"AGENT_OVERRIDE_TYPE_NOTALLOWED","restrictedAgents":["a1"]})"},
      {"driver version 0", tu::MarshalHex(version0), *version0.MarshalPlainJSON(), *version0.MarshalJSON(), "22 01 69",
       R"({"image":"i"})", R"({"image":"i"})"},
      {"driver version 7", tu::MarshalHex(version7), *version7.MarshalPlainJSON(), *version7.MarshalJSON(), "30 07",
       R"({"version":7})", R"({"version":7})"},
      {"driver by name and inline", tu::MarshalHex(both), *both.MarshalPlainJSON(), *both.MarshalJSON(),
       "0a 01 6e 12 08 2a 06 0a 01 6b 12 01 76", R"({"name":"n","data":{"labels":{"k":"v"}}})",
       R"({"name":"n","data":{"labels":{"k":"v"}}})"},
      {"action keys", tu::MarshalHex(action), *action.MarshalPlainJSON(), *action.MarshalJSON(),
       "18 01 32 03 0a 01 72", R"({"type":"deploy","reconcile_resources":[{"name":"r"}]})",
       R"({"type":"ACTION_TYPE_DEPLOY","reconcileResources":[{"name":"r"}]})"},
  };
  ExpectForms(cases);

  // Read back: -1 from its ten bytes, the plain form's texts and nulls.
  OptOutOptions back;
  ASSERT_TRUE(back.Unmarshal(tu::Unhex("20 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(back.maxAllowedTimes, -1);
  Schedules read;
  // The type is set beforehand so that null has something to clear. The unknown key "bogus" is
  // skipped without an error, and the result equals an empty schedule.
  read.type = ScheduleType::SCHEDULE_TYPE_DEPLOY;
  ASSERT_TRUE(read.UnmarshalPlainJSON(R"({"type":null,"cadence":null,"bogus":1})"));
  EXPECT_EQ(read, Schedules{});
  ASSERT_TRUE(read.UnmarshalPlainJSON(R"({"type":"Workflows","optOutOptions":{"allowOptOut":false}})"));
  EXPECT_EQ(read.type, ScheduleType::SCHEDULE_TYPE_WORKFLOWS);
  // Both levels are asserted before the next line reads through them. The flag must be present and
  // false, which a test of its value alone would not separate from absent.
  ASSERT_TRUE(read.optOutOptions && read.optOutOptions->allowOptOut);
  EXPECT_FALSE(read.optOutOptions->allowOptOut->value);
  Hook hook;
  ASSERT_TRUE(hook.UnmarshalPlainJSON(R"({"type":"HTTP","onFailure":"continue"})"));
  EXPECT_EQ(hook.type, HookType::HOOK_TYPE_HTTP);
  EXPECT_EQ(hook.onFailure, OnFailureCondition::ON_FAILURE_CONDITION_CONTINUE);
  // The error is searched for the message rather than compared with it, so the reader may put
  // context around it.
  auto webhook = hook.UnmarshalPlainJSON(R"({"type":"webhook"})");
  ASSERT_FALSE(webhook);
  EXPECT_NE(webhook.error().Text().find("invalid enum string - webhook"), std::string::npos) << webhook.error().Text();
  // Accessors from an absent schedule down to its stagger's flag find no record.
  Schedules absent;
  EXPECT_FALSE(absent.GetCadence()->GetStaggered()->GetEnabled());
  // The plain form has no word for the undeclared 7 and fails instead of writing the number,
  // although String prints "7" for the same value.
  auto undeclared = Schedules{.type = static_cast<ScheduleType>(7)}.MarshalPlainJSON();
  ASSERT_FALSE(undeclared);
  EXPECT_NE(undeclared.error().Text().find("invalid enum - 7"), std::string::npos) << undeclared.error().Text();
}

// Enumerations without a text form are numbers in the plain form and declared names in the
// protocol-buffers one; fields declared with underscores keep them only in the plain form.
TEST(EaasLeaves, NumberEnumerationsAndDeclaredKeys) {
  // The two underscored names become partnerId and createdAt in the protocol-buffers form. The
  // type is written as 50 04, field 10 with the number 4, which the plain form shows as it is.
  Policy policy;
  policy.partner_id = "p";
  policy.created_at = record::Timestamp{1714558830, 0};
  policy.type = PolicyType::POLICY_TYPE_ARTIFACT_PUSH;
  ArtifactRepository helm;
  helm.type = RepositoryType::REPOSITORY_TYPE_HELM;
  AgentHealth healthy;
  healthy.status = AgentHealthStatus::AGENT_HEALTH_STATUS_HEALTHY;
  Approval approval;
  // An approval's type is text, not an enumeration, so any word passes through unchanged.
  approval.type = "carrier_pigeon";
  // This is the engine's own Timestamp, whose JSON forms are the reverse of the policy's
  // record::Timestamp: the plain form gives the date text and the protocol-buffers form an object.
  // Its seconds are quoted there because that form writes 64-bit integers as strings.
  approval.createdAt = common::types::v1::Timestamp{1714558830, 0};
  const Forms cases[] = {
      {"policy", tu::MarshalHex(policy), *policy.MarshalPlainJSON(), *policy.MarshalJSON(),
       "12 01 70 32 06 08 ee ae c8 b1 06 50 04", R"({"partner_id":"p","created_at":{"seconds":1714558830},"type":4})",
       R"({"partnerId":"p","createdAt":"2024-05-01T10:20:30Z","type":"POLICY_TYPE_ARTIFACT_PUSH"})"},
      {"helm repository", tu::MarshalHex(helm), *helm.MarshalPlainJSON(), *helm.MarshalJSON(), "50 02",
       R"({"type":2})", R"({"type":"REPOSITORY_TYPE_HELM"})"},
      {"healthy agent", tu::MarshalHex(healthy), *healthy.MarshalPlainJSON(), *healthy.MarshalJSON(), "08 01",
       R"({"status":1})", R"({"status":"AGENT_HEALTH_STATUS_HEALTHY"})"},
      {"approval of any type", tu::MarshalHex(approval), *approval.MarshalPlainJSON(), *approval.MarshalJSON(),
       "1a 06 08 ee ae c8 b1 06 2a 0e 63 61 72 72 69 65 72 5f 70 69 67 65 6f 6e",
       R"({"createdAt":"2024-05-01T10:20:30Z","type":"carrier_pigeon"})",
       R"({"createdAt":{"seconds":"1714558830"},"type":"carrier_pigeon"})"},
  };
  ExpectForms(cases);
  // The plain form reads only numbers for them, the protocol-buffers form names or numbers.
  ArtifactRepository back;
  ASSERT_TRUE(back.UnmarshalPlainJSON(R"({"type":1})"));
  EXPECT_EQ(back.type, RepositoryType::REPOSITORY_TYPE_GIT);
  // A word is refused here even though the type has a declared name containing it, because this
  // enumeration has no text form. The next reads show that the other form takes the full declared
  // name and rejects an undeclared one.
  EXPECT_FALSE(back.UnmarshalPlainJSON(R"({"type":"helm"})"));
  ASSERT_TRUE(back.UnmarshalJSON(R"({"type":"REPOSITORY_TYPE_HELM"})"));
  EXPECT_EQ(back.type, RepositoryType::REPOSITORY_TYPE_HELM);
  EXPECT_FALSE(back.UnmarshalJSON(R"({"type":"REPOSITORY_TYPE_SVN"})"));
  // None of the three tables may carry the text-form flag, in keeping with the numbers expected
  // above.
  EXPECT_TRUE(!(AgentHealthStatus_table.flags & record::kEnumJsonTextForm) &&
              !(PolicyType_table.flags & record::kEnumJsonTextForm) &&
              !(RepositoryType_table.flags & record::kEnumJsonTextForm));
}

// Secrets (repository passwords and keys, kubeconfigs, registry passwords, environment
// variables, headers, sensitive values of variables and files) are kept by the binary and both
// JSON forms, but shown by neither the text form nor a log line.
TEST(EaasLeaves, SecretsStayOutOfTextFormsAndLogs) {
  // Credentials are hidden field by field, not as a block: the user name and the client
  // certificate stay visible beside the password, the client key and the SSH key.
  ArtifactRepository repo;
  repo.name = "charts";
  auto* creds = repo.options.mutable_get()->credentials.mutable_get();
  auto* user = creds->userPass.mutable_get();
  user->username = "deployer";
  user->password = "secret-password";
  user->clientCert = "CERT";
  user->clientKey = "secret-client-key";
  creds->ssh.mutable_get()->privateKey = "secret-ssh-key";

  Driver driver;
  driver.metadata.mutable_get()->name = "runner";
  auto* config = driver.spec.mutable_get()->config.mutable_get();
  auto* container = config->container.mutable_get();
  container->image = "alpine";
  container->kube_config_options.mutable_get()->kube_config = "secret-kubeconfig";
  container->image_pull_credentials.mutable_get()->password = "secret-pull-password";
  // In these maps the text form hides the keys too, which is why TOKEN and id_rsa are listed among
  // the driver's secrets below.
  container->env_vars = {{"TOKEN", "secret-env-value"}};
  container->files = {{"id_rsa", "secret-file"}};
  config->function.mutable_get()->headers = {{"Authorization", "secret-header"}};

  ConfigContext context;
  context.metadata.mutable_get()->name = "inputs";
  auto* spec = context.spec.mutable_get();
  spec->envs.push_back({});
  // For entries marked sensitive just the value is hidden; the key, path or name stays readable,
  // so a reader can still tell which entry is meant.
  spec->envs[0].key = "DB_PASSWORD";
  spec->envs[0].value = "secret-db-password";
  spec->envs[0].sensitive = true;
  spec->files.push_back({});
  spec->files[0].path = "creds.json";
  spec->files[0].content = "secret-file-content";
  spec->files[0].sensitive = true;
  spec->variables.push_back({});
  spec->variables[0].name = "api_token";
  spec->variables[0].value = "secret-variable";
  spec->variables[0].options.mutable_get()->sensitive = true;

  Hook hook;
  hook.name = "notify";
  // The secret sits two records below the hook, so hiding it requires the text form to apply the
  // rules at every level and not just to the top record's fields.
  hook.options.mutable_get()->container.mutable_get()->env_vars = {{"WEBHOOK", "secret-hook-env"}};

  // Pairing a table with an untyped pointer lets one loop handle four record types. The pointer
  // must refer to a record of that table's type, and nothing checks this.
  struct Case {
    const MessageTable* table;
    const void* record;
    std::vector<std::string> shown;    // data the text form keeps
    std::vector<std::string> secrets;  // never in the text form or a log line
  } cases[] = {
      {&ArtifactRepository::kTable, &repo, {"charts", "deployer", "CERT"},
       {"secret-password", "secret-client-key", "secret-ssh-key"}},
      {&Driver::kTable, &driver, {"runner", "alpine"},
       {"secret-kubeconfig", "secret-pull-password", "secret-env-value", "TOKEN", "secret-header", "id_rsa"}},
      {&ConfigContext::kTable, &context, {"inputs", "DB_PASSWORD", "creds.json", "api_token"},
       {"secret-db-password", "secret-variable"}},
      {&Hook::kTable, &hook, {"notify"}, {"secret-hook-env", "WEBHOOK"}},
  };
  for (const auto& c : cases) {
    const MessageTable& t = *c.table;
    SCOPED_TRACE(t.full_name());
    std::string text = record::String(t, c.record);
    auto bytes = record::Marshal(t, c.record);
    auto plain = record::MarshalPlainJSON(t, c.record);
    auto proto = record::MarshalJSON(t, c.record);
    // The results are dereferenced from here on, so a failed marshal has to stop the test at this
    // point.
    ASSERT_TRUE(bytes && plain && proto);
    // The logger writes a record operand as its JSON form with the schema's secrets blanked.
    std::string logged = log::RedactJSON(*proto, &t);
    for (const auto& data : c.shown) EXPECT_NE(text.find(data), std::string::npos) << data << " in " << text;
    for (const auto& secret : c.secrets) {
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
      // The secret must be present in the three data forms. This also proves it was set, so its
      // absence from the text form means something.
      EXPECT_NE(bytes->find(secret), std::string::npos) << secret;
      EXPECT_NE(plain->find(secret), std::string::npos) << secret;
      EXPECT_NE(proto->find(secret), std::string::npos) << secret;
      // The log line is tested for the secret values, which share this prefix. Map keys such as
      // TOKEN and WEBHOOK are tested against the text form alone.
      if (secret.rfind("secret-", 0) == 0) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " in " << logged;
      }
    }
    void* back = t.ops()->create();
    ASSERT_TRUE(record::Unmarshal(t, back, *bytes));
    EXPECT_EQ(tu::Hex(*record::Marshal(t, back)), tu::Hex(*bytes));
    // The record is emptied before it is used again; otherwise values left from the binary read
    // could hide a field that the plain form lost.
    t.ops()->reset(back);
    ASSERT_TRUE(record::UnmarshalPlainJSON(t, back, *plain));
    EXPECT_EQ(tu::Hex(*record::Marshal(t, back)), tu::Hex(*bytes));
    t.ops()->destroy(back);
  }
}

// A template keeps the fields it does not read: a declared field under another wire type is
// one of them (kept and written back after the known fields), and the rest of it is read.
TEST(EaasLeaves, TemplateKeepsAFieldUnderAnotherWireType) {
  ResourceTemplate t;
  // Field 1 arrives twice under wire types that do not fit text: 08 05 as a varint and 0d 01 02 03
  // 04 as four fixed bytes. Between them 12 01 6b is a proper kind, "k".
  ASSERT_TRUE(t.Unmarshal(tu::Unhex("08 05 12 01 6b 0d 01 02 03 04")));
  EXPECT_EQ(t.apiVersion, "");
  EXPECT_EQ(t.kind, "k");
  // The known field is written first, then the two kept pieces in the order they arrived, so the
  // output holds the same bytes as the input in a different order.
  EXPECT_EQ(tu::Hex(*t.Marshal()), "12 01 6b 08 05 0d 01 02 03 04");
}

}  // namespace leaves_test
}  // namespace tkctl::eaas::types::v1
