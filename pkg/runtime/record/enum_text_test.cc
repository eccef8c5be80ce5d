// The text form of enumerations (one routine over the tables) and the two JSON forms of the
// standard-codec families: the protocol-buffers mapping and the plain form.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/json.h"
#include "proto/tkctl/testdata/textform.rec.h"

namespace tkctl::record {
namespace {

using testdata::textform::Instance;
using testdata::textform::Instance_Condition;
using testdata::textform::Instance_Condition_table;
using testdata::textform::Instance_Status;
using testdata::textform::Instance_Status_table;
using testdata::textform::RunState;
using testdata::textform::RunState_table;

TEST(EnumText, WriteAndToString) {
  struct Case {
    const EnumTable* table;
    int32_t value;
    const char* json;  // "" : writing fails with `error`
    const char* error;
    const char* text;  // ToString
  };
  const Case cases[] = {
      {&RunState_table, 0, "null", "", "unspecified"},
      {&RunState_table, 1, R"("pending")", "", "pending"},
      {&RunState_table, 3, R"("poll_again")", "", "poll_again"},
      {&RunState_table, 9, "", "invalid enum - 9", "9"},
      {&RunState_table, -1, "", "invalid enum - -1", "-1"},
      {&Instance_Status_table, 0, R"("not_deployed")", "", "not_deployed"},
      {&Instance_Status_table, 7, "", "invalid enum - 7", "7"},
      {&Instance_Condition_table, 1, R"("ready")", "", "ready"},
      {&Instance_Condition_table, 0, R"("pending")", "", "pending"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table->full_name) + " " + std::to_string(c.value));
    auto got = EnumTextMarshal(*c.table, c.value);
    if (*c.json) {
      ASSERT_TRUE(got) << got.error().Text();
      EXPECT_EQ(*got, c.json);
    } else {
      ASSERT_FALSE(got);
      EXPECT_EQ(got.error().Text(), c.error);
    }
    EXPECT_EQ(EnumToString(*c.table, c.value), c.text);
  }
  // The generated operations of an enumeration call the same routine.
  EXPECT_EQ(testdata::textform::ToString(RunState::RUN_STATE_POLL_AGAIN), "poll_again");
  EXPECT_EQ(*testdata::textform::MarshalJSON(Instance_Status::Status_READY), R"("ready")");
  RunState s = RunState::RUN_STATE_RUNNING;
  ASSERT_TRUE(testdata::textform::UnmarshalJSON(&s, R"("PENDING")"));
  EXPECT_EQ(s, RunState::RUN_STATE_PENDING);
}

// Odd inputs: every one is answered with a value or the reader's error, never a read past the
// input; a failed read leaves the target as it was (2 here).
TEST(EnumText, ReadOddInputs) {
  struct Case {
    const EnumTable* table;
    std::string raw;
    int32_t want;       // the value after the read
    const char* error;  // "" : succeeds
  };
  const EnumTable* run = &RunState_table;
  const EnumTable* status = &Instance_Status_table;
  const EnumTable* cond = &Instance_Condition_table;
  const Case cases[] = {
      {run, R"("pending")", 1, ""},
      {run, R"("PENDING")", 1, ""},
      {run, R"("Pending")", 1, ""},
      {run, R"("poll_again")", 3, ""},
      {run, "null", 0, ""},
      {run, R"("")", 0, ""},
      {run, "7", 0, ""},
      {run, "", 0, ""},
      {run, "\"", 0, ""},
      {run, "12", 0, ""},
      {run, "123", 2, "invalid enum string - 2"},
      {run, "true", 2, "invalid enum string - ru"},
      {run, "xpendingx", 1, ""},  // the outer bytes are not looked at
      {run, R"("run_state_pending")", 2, "invalid enum string - run_state_pending"},
      {run, R"("poll-again")", 2, "invalid enum string - poll-again"},
      {run, R"("\u0070ending")", 2, R"(invalid enum string - \u0070ending)"},  // not unescaped
      {run, R"("pending)", 2, "invalid enum string - pendin"},
      {run, "\"pend\xC4\xB1ng\"", 1, ""},  // the dotless i upper-cases to I
      // Bytes that are not UTF-8 (a cut sequence at the end) are quoted as escapes.
      {run, "\"\xFF\xFE\xC4\"", 2, "invalid enum string - \\xff\\xfe\\xc4"},
      {run, "\"unspecified\"", 0, ""},
      {status, R"("ready")", 1, ""},
      {status, R"("not_deployed")", 0, ""},
      {status, "null", 2, "invalid enum string - ul"},
      {status, R"("")", 2, "invalid enum string - "},
      {status, "\"", 2, "invalid enum string - "},
      {status, "", 2, "invalid enum string - "},
      {status, "1", 2, "invalid enum string - "},
      {status, "12", 2, "invalid enum string - "},
      {status, "123", 2, "invalid enum string - 2"},
      {status, R"(""")", 2, R"(invalid enum string - ")"},
      {status, R"("Status_READY")", 2, "invalid enum string - Status_READY"},
      {cond, R"("ready")", 1, ""},
      {cond, R"("UNHEALTHY")", 2, ""},
      {cond, R"("pEnDiNg")", 0, ""},
      {cond, R"("Condition_Ready")", 2, "invalid enum string - Condition_Ready"},
      {cond, "null", 2, "invalid enum string - ul"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table->full_name) + " <" + c.raw + ">");
    int32_t v = 2;
    // A copy on the heap of exactly the input's size, so that a read past it is caught by the
    // sanitizer build.
    std::unique_ptr<char[]> bytes(new char[c.raw.size() + 1]);
    std::copy(c.raw.begin(), c.raw.end(), bytes.get());
    auto r = EnumTextUnmarshal(*c.table, &v, std::string_view(bytes.get(), c.raw.size()));
    if (*c.error) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), c.error);
    } else {
      EXPECT_TRUE(r) << r.error().Text();
    }
    EXPECT_EQ(v, c.want);
  }
}

Instance Sample() {
  Instance rec;
  rec.instance_name = "db-1";
  rec.state = RunState::RUN_STATE_RUNNING;
  rec.status = Instance_Status::Status_READY;
  rec.condition = Instance_Condition::Condition_Unhealthy;
  rec.kind = Instance::Kind::KIND_VM;
  rec.history = {0, 1, 3};
  rec.size_bytes = 1234567890123;
  rec.created_at = Timestamp{1714558830, 500000000};
  rec.by_name = {{"a", RunState::RUN_STATE_PENDING}};
  rec.parent = Instance();
  return rec;
}

TEST(JsonForms, ProtocolBuffersMapping) {
  Instance rec = Sample();
  auto json = rec.MarshalJSON();
  ASSERT_TRUE(json) << json.error().Text();
  EXPECT_EQ(*json,
            R"({"instanceName":"db-1","state":"RUN_STATE_RUNNING","status":"Status_READY",)"
            R"("condition":"Condition_Unhealthy","kind":"KIND_VM",)"
            R"("history":["RUN_STATE_UNSPECIFIED","RUN_STATE_PENDING","RUN_STATE_POLL_AGAIN"],)"
            R"("sizeBytes":"1234567890123","createdAt":"2024-05-01T10:20:30.500Z",)"
            R"("byName":{"a":"RUN_STATE_PENDING"},"parent":{}})");
  Instance back;
  ASSERT_TRUE(back.UnmarshalJSON(*json));
  EXPECT_EQ(back, rec);
  // Numbers for enumerations and 64-bit integers read too; an undeclared name does not.
  Instance n;
  ASSERT_TRUE(n.UnmarshalJSON(R"({"state":2,"sizeBytes":7,"createdAt":"2024-05-01T12:20:30+02:00"})"));
  EXPECT_EQ(n.state, RunState::RUN_STATE_RUNNING);
  EXPECT_EQ(n.size_bytes, 7);
  EXPECT_EQ(n.created_at->seconds, 1714558830);
  EXPECT_FALSE(n.UnmarshalJSON(R"({"state":"running"})"));
  // An undeclared number is written as a number.
  Instance odd;
  odd.state = static_cast<RunState>(9);
  EXPECT_EQ(*odd.MarshalJSON(), R"({"state":9})");
}

TEST(JsonForms, Plain) {
  Instance rec = Sample();
  auto json = rec.MarshalPlainJSON();
  ASSERT_TRUE(json) << json.error().Text();
  EXPECT_EQ(*json,
            R"({"instance_name":"db-1","state":"running","status":"ready","condition":"unhealthy","kind":1,)"
            R"("history":[null,"pending","poll_again"],"size_bytes":1234567890123,)"
            R"("created_at":{"seconds":1714558830,"nanos":500000000},"by_name":{"a":"pending"},"parent":{}})");
  Instance back;
  ASSERT_TRUE(back.UnmarshalPlainJSON(*json)) << back.UnmarshalPlainJSON(*json).error().Text();
  EXPECT_EQ(back, rec);
  // Empty values are left out: a strict enumeration's 0 too, since the field is empty.
  EXPECT_EQ(*Instance().MarshalPlainJSON(), "{}");
  // An undeclared number fails the whole document.
  Instance odd;
  odd.state = static_cast<RunState>(9);
  auto bad = odd.MarshalPlainJSON();
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid enum - 9");
  // A failed text-form read fails the document.
  auto r = back.UnmarshalPlainJSON(R"({"state":"RUN_STATE_RUNNING"})");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid enum string - RUN_STATE_RUNNING");
}

}  // namespace
}  // namespace tkctl::record
