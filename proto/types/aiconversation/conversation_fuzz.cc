// libFuzzer target of the assistant conversation records' decoders (binary and JSON): no input
// may crash them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/aiconversation/conversation.rec.h"

using tkctl::record::FuzzBinary;
using tkctl::record::FuzzJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace a = tkctl::types::aiconversation;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // The list holds every record of the file but the feedback.
  FuzzBinary<a::AIConversationList>(in);
  FuzzBinary<a::AIConversation>(in);
  FuzzBinary<a::AIConversationMessageFeedback>(in);
  FuzzBinary<a::ConversationStatus>(in);
  FuzzJson<a::AIConversationList>(in);
  FuzzJson<a::AIConversation>(in);
  FuzzJson<a::AIConversationMessageFeedback>(in);
  return 0;
}
