// The one client of the platform's typed resource protocol. It reads, lists, applies,
// deletes and inspects any registered resource object over HTTP with JSON bodies and the
// API key in a plain header: the object's apiVersion, kind, metadata name and project
// decide the URL (system level when SystemScheme holds its type, else within its
// project), and a reply is decoded into a new object of the kind it names. Only status
// 200 counts as success. Names, projects and query values are percent-encoded, and a name
// or project holding "/" or being "." or ".." is refused before any request; no proxy
// is taken from the environment; redirects are not followed (the API key would travel
// with them); reply bodies are capped; the debug trace shows method, URL and status,
// never headers or bodies.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/scheme.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::hub::client::dynamic {

using options::Context;

class Client {
 public:
  virtual ~Client() = default;
  virtual utils::Result<void> Apply(const Context& ctx, const Hub& hub, bool fail_on_exists) = 0;
  virtual utils::Result<std::unique_ptr<Hub>> Artifacts(const Context& ctx, const Hub& hub) = 0;
  virtual utils::Result<void> Delete(const Context& ctx, const Hub& hub) = 0;
  virtual utils::Result<std::unique_ptr<HubExtResponse>> ExtMethod(const Context& ctx, const HubExtRequest& req) = 0;
  virtual utils::Result<std::unique_ptr<Hub>> Get(const Context& ctx, const Hub& hub) = 0;
  virtual utils::Result<std::unique_ptr<HubLister>> List(const Context& ctx, const Hub& hub, long long limit,
                                                         long long offset, const std::string& order,
                                                         const std::string& order_by) = 0;
  // The same list, its items read from the reply one at a time (codec::DecodeListItems).
  virtual utils::Result<codec::ListItems> ListItems(const Context& ctx, const Hub& hub, long long limit,
                                                    long long offset, const std::string& order,
                                                    const std::string& order_by) = 0;
  // The decoded reply is guaranteed to be a HubStatus as well.
  virtual utils::Result<std::unique_ptr<Hub>> Status(const Context& ctx, const Hub& hub) = 0;
};

// The status and body of a failed Get, carried by its error (Error::Payload).
struct DynamicClientGetError {
  int StatusCode = 0;
  std::string Body;
  // "unable to complete request code %d, body %s"
  std::string Text() const;
};
utils::Error NewDynamicClientGetError(int status, std::string body);

struct DynamicClientConfig {
  std::string Endpoint;
  std::string ApiKey;
  std::string UserAgent;
  std::chrono::milliseconds Timeout{0};  // 0: 10 s
  // A reply body larger than this fails the call; 0: 256 MiB.
  size_t MaxReplyBytes = 0;
  bool InsecureSkipVerify = false;
  // Where a checked connection reads the trust-store overrides (SSL_CERT_FILE,
  // SSL_CERT_DIR), at each request; none set when null. It outlives the client.
  const utils::Environment* Env = nullptr;
  // Only the entry "X-ORGANIZATION-ID" is ever sent.
  std::map<std::string, std::string> AdditionalHeaders;
  // The schemes and the codec's scheme; null means the program's (SystemScheme,
  // ProjectScheme, AllScheme). Tests hand in their own.
  const Scheme* SystemScheme = nullptr;
  const Scheme* ProjectScheme = nullptr;
  const Scheme* CodecScheme = nullptr;
  // Receives the debug trace lines; null writes them to TraceFile with a date and time
  // prefix read from Clock (no prefix without a clock; no line without a file).
  std::function<void(const std::string&)> Trace;
  // The run's stream for those lines (the process's standard error), each written at once.
  // It outlives the client.
  std::FILE* TraceFile = nullptr;
  // The run's clock, for that prefix. It outlives the client.
  utils::Clock* Clock = nullptr;

  // "empty endpoint", "empty api key", a header value (API key, user agent, organisation)
  // holding a control character; a zero time-out becomes 10 s, a zero reply cap 256 MiB.
  utils::Result<void> init();
};

utils::Result<std::unique_ptr<Client>> NewClient(DynamicClientConfig config);
utils::Result<std::unique_ptr<Client>> NewClient(const std::string& endpoint, const std::string& api_key,
                                                 const std::string& user_agent, std::chrono::milliseconds timeout,
                                                 bool insecure_skip_verify,
                                                 const std::map<std::string, std::string>& additional_headers);

}  // namespace tkctl::hub::client::dynamic
