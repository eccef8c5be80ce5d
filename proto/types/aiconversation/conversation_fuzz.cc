// libFuzzer target of the assistant conversation records' decoders (binary and JSON): no input
// may crash them; what decodes writes again to the same bytes, and every other writer takes it.
// Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/types/aiconversation/conversation.rec.h"

namespace {

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace a = tkctl::types::aiconversation;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // The list holds every record of the file but the feedback.
  Binary<a::AIConversationList>(in);
  Binary<a::AIConversation>(in);
  Binary<a::AIConversationMessageFeedback>(in);
  Binary<a::ConversationStatus>(in);
  Json<a::AIConversationList>(in);
  Json<a::AIConversation>(in);
  Json<a::AIConversationMessageFeedback>(in);
  return 0;
}
