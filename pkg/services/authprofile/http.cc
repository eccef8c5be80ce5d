#include "pkg/services/authprofile/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "pkg/services/authprofile/proxy.h"
#include "utils/url.h"

namespace tkctl::authprofile {
namespace {

// Requests made before a redirect is refused: at most 29 redirects are followed.
constexpr int kMaxRequests = 30;
constexpr long kKeepAliveSeconds = 30;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* headers = static_cast<Headers*>(user);
  std::string_view line(data, size * n);
  if (line.starts_with("HTTP/")) {
    *headers = Headers();  // a new response (interim replies or redirects) starts afresh
    return size * n;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return size * n;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
  headers->Add(line.substr(0, colon), std::string(value));
  return size * n;
}

struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// At most this many pools keep connections in one thread; the program talks to one or two.
constexpr size_t kMaxPools = 8;

// This thread's connections of a pool.
Connections& PoolOf(const std::string& pool) {
  thread_local std::map<std::string, std::unique_ptr<Connections>> pools;
  auto it = pools.find(pool);
  if (it != pools.end()) return *it->second;
  if (pools.size() >= kMaxPools) pools.erase(pools.begin());
  return *pools.emplace(pool, std::make_unique<Connections>()).first->second;
}

// Methods that ask for something without changing it: only these may go over a
// connection kept from an earlier request, which curl repeats on a new connection when
// the kept one was closed by the server before it answered.
bool MaySendAgain(const std::string& method) { return method == "GET" || method == "HEAD"; }

// Leaves the pool's handle holding nothing of the request once Do returns.
struct FinishOnExit {
  Connections& connections;
  ~FinishOnExit() { connections.Finish(); }
};

}  // namespace

bool IsCredentialHeader(const std::string& name) {
  return name == "Key" || name == "Authorization" || name == "X-Tovik-Api-Keyid" || name == "X-Api-Key" ||
         name == "Cookie";
}

utils::Result<Reply> Do(const Session& session, HttpRequest request) {
  GlobalInit();
  Connections& connections = PoolOf(session.pool);
  CURL* c = connections.Start();
  if (c == nullptr) return utils::Fail("cannot create an HTTP session");
  FinishOnExit finish{connections};
  // No cookie engine: curl matches cookies by host alone, so one set by the first server
  // would reach a redirect target on another port, where the credential filter below
  // cannot see it. No call of the platform needs cookies.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(session.connect_timeout.count()));
  if (request.body_writer) {
    // A download of any size may take longer than a request should; a stall still ends it.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(session.request_timeout.count() / 1000)));
  } else {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(session.request_timeout.count()));
  }
  curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(c, CURLOPT_TCP_KEEPIDLE, kKeepAliveSeconds);
  curl_easy_setopt(c, CURLOPT_TCP_KEEPINTVL, kKeepAliveSeconds);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are followed below, by our rules
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  if (session.skip_server_cert_check) {
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
  } else {
    // The same trust-store overrides the platform's other clients honour.
    const EnvLookup env = LookupIn(session.env);
    std::string ca_file = env("SSL_CERT_FILE");
    std::string ca_dir = env("SSL_CERT_DIR");
    if (!ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca_file.c_str());
    if (!ca_dir.empty()) curl_easy_setopt(c, CURLOPT_CAPATH, ca_dir.c_str());
  }

  auto url = utils::ParseURL(request.url);
  if (!url) return std::unexpected(url.error());
  for (const auto& [name, value] : request.headers.Entries()) {
    if (auto ok = CheckHeaderField(name, value); !ok) {
      return utils::Failf("{} \"{}\": {}", request.method, request.url, ok.error().Text());
    }
  }
  if (auto ok = CheckHeaderField("User-Agent", request.user_agent); !ok) {
    return utils::Failf("{} \"{}\": {}", request.method, request.url, ok.error().Text());
  }

  for (int made = 0;; ++made) {
    if (made >= kMaxRequests) {
      return utils::Failf("{} \"{}\": stopped after {} redirects", request.method, request.url, kMaxRequests - 1);
    }
    std::string target = utils::FormatURL(*url);
    curl_easy_setopt(c, CURLOPT_URL, target.c_str());
    std::string proxy = ProxyForURL(*url, LookupIn(session.env));
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());  // "" = direct, never curl's own env rules

    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, MaySendAgain(request.method) ? 0L : 1L);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    if (request.method == "HEAD") {
      curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (!request.body.empty() || request.method == "POST" || request.method == "PUT" ||
               request.method == "PATCH") {
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
      if (request.method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method != "GET") {
      curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    curl_slist* list = nullptr;
    bool has_type = false;
    for (const auto& [name, value] : request.headers.Entries()) {
      if (name == "Content-Type") has_type = true;
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      list = curl_slist_append(list, line.c_str());
    }
    if (!has_type) list = curl_slist_append(list, "Content-Type:");  // no type curl would invent
    list = curl_slist_append(list, "Expect:");
    list = curl_slist_append(list, "Accept:");
    std::unique_ptr<curl_slist, SlistDeleter> header_list(list);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.empty() ? nullptr : request.user_agent.c_str());

    Reply reply;
    BodySink sink{.body = &reply.body, .limit = session.max_reply_bytes, .writer = &request.body_writer};
    sink.Attach(c);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply.headers);
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);

    TransferOutcome done = Perform(connections, session.tls_handshake_timeout);
    if (done.handshake_timed_out) {
      return utils::Failf("{} \"{}\": TLS handshake timeout: the server accepted the connection but did not "
                          "complete the handshake within {}",
                          request.method, target, FormatLimit(session.tls_handshake_timeout));
    }
    if (sink.overflowed) return utils::Failf("{} \"{}\": {}", request.method, target, sink.OverflowText());
    if (sink.writer_failed) return utils::Failf("{} \"{}\": the reply body could not be stored", request.method, target);
    if (done.code != CURLE_OK) {
      return utils::Failf("{} \"{}\": {}", request.method, target,
                          errbuf[0] ? errbuf : curl_easy_strerror(done.code));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.url = target;

    bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    std::string location = reply.headers.Get("Location");
    if (!redirect || location.empty()) return reply;

    auto next = utils::ResolveReference(*url, location);
    if (!next) return utils::Failf("{} \"{}\": failed to follow redirect: {}", request.method, target, next.error().Text());
    if (url->scheme == "https" && next->scheme == "http") {
      return utils::Failf("{} \"{}\": refusing redirect from https to http ({})", request.method, target,
                          utils::FormatURL(*next));
    }
    if (next->Origin() != url->Origin()) {
      Headers kept;
      for (const auto& [name, value] : request.headers.Entries()) {
        if (!IsCredentialHeader(name)) kept.Add(name, value);
      }
      request.headers = kept;
    }
    if ((status == 303 && request.method != "HEAD") ||
        ((status == 301 || status == 302) && request.method == "POST")) {
      request.method = "GET";
      request.body.clear();
      request.headers.Del("Content-Type");
    }
    url = std::move(next);
  }
}

}  // namespace tkctl::authprofile
