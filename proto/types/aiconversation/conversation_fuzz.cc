// libFuzzer target of the assistant conversation records' decoders (binary and JSON): no input
// may crash them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record of each
// type it reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/aiconversation/conversation.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace a = tkctl::types::aiconversation;

// The list holds every record of the file but the feedback: read from binary, and from JSON.
using BinaryRecords = tkctl::record::Records<a::AIConversationList, a::AIConversation,
                                             a::AIConversationMessageFeedback, a::ConversationStatus>;
using JsonRecords = tkctl::record::Records<a::AIConversationList, a::AIConversation, a::AIConversationMessageFeedback>;

using Family = tkctl::types::recordfuzz::Groups<tkctl::types::recordfuzz::Group<BinaryRecords, JsonRecords>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
