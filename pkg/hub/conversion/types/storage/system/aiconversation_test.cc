// AIConversation: the type header and times, messages both ways (their metadata only towards the
// hub), spec and status replaced only when the store holds a conversation.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"

namespace tkctl::hub::storage::system {
namespace conversation_test {

using Fixture = WrapperFixture<StorageConversation, systempb::AIConversation>;

// One round trip: the hub object is filled from JSON, converted into a store that already holds
// values, read back into another hub object and compared whole with a copy of the input, less what
// the store does not carry.
TEST(AIConversation, HubToStoredToHub) {
  Fixture fx;
  // The stored id and labels differ from the hub's ("sid" against "hid"), so a conversion that
  // copied them would show. The creation time has to be set here because From writes no times.
  fx.object.metadata.ID = "sid";
  fx.object.metadata.labels = {{"stored", "x"}};
  fx.object.metadata.createdAt = record::Time::Unix(300, 7);
  auto& in = fx.rec();
  ASSERT_TRUE(in.UnmarshalJSON(R"({"apiVersion": "system.plexora/v3", "kind": "AIConversation",
    "metadata": {"name": "chat", "id": "hid", "labels": {"hub": "y"}},
    "spec": {"conversation": {"title": "Help", "messages": [
      {"id": "m1", "authorRole": "user", "content": "hi", "childIds": ["m2"], "metadata": {"context": ["a", "b"]}},
      {"id": "m2", "authorRole": "assistant", "content": "hello", "parentId": "m1"}]}}})"));
  const systempb::AIConversation before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.metadata.name, "chat");
  EXPECT_EQ(fx.object.metadata.ID, "sid");  // the hub's id, labels and annotations never go in
  EXPECT_EQ(fx.object.metadata.labels.size(), 1u);
  EXPECT_EQ(fx.object.typeMeta.kind, "AIConversation");
  const auto& msgs = fx.object.spec->conversation->messages;
  ASSERT_EQ(msgs.size(), 2u);
  // m1 came in with a context, but From leaves "messages.metadata" out of its same-named copy.
  EXPECT_FALSE(msgs[0].metadata);  // message metadata is not stored
  EXPECT_EQ(msgs[1].parentId, "m1");

  systempb::AIConversation got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  EXPECT_EQ(got.metadata->createdAt->seconds, 300);
  EXPECT_EQ(got.metadata->createdAt->nanos, 7);
  // With modifiedAt unset in the store, ModifiedTime falls back to the creation time, so both read
  // 300 s and 7 ns.
  EXPECT_EQ(*got.metadata->modifiedAt, *got.metadata->createdAt);  // no modification time
  // Both times come from the store and the JSON had none, so they are cleared before the whole
  // comparison.
  got.metadata.get()->createdAt.reset();
  got.metadata.get()->modifiedAt.reset();
  // Not carried: the id, labels and message metadata.
  systempb::AIConversation want = before;
  want.metadata.get()->id = "";
  want.metadata.get()->labels.clear();
  want.spec.get()->conversation.get()->messages[0].metadata.reset();
  EXPECT_EQ(got, want) << got.String();
}

TEST(AIConversation, ToHubSpecAndStatusOnlyWithAConversation) {
  Fixture fx;
  auto& hub = fx.rec();
  // Values that differ from the defaults tell "left alone" apart from "overwritten with something
  // empty".
  hub.spec.emplace().conversation.emplace().title = "caller's";
  hub.status.emplace().conversation.emplace().tokenCount = 99;
  // To checks the spec and then the conversation inside it. An emplaced but empty spec passes the
  // first check and stops at the second, so the caller's title and count of 99 stay.
  fx.object.spec.emplace();    // without conversation
  fx.object.status.emplace();  // the same
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(hub.spec->conversation->title, "caller's");
  EXPECT_EQ(hub.status->conversation->tokenCount, 99);
  // The first instant of year 1 when the creation time was never set.
  EXPECT_EQ(hub.metadata->createdAt->seconds, -62135596800);

  aiconversation::Message m{.id = "m1", .content = "c"};
  // Message metadata goes one way only: To copies it to the hub, while From drops it.
  m.metadata = aiconversation::MessageMeta{.context = {"x", "y"}};
  fx.object.spec.get()->conversation = aiconversation::Conversation{.title = "T", .messages = {m}};
  fx.object.status.get()->conversation = aiconversation::ConversationStatus{.tokenCount = 12};
  fx.object.metadata.modifiedAt = record::Time::Unix(9);
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(hub.spec->conversation->messages[0].metadata->context, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(hub.status->conversation->tokenCount, 12);
  // The stored status lists no messages, so the loop in convStatusToHub has nothing to do and the
  // hub's list stays empty.
  EXPECT_TRUE(hub.status->conversation->messages.empty());
  EXPECT_FALSE(hub.status->commonStatus);
  EXPECT_EQ(hub.metadata->modifiedAt->seconds, 9);

  // The creation time is left out of the same-named copy and filled in by index afterwards, which
  // relies on the copy having made one hub message for each stored one.
  fx.object.status.get()->conversation.get()->messages = {{"m1", record::Time::Unix(40, 1)}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_EQ(hub.status->conversation->messages.size(), 1u);
  EXPECT_EQ(hub.status->conversation->messages[0].createdAt->seconds, 40);
}

// Two early ends of From on the same stored object: no spec at all is a success, a spec without
// its conversation is an error.
TEST(AIConversation, FromHubWithoutSpecOrConversation) {
  Fixture fx;
  fx.object.spec = aiconversation::AIConversationSpec{.conversation = aiconversation::Conversation{.title = "kept"}};
  fx.object.status.emplace();
  fx.object.metadata.createdAt = record::Time::Unix(1);
  // A snapshot of the whole object, so that the comparison below also covers the spec, status and
  // creation time that From must leave alone.
  const auto before = fx.object;
  auto hub_obj = fx.FreshHub();
  auto& hub = dynamic_cast<systempb::AIConversation&>(*hub_obj);
  hub.spec.reset();
  hub.apiVersion = "v";
  hub.kind = "k";
  hub.metadata.emplace().name = "n";
  ASSERT_TRUE(fx.conv->ConvertFrom(*hub_obj));
  auto want = before;
  want.metadata.name = "n";
  want.typeMeta = {"v", "k"};
  EXPECT_EQ(fx.object, want);
  // A spec without its conversation: an error naming it, after the name and type header.
  hub.spec.emplace();
  hub.metadata.get()->name = "n2";
  // The name is written before the conversation is checked, so a failed conversion still changes
  // the stored object: it becomes "n2".
  auto r = fx.conv->ConvertFrom(*hub_obj);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.conversation is not set");
  EXPECT_EQ(fx.object.metadata.name, "n2");
  // From assigns the spec only after the conversation is found, so the earlier one survives the
  // error.
  EXPECT_EQ(fx.object.spec->conversation->title, "kept");
}

}  // namespace conversation_test
}  // namespace tkctl::hub::storage::system
