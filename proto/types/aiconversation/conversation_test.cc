// The assistant conversation records against protoc and the bytes, texts and JSON their schema
// file fixes: the filled samples agree with protoc and the registered descriptor is protoc's,
// every record is registered by its full name at its index (in the name table only), and the
// file's rules (always-written headers and time, optional parts written when present, lists of
// texts with empty elements, the undeclared field 3, merging, error texts, JSON keys) hold on
// small tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/aiconversation/conversation.rec.h"

namespace tkctl::types::aiconversation {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace conversation_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

constexpr const char* kSchema = "types/aiconversation/conversation.proto";

// The ten records in index order.
const record::MessageTable* const kRecords[] = {
    &AIConversation::kTable,     &AIConversationSpec::kTable,   &Conversation::kTable,
    &MessageMeta::kTable,        &Message::kTable,              &AIConversationStatus::kTable,
    &ConversationStatus::kTable, &MessageStatus::kTable,        &AIConversationList::kTable,
    &AIConversationMessageFeedback::kTable,
};

// The zero time 0001-01-01T00:00:00Z as a Timestamp body: seconds -62135596800.
constexpr const char* kZeroTime = "0b 08 80 92 b8 c3 98 fe ff ff ff 01";

std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + " " + std::string(b); }

// An empty object metadata: its creation time and its request part are always written.
const std::string kEmptyMeta = Cat(Cat("0f 1a", kZeroTime), "42 00");

template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

template <class R>
constexpr bool kHasMessageName = requires { R::XXX_MessageName(); };
static_assert(!kHasMessageName<AIConversation> && !kHasMessageName<MessageStatus> &&
              !kHasMessageName<AIConversationMessageFeedback>);

TEST(ConversationRecords, EveryRecordAgreesWithProtoc) {
  tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4);
}

TEST(ConversationRecords, RegisteredDescriptorIsProtocs) {
  tu::ExpectRegisteredDescriptorIsProtocs(*AIConversation::kTable.file(), kSchema, "conversation.proto");
}

TEST(ConversationRecords, RegistrationIndexesNamesAndGetters) {
  const auto* file = record::FindFile("conversation.proto", record::Registry::kNameTable);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "proto.types.aiconversation.v1");
  EXPECT_EQ(record::FindFile("conversation.proto", record::Registry::kDescriptor), nullptr);
  for (int i = 0; i < 10; ++i) {
    const auto* t = kRecords[i];
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
    ASSERT_EQ(t->path_len, 1);
    EXPECT_EQ(t->path()[0], i) << t->full_name();
    EXPECT_EQ(t->file(), file) << t->full_name();
  }
  EXPECT_STREQ(AIConversationMessageFeedback::kTable.full_name(),
               "proto.types.aiconversation.v1.AIConversationMessageFeedback");
  // Getters of an absent record give the zero value.
  record::Ptr<AIConversation> none;
  EXPECT_FALSE(none->GetSpec());
  EXPECT_EQ(none->GetSpec()->GetConversation()->GetTitle(), "");
  EXPECT_TRUE(none->GetStatus()->GetConversation()->GetMessages().empty());
  record::Ptr<MessageStatus> no_status;
  EXPECT_TRUE(no_status->GetCreatedAt().IsZero());
  record::Ptr<AIConversationList> no_list;
  EXPECT_EQ(no_list->GetMetadata().count, 0);
  record::Ptr<Message> no_message;
  EXPECT_FALSE(no_message->GetMetadata());
  EXPECT_TRUE(no_message->GetChildIds().empty());
  // Reset brings the always-held time back to the zero time.
  MessageStatus st;
  st.createdAt = record::Time::Unix(5);
  st.Reset();
  EXPECT_TRUE(st.createdAt.IsZero());
}

// Bytes the records fix: headers and the message time always written, optional parts written
// when present (empty as their key and 00), empty texts in lists written, field 3 never.
TEST(ConversationBinary, BytesTheRecordsFix) {
  ConversationStatus minus_one;
  minus_one.tokenCount = -1;
  Message empty_child, with_meta;
  empty_child.childIds = {""};
  with_meta.metadata.emplace().context = {"a", ""};
  AIConversation empty_spec, typed;
  empty_spec.spec.emplace();
  typed.typeMeta.apiVersion = "v";
  typed.typeMeta.kind = "k";
  typed.status.emplace().conversation.emplace();
  AIConversationSpec empty_conversation;
  empty_conversation.conversation.emplace();
  Conversation two;
  two.title = "t";
  two.messages.resize(2);
  AIConversationMessageFeedback feedback;
  feedback.reaction = "up";
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty conversation", tu::MarshalHex(Conversation{}), ""},
      {"empty message", tu::MarshalHex(Message{}), ""},
      {"empty message status: the zero time", tu::MarshalHex(MessageStatus{}), Cat("12", kZeroTime)},
      {"token count -1", tu::MarshalHex(minus_one), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"one empty child id", tu::MarshalHex(empty_child), "2a 00"},
      {"context with an empty text", tu::MarshalHex(with_meta), "32 05 0a 01 61 0a 00"},
      {"empty conversation record: both headers", tu::MarshalHex(AIConversation{}), Cat("0a 00 12", kEmptyMeta)},
      {"present empty spec", tu::MarshalHex(empty_spec), Cat(Cat("0a 00 12", kEmptyMeta), "22 00")},
      {"type header and status", tu::MarshalHex(typed),
       Cat(Cat("0a 06 0a 01 76 12 01 6b 12", kEmptyMeta), "2a 02 0a 00")},
      {"spec with an empty conversation", tu::MarshalHex(empty_conversation), "0a 00"},
      {"two empty messages", tu::MarshalHex(two), "0a 01 74 12 00 12 00"},
      {"empty list: headers always", tu::MarshalHex(AIConversationList{}), "0a 00 12 00"},
      {"feedback", tu::MarshalHex(feedback), Cat(Cat("0a", kEmptyMeta), "22 02 75 70")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // A message time in the year 10000 cannot be written, nor a record that holds it.
  ConversationStatus late;
  late.messages.emplace_back().createdAt = record::Time::Unix(253402300800);
  auto bytes = late.Marshal();
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().Text(), "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01");
}

TEST(ConversationBinary, DecodingErrors) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<AIConversation>("20 00"), "proto: wrong wireType = 0 for field Spec"},
      {tu::UnmarshalError<AIConversation>("28 00"), "proto: wrong wireType = 0 for field Status"},
      {tu::UnmarshalError<AIConversation>("08 00"), "proto: wrong wireType = 0 for field TovikTypeMeta"},
      {tu::UnmarshalError<AIConversation>("10 00"), "proto: wrong wireType = 0 for field TovikMeta"},
      {tu::UnmarshalError<AIConversation>("0c"), "proto: AIConversation: wiretype end group for non-group"},
      {tu::UnmarshalError<AIConversation>("02"), "proto: AIConversation: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<AIConversation>("0a 02 08 00"), "proto: wrong wireType = 0 for field APIVersion"},
      {tu::UnmarshalError<AIConversationSpec>("08 00"), "proto: wrong wireType = 0 for field Conversation"},
      {tu::UnmarshalError<Conversation>("10 00"), "proto: wrong wireType = 0 for field Messages"},
      {tu::UnmarshalError<MessageMeta>("08 00"), "proto: wrong wireType = 0 for field Context"},
      {tu::UnmarshalError<Message>("28 00"), "proto: wrong wireType = 0 for field ChildIds"},
      {tu::UnmarshalError<Message>("30 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<AIConversationStatus>("0c"), "proto: AIConversationStatus: wiretype end group for non-group"},
      {tu::UnmarshalError<ConversationStatus>("0a 00"), "proto: wrong wireType = 2 for field TokenCount"},
      {tu::UnmarshalError<MessageStatus>("10 00"), "proto: wrong wireType = 0 for field CreatedAt"},
      {tu::UnmarshalError<MessageStatus>("12 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
      {tu::UnmarshalError<AIConversationList>("10 00"), "proto: wrong wireType = 0 for field Metadata"},
      {tu::UnmarshalError<AIConversationList>("18 00"), "proto: wrong wireType = 0 for field Items"},
      {tu::UnmarshalError<AIConversationMessageFeedback>("28 00"),
       "proto: wrong wireType = 0 for field AdditionalFeedback"},
      {tu::UnmarshalError<AIConversationMessageFeedback>("00"),
       "proto: AIConversationMessageFeedback: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<Conversation>("ff ff ff ff ff ff ff ff ff ff 01"), "proto: integer overflow"},
      {tu::UnmarshalError<Conversation>("0a ff ff ff ff ff ff ff ff ff 01"),
       "proto: negative length found during unmarshaling"},
      {tu::UnmarshalError<Conversation>("12 03 0a 05"), "unexpected EOF"},
      {tu::UnmarshalError<Message>("9f 06"), "proto: illegal wireType 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ConversationBinary, DecodingRules) {
  // Field 3 of a conversation record, of any wire type, is dropped.
  for (const char* unknown : {"18 05", "19 01 02 03 04 05 06 07 08", "1a 01 ff", "1d 01 02 03 04", "1b 08 01 1c"}) {
    AIConversation c;
    ASSERT_TRUE(c.Unmarshal(Unhex(std::string(unknown) + " 22 00"))) << unknown;
    EXPECT_TRUE(c.spec) << unknown;
    EXPECT_EQ(tu::MarshalHex(c), Hex(Unhex(Cat(Cat("0a 00 12", kEmptyMeta), "22 00")))) << unknown;
  }
  // The spec given twice merges: the second, without a title, keeps the first's title.
  AIConversation twice;
  ASSERT_TRUE(twice.Unmarshal(Unhex("22 05 0a 03 0a 01 74 22 02 0a 00")));
  ASSERT_TRUE(twice.spec);
  EXPECT_EQ(twice.spec->conversation->title, "t");
  // Header fields merge into the header; texts are replaced.
  AIConversation headers;
  ASSERT_TRUE(headers.Unmarshal(Unhex("0a 03 0a 01 76 0a 03 12 01 6b 12 03 0a 01 6e 12 03 0a 01 6d")));
  EXPECT_EQ(headers.typeMeta.apiVersion, "v");
  EXPECT_EQ(headers.typeMeta.kind, "k");
  EXPECT_EQ(headers.metadata.name, "m");
  // A list of texts appends, empty texts included; the message metadata merges.
  Message m;
  ASSERT_TRUE(m.Unmarshal(Unhex("2a 00 2a 01 62 32 03 0a 01 61 32 02 0a 00")));
  EXPECT_EQ(m.childIds, (std::vector<std::string>{"", "b"}));
  ASSERT_TRUE(m.metadata);
  EXPECT_EQ(m.metadata->context, (std::vector<std::string>{"a", ""}));
  // The token count keeps the low 32 bits; the ten-byte -1 reads back as -1.
  ConversationStatus low, minus;
  ASSERT_TRUE(low.Unmarshal(Unhex("08 87 80 80 80 10")));
  EXPECT_EQ(low.tokenCount, 7);
  ASSERT_TRUE(minus.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(minus.tokenCount, -1);
  // An empty time body is the epoch; an absent one keeps what was held; a failed one too.
  MessageStatus epoch, kept;
  ASSERT_TRUE(epoch.Unmarshal(Unhex("12 00")));
  EXPECT_EQ(epoch.createdAt, record::Time::Unix(0));
  kept.createdAt = record::Time::Unix(9);
  ASSERT_TRUE(kept.Unmarshal(Unhex("0a 01 69")));
  EXPECT_EQ(kept.createdAt, record::Time::Unix(9));
  EXPECT_FALSE(kept.Unmarshal(Unhex("12 06 10 80 94 eb dc 03")));
  EXPECT_EQ(kept.createdAt, record::Time::Unix(9));
  // A list of records appends one element per occurrence; the list header merges.
  AIConversationList list;
  ASSERT_TRUE(list.Unmarshal(Unhex("1a 00 1a 00 12 02 08 02 12 02 10 04")));
  EXPECT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.metadata.count, 1);
  EXPECT_EQ(list.metadata.offset, 2);
  // A filled conversation goes through its binary form unchanged.
  AIConversation full;
  full.typeMeta.kind = "AIConversation";
  full.metadata.name = "c1";
  full.metadata.createdAt = record::Time::Unix(1700000000, 5);
  auto& conv = full.spec.emplace().conversation.emplace();
  conv.title = "help";
  auto& msg = conv.messages.emplace_back();
  msg.id = "m1";
  msg.authorRole = "user";
  msg.content = "hi";
  msg.childIds = {"m2"};
  auto& status = full.status.emplace().conversation.emplace();
  status.tokenCount = 42;
  status.messages.emplace_back().id = "m1";
  AIConversation back;
  ASSERT_TRUE(back.Unmarshal(*full.Marshal()));
  EXPECT_EQ(back, full);
}

TEST(ConversationJson, KeysAndOmitRules) {
  Message empty_child;
  empty_child.childIds = {""};
  AIConversation empty_spec, typed;
  empty_spec.spec.emplace();
  typed.typeMeta.apiVersion = "system.k8smgmt.io/v3";
  typed.typeMeta.kind = "AIConversation";
  AIConversationMessageFeedback feedback;
  feedback.message_id = "m";
  feedback.conversation_id = "c";
  feedback.additional_feedback = "more";
  ConversationStatus count;
  count.tokenCount = 3;
  count.messages.emplace_back().createdAt = record::Time::Unix(1, 250000000);
  Message with_meta;
  with_meta.metadata.emplace();
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty conversation", Json(Conversation{}), "{}"},
      {"empty message status", Json(MessageStatus{}), R"({"createdAt":"0001-01-01T00:00:00Z"})"},
      {"one empty child id", Json(empty_child), R"({"childIds":[""]})"},
      {"present empty message metadata", Json(with_meta), R"({"metadata":{}})"},
      {"token count and message time", Json(count),
       R"({"tokenCount":3,"messages":[{"createdAt":"1970-01-01T00:00:01.25Z"}]})"},
      {"empty status record", Json(AIConversationStatus{}), "{}"},
      {"empty list", Json(AIConversationList{}), R"({"metadata":{"count":0,"offset":0,"limit":0}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
  // The type header's keys stand at the record's level; the metadata always; spec only when held.
  std::string e = Json(empty_spec);
  EXPECT_EQ(e.rfind(R"({"metadata":{)", 0), 0u) << e;
  EXPECT_EQ(e.substr(e.size() - 10), R"("spec":{}})") << e;
  EXPECT_EQ(Json(AIConversation{}).find("spec"), std::string::npos);
  std::string t = Json(typed);
  EXPECT_EQ(t.rfind(R"({"apiVersion":"system.k8smgmt.io/v3","kind":"AIConversation","metadata":{)", 0), 0u) << t;
  // The feedback keys are the declared snake-case names.
  std::string f = Json(feedback);
  EXPECT_NE(f.find(R"("message_id":"m","conversation_id":"c","additional_feedback":"more"})"), std::string::npos)
      << f;
  AIConversationMessageFeedback read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"messageId":"x","conversation_id":"c"})"));
  EXPECT_EQ(read.message_id, "");
  EXPECT_EQ(read.conversation_id, "c");
  // A conversation read from its JSON is the same conversation.
  AIConversation full;
  full.typeMeta.kind = "AIConversation";
  full.metadata.name = "c1";
  full.metadata.modifiedAt = record::Time::Unix(1700000000);
  auto& conv = full.spec.emplace().conversation.emplace();
  conv.title = "help";
  auto& msg = conv.messages.emplace_back();
  msg.id = "m1";
  msg.parentId = "m0";
  msg.metadata.emplace().context = {"ctx"};
  full.status.emplace().conversation.emplace().messages.emplace_back().id = "m1";
  AIConversation back;
  ASSERT_TRUE(back.UnmarshalJSON(Json(full)));
  EXPECT_EQ(back, full);
}

}  // namespace conversation_test
}  // namespace tkctl::types::aiconversation
