// AIConversation <-> the stored assistant conversation: the name, type header and times, the
// thread of messages and the token count. Message metadata reaches the hub but is not stored.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace {

systempb::ConversationStatus convStatusToHub(const aiconversation::ConversationStatus& s) {
  // The token count and each message's id; the creation times by the hub's time rule.
  systempb::ConversationStatus out;
  CopySameNamed(s, out, {"messages.createdAt"});
  for (size_t i = 0; i < s.messages.size(); ++i) out.messages[i].createdAt = HubTime(s.messages[i].createdAt);
  return out;
}

}  // namespace

Result<void> conversationConvertor::To(systempb::AIConversation& hub, StorageConversation& stored) {
  const auto& o = *stored.Object;
  auto& md = *hub.metadata.get();
  md.name = o.metadata.name;
  hub.apiVersion = o.typeMeta.apiVersion;
  hub.kind = o.typeMeta.kind;
  md.createdAt = HubTime(o.metadata.createdAt);
  md.modifiedAt = ModifiedTime(o.metadata.modifiedAt, o.metadata.createdAt);
  if (o.spec && o.spec->conversation) {
    systempb::AIConversationSpec spec;
    spec.conversation = SameNamed<systempb::Conversation>(*o.spec->conversation);
    hub.spec = std::move(spec);
  }
  if (o.status && o.status->conversation) {
    systempb::AIConversationStatus status;
    status.conversation = convStatusToHub(*o.status->conversation);
    hub.status = std::move(status);
  }
  return {};
}

Result<void> conversationConvertor::From(const systempb::AIConversation& hub, StorageConversation& stored) {
  auto& o = *stored.Object;
  o.metadata.name = hub.metadata->name;
  o.typeMeta.kind = hub.kind;
  o.typeMeta.apiVersion = hub.apiVersion;
  if (!hub.spec) return {};
  auto conv = Need(hub.spec->conversation, "spec.conversation");
  if (!conv) return std::unexpected(conv.error());
  aiconversation::Conversation c;
  CopySameNamed(**conv, c, {"messages.metadata"});  // the message metadata is not stored
  aiconversation::AIConversationSpec spec;
  spec.conversation = std::move(c);
  o.spec = std::move(spec);
  return {};
}

}  // namespace tkctl::hub::storage::system
