// The HTTP client under the signed transport (libcurl): no cookies (a cookie set by one
// server would follow a redirect to another, past the credential filter), fixed
// time-outs, a cap on the reply size, proxies from the environment, certificate check
// switch, and a redirect policy that never hands the credentials to another origin. Each
// thread keeps its connections per pool (a profile's requests share one), so that a run
// of requests to one server pays for one TCP and TLS handshake, not one per request.
#pragma once

#include <chrono>
#include <string>

#include "pkg/services/authprofile/headers.h"
#include "pkg/services/authprofile/transfer.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::authprofile {

struct Session {
  bool skip_server_cert_check = false;
  // Connection set-up (TCP and TLS handshake together), the TLS handshake alone (from the
  // moment TCP is up), and the whole request, reply included.
  std::chrono::milliseconds connect_timeout{30000};
  std::chrono::milliseconds tls_handshake_timeout{10000};
  std::chrono::milliseconds request_timeout{90000};
  // A reply body larger than this fails the request (a body given to a writer has no cap).
  size_t max_reply_bytes = kDefaultMaxReplyBytes;
  // Requests of one pool may share this thread's open connections; "" is a pool too.
  std::string pool = "";
  // Where the proxy variables and the trust-store overrides (SSL_CERT_FILE, SSL_CERT_DIR)
  // are read, at each request; none set when null.
  const utils::Environment* env = nullptr;
};

struct HttpRequest {
  std::string method;  // upper case
  std::string url;
  Headers headers;     // sent in this order; the user agent is separate
  std::string body;
  std::string user_agent;  // empty: the client sends none
  // When set, the body of the 2xx reply is handed to it as it arrives (any size, bounded
  // memory) and the reply's body stays empty; the request time-out then counts time
  // without progress rather than the whole transfer. A writer that refuses a piece fails
  // the request.
  BodyWriter body_writer;
};

// The reply as the transport gives it to callers.
struct Reply {
  int status = 0;
  Headers headers;
  std::string body;
  std::string url;  // the URL that answered (after redirects)
  bool Ok() const { return status >= 200 && status <= 299; }
};

// Headers that carry the caller's credentials; they never follow a redirect to another
// origin.
bool IsCredentialHeader(const std::string& canonical_name);

// Sends the request and follows redirects (at most 29, not signed again): to the same
// origin with every header, to another origin without the credential headers; a redirect
// from https to http is refused. 301/302 turn POST into GET, 303 turns anything but HEAD
// into GET (without the body). A header holding a control character is refused before
// anything is sent. GET and HEAD go over a kept-alive connection of the pool when there is
// one, and curl sends them again on a new connection when that one turns out closed
// before any reply; any other method always opens a connection of its own, so that a
// request that changes something is never sent twice.
utils::Result<Reply> Do(const Session& session, HttpRequest request);

}  // namespace tkctl::authprofile
