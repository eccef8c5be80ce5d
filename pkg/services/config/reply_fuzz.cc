// Fuzz target of the readers of the platform's REST replies below the commands: any bytes as
// the reply of the project search (for a few names), of the project look-up by id, and as the
// body of a failed request, whose error text quotes the body, never copies it whole. Its seeds
// are the fake platform's replies, made beside them (tests/fakeplatform/replies/reply_seeds.cc).
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"beta", "", "a b"}) {
    // A found id is one of the reply's texts, never empty.
    if (auto id = config::ProjectIdInReply(text, name, nullptr); id && id->empty()) __builtin_trap();
  }
  (void)config::ProjectNameInReply(text, "p1");
  authprofile::Reply reply;
  reply.status = 500;
  reply.body = std::string(text);
  (void)authprofile::MapReplyError(reply).Text();
  return 0;
}
