// Running one libcurl transfer within the limits curl has no option for: a time limit on
// the TLS handshake alone (curl's connect time-out covers TCP and TLS together), and a cap
// on the size of the reply body. Also the check of header lines before they reach curl,
// which would otherwise send a CR or LF inside a value as a header line of its own.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::authprofile {

// The largest reply body read by default: far above any reply of the platform, far below
// what would exhaust memory.
inline constexpr size_t kDefaultMaxReplyBytes = size_t{256} << 20;

// The cap a profile's sessions start with: kDefaultMaxReplyBytes, or the positive byte
// count of TKCTL_MAX_REPLY_BYTES in env, so that the cap can be tried without replies of
// hundreds of megabytes.
size_t MaxReplyBytes(const utils::Environment& env);

// Takes a reply body piece by piece as it arrives (a download into a file); false stops
// the transfer.
using BodyWriter = std::function<bool(std::string_view piece)>;

// The position of the first control character (CR, LF, NUL, tab, DEL, ...) in a text
// meant for a header, if there is one.
std::optional<size_t> FindControlCharacter(std::string_view text);

// A header name or value holding a control character (CR, LF, NUL, ...) is refused; the
// error names the header, never the value (it may be a credential).
utils::Result<void> CheckHeaderField(std::string_view name, std::string_view value);

// Collects a reply body up to a limit. Attach makes it the handle's write callback; a body
// that would grow past the limit stops the transfer (curl then reports a write error) and
// sets overflowed. A reply that announces its length gets its room once, at its first
// bytes, so that a large body is never held twice while the text grows. With a writer, the
// body of a 2xx reply goes to the writer instead, whatever its size, and nothing is held;
// a writer that refuses a piece stops the transfer and sets writer_failed. Other replies
// (errors, redirects) are still collected under the limit, for their messages.
struct BodySink {
  std::string* body = nullptr;
  size_t limit = kDefaultMaxReplyBytes;
  bool overflowed = false;
  const BodyWriter* writer = nullptr;
  bool writer_failed = false;
  CURL* handle = nullptr;  // set by Attach: where the announced length is read

  void Attach(CURL* handle);
  // "reply body exceeds the limit of <limit> bytes"
  std::string OverflowText() const;
};

struct TransferOutcome {
  CURLcode code = CURLE_OK;
  // The TCP connection was up but the connection was not ready (TLS handshake, proxy
  // tunnel) within the handshake limit; code is then CURLE_OPERATION_TIMEDOUT.
  bool handshake_timed_out = false;
};

// The connections one thread keeps to the servers of one profile: an easy handle and the
// multi handle that runs its transfers, both outliving the transfers. A request that
// follows another to the same server takes the open connection (kept alive) instead of a
// new TCP and TLS handshake, and a new connection resumes the handle's TLS session. The
// handle's options are reset before each transfer (Start), so one request's settings
// never carry over into the next.
class Connections {
 public:
  Connections();
  ~Connections();
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;

  // The handle with every option at its default, ready for a request; none when libcurl
  // could not make one.
  CURL* Start();
  // Resets the handle again after a request, so that it holds no pointer into it.
  void Finish();

 private:
  friend TransferOutcome Perform(Connections& connections, std::chrono::milliseconds handshake_limit);
  struct State;
  std::unique_ptr<State> state_;
};

// Runs the transfer set up on the connections' handle (after Start). A zero
// handshake_limit sets no limit. The limit is counted from the moment one of the
// transfer's own new sockets is connected, so a reused connection or a slow reply after
// the handshake never trips it.
TransferOutcome Perform(Connections& connections, std::chrono::milliseconds handshake_limit);

// "10s", "250ms": a limit as error texts show it.
std::string FormatLimit(std::chrono::milliseconds limit);

}  // namespace tkctl::authprofile
