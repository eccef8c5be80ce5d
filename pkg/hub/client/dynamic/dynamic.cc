/*
 * Talks to the hub's HTTP API for objects of any registered kind, using libcurl. A request's URL
 * comes from the object's kind, API version, project and name; Do sends it and returns a reply of
 * any status, and the callers turn a status other than 200 into an error, then decode the body
 * through the codec. NewClient runs the configuration's init before it builds the client, because
 * the client relies on the defaults and header checks made there. Each request opens its own curl
 * handle, so no connection state passes from one call to the next.
 */
#include "pkg/hub/client/dynamic/dynamic.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

#include "pkg/services/authprofile/transfer.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/plural.h"
#include "utils/quote.h"
#include "utils/url.h"
#include "utils/strings.h"

namespace tkctl::hub::client::dynamic {
namespace {

// What one exchange gave: BodySink fills the body and ReadHeader the content type while the
// transfer runs; the status is set only after it succeeded.
struct Reply {
  long status = 0;
  std::string body;
  std::string content_type;
};

// libcurl calls this once per header line, status lines included. The return value must equal the
// bytes received, or libcurl aborts the transfer.
size_t ReadHeader(char* data, size_t size, size_t n, void* out) {
  std::string_view line(data, size * n);
  auto* reply = static_cast<Reply*>(out);
  if (line.rfind("HTTP/", 0) == 0) reply->content_type.clear();  // a new response begins
  auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    const std::string name = utils::ToLowerAscii(line.substr(0, colon));
    if (name == "content-type") {
      // The value arrives with its blank and line end: "Content-Type: application/json\r\n" is
      // kept as "application/json".
      std::string_view v = line.substr(colon + 1);
      while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
      while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ')) v.remove_suffix(1);
      reply->content_type = std::string(v);
    }
  }
  return size * n;
}

// libcurl polls this during the transfer; a non-zero return aborts it with
// CURLE_ABORTED_BY_CALLBACK. A deadline that has passed ends the request the same way as a cancel,
// so Do reports both as "context canceled".
int Progress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* ctx = static_cast<const Context*>(p);
  if (ctx->Cancelled()) return 1;
  if (auto d = ctx->Deadline(); d && std::chrono::steady_clock::now() >= *d) return 1;
  return 0;
}

// A debug line on the run's trace stream, after the local date and time of the clock.
void StampedTrace(std::FILE* file, utils::Clock* clock, const std::string& line) {
  // Without a clock the line is written with no stamp.
  if (clock == nullptr) {
    std::fprintf(file, "%s\n", line.c_str());
    return;
  }
  std::time_t now = std::chrono::system_clock::to_time_t(clock->Now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &tm);
  std::fprintf(file, "%s %s\n", stamp, line.c_str());
}

// The body is quoted, not copied: it may be huge or hold terminal escapes.
std::string StatusError(long status, const std::string& body) {
  return fmt::format("unable to complete request code {}, body {}", status, utils::QuoteBody(body));
}

// The client behind NewClient. It owns its configuration and codec but only refers to the schemes,
// so schemes passed in the configuration must outlive it.
class dynamicClient : public Client {
 public:
  explicit dynamicClient(DynamicClientConfig config)
      : cfg_(std::move(config)),
        system_(cfg_.SystemScheme ? *cfg_.SystemScheme : types::SystemScheme()),
        project_(cfg_.ProjectScheme ? *cfg_.ProjectScheme : types::ProjectScheme()),
        codec_(codec::NewJSONLCodec(CodecScheme())) {
    // libcurl's global setup must run before the first handle is made, and once is enough for all
    // clients of the process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // A Trace function given by the caller wins over TraceFile. The closure copies the file and
    // clock pointers, so both must stay valid as long as the client.
    if (!cfg_.Trace && cfg_.TraceFile != nullptr)
      cfg_.Trace = [file = cfg_.TraceFile, clock = cfg_.Clock](const std::string& line) {
        StampedTrace(file, clock, line);
      };
    // From here on Trace can be called without a check, as TraceOK does.
    if (!cfg_.Trace) cfg_.Trace = [](const std::string&) {};
  }

  utils::Result<std::unique_ptr<Hub>> Get(const Context& ctx, const Hub& hub) override {
    auto url = ObjectURL(hub, "");
    if (!url) return std::unexpected(url.error());
    // Uses Do and not DoOK, so that another status becomes an error carrying the code and body as
    // its payload; a caller can then tell a 404 from other failures without parsing text.
    auto reply = Do(ctx, "GET", *url, false, nullptr);
    if (!reply) return std::unexpected(reply.error());
    if (reply->status != 200) return std::unexpected(NewDynamicClientGetError(static_cast<int>(reply->status), reply->body));
    auto obj = codec_->Decode(reply->body);
    if (!obj) return std::unexpected(obj.error());
    TraceOK(ctx, "GET", *url, *reply);
    return std::move(*obj);
  }

  utils::Result<std::unique_ptr<HubLister>> List(const Context& ctx, const Hub& hub, long long limit, long long offset,
                                                 const std::string& order, const std::string& order_by) override {
    // ListReply fills this in, since the trace needs the URL it built.
    std::string url;
    auto reply = ListReply(ctx, hub, limit, offset, order, order_by, url);
    if (!reply) return std::unexpected(reply.error());
    auto list = codec_->DecodeList(reply->body);
    if (!list) return std::unexpected(list.error());
    TraceOK(ctx, "GET", url, *reply);
    return std::move(*list);
  }

  utils::Result<codec::ListItems> ListItems(const Context& ctx, const Hub& hub, long long limit, long long offset,
                                            const std::string& order, const std::string& order_by) override {
    std::string url;
    auto reply = ListReply(ctx, hub, limit, offset, order, order_by, url);
    if (!reply) return std::unexpected(reply.error());
    // The reply's text is kept by the listing (read item by item), not copied.
    const Reply shown{.status = reply->status, .body = {}, .content_type = reply->content_type};
    // The body is moved away here, which is why the status and content type were copied into
    // `shown` first.
    auto list = codec::DecodeListItems(CodecScheme(), std::move(reply->body));
    if (!list) return std::unexpected(list.error());
    TraceOK(ctx, "GET", url, shown);
    return std::move(*list);
  }

  utils::Result<void> Apply(const Context& ctx, const Hub& hub, bool fail_on_exists) override {
    auto base = BaseURL(hub);
    if (!base) return std::unexpected(base.error());
    // An apply posts to the collection's URL; the object's name travels in the body and not in the
    // path.
    std::string url = *base + "/" + Segment(hub);
    if (fail_on_exists) url += "?fail-on-exists=true";
    // Encoding with every switch off changes nothing; a copy keeps the caller's object const.
    auto copy = hub.Clone();
    auto body = codec_->Encode(*copy, {});
    if (!body) return std::unexpected(body.error());
    auto reply = DoOK(ctx, "POST", url, false, &*body);
    if (!reply) return std::unexpected(reply.error());
    TraceOK(ctx, "POST", url, *reply);
    return {};
  }

  utils::Result<void> Delete(const Context& ctx, const Hub& hub) override {
    auto url = ObjectURL(hub, "");
    if (!url) return std::unexpected(url.error());
    auto reply = DoOK(ctx, "DELETE", *url, false, nullptr);
    if (!reply) return std::unexpected(reply.error());
    TraceOK(ctx, "DELETE", *url, *reply);
    return {};
  }

  utils::Result<std::unique_ptr<Hub>> Status(const Context& ctx, const Hub& hub) override {
    auto got = Fetch(ctx, hub, "/status");
    if (!got) return std::unexpected(got.error());
    // The cast only tests that the decoded object offers the HubStatus interface; ownership stays
    // with `got`.
    if (dynamic_cast<HubStatus*>(got->object.get()) == nullptr) {
      TraceOK(ctx, "GET", got->url, got->reply);
      return utils::Failf("unable to convert {} to hub.HubStatus", got->object->Type().DisplayName());
    }
    return std::move(got->object);
  }

  utils::Result<std::unique_ptr<Hub>> Artifacts(const Context& ctx, const Hub& hub) override {
    auto got = Fetch(ctx, hub, "/artifacts");
    if (!got) return std::unexpected(got.error());
    TraceOK(ctx, "GET", got->url, got->reply);
    return std::move(got->object);
  }

  utils::Result<std::unique_ptr<HubExtResponse>> ExtMethod(const Context& ctx, const HubExtRequest& req) override {
    // The request's own path is appended to the endpoint unchanged, so it must already be escaped
    // and begin with a slash where one is needed.
    std::string url = cfg_.Endpoint + req.GetPath();
    const std::string& body = req.Body();
    // An empty body is passed as null, which Do sends as Content-Length: 0 for a POST, PUT or
    // PATCH and as no body at all for a GET.
    auto reply = DoOK(ctx, req.GetMethod(), url, false, body.empty() ? nullptr : &body);
    if (!reply) return std::unexpected(reply.error());
    TraceOK(ctx, req.GetMethod(), url, *reply);
    return NewHubExtResponse(std::move(reply->body), std::move(reply->content_type), static_cast<int>(reply->status));
  }

 private:
  // The constructor calls this while initializing codec_, which works because cfg_ is initialized
  // before it.
  const Scheme& CodecScheme() const { return cfg_.CodecScheme ? *cfg_.CodecScheme : types::AllScheme(); }

  // The reply of a list request (its URL in `url`); a status other than 200 is an error.
  utils::Result<Reply> ListReply(const Context& ctx, const Hub& hub, long long limit, long long offset,
                                 const std::string& order, const std::string& order_by, std::string& url) const {
    auto base = BaseURL(hub);
    if (!base) return std::unexpected(base.error());
    url = *base + "/" + Segment(hub);
    // A limit of 0 means none is sent: limit 20 and offset 40 give "?limit=20&offset=40", limit 0
    // gives "?offset=40". The offset is always present, so later parameters can begin with "&".
    url += limit != 0 ? fmt::format("?limit={}&offset={}", limit, offset) : fmt::format("?offset={}", offset);
    if (!order.empty()) {
      url += "&order=" + utils::QueryEscape(order);
      // The sort field is sent only along with a direction.
      if (!order_by.empty()) url += "&orderBy=" + utils::QueryEscape(order_by);
    }
    return DoOK(ctx, "GET", url, true, nullptr);
  }

  static std::string Segment(const Hub& hub) { return utils::PathSegment(ResourceSegment(hub.GetKind())); }

  // Gives the part of the URL before the kind's segment: <endpoint>/apis/<version> for system
  // kinds, with /projects/<project> added for project kinds.
  utils::Result<std::string> BaseURL(const Hub& hub) const {
    std::string api_version = utils::PathSegments(hub.GetApiVersion());
    // The system scheme is asked first, so a type registered in both is addressed without a
    // project.
    if (system_.IsTypeRegistered(hub.Type())) return fmt::format("{}/apis/{}", cfg_.Endpoint, api_version);
    if (project_.IsTypeRegistered(hub.Type())) {
      const auto* meta = hub.GetMetadata();
      if (meta == nullptr) return utils::Failf("hub type {} has no metadata to take the project from", hub.Type().DisplayName());
      // The project becomes a path segment, so it is checked before it is escaped and put into the
      // URL.
      if (auto ok = utils::CheckPathName("project", meta->project); !ok) return std::unexpected(ok.error());
      return fmt::format("{}/apis/{}/projects/{}", cfg_.Endpoint, api_version, utils::PathSegment(meta->project));
    }
    return utils::Failf("hub type {} not registered in system or project scheme", hub.Type().DisplayName());
  }

  utils::Result<std::string> ObjectURL(const Hub& hub, std::string_view suffix) const {
    auto base = BaseURL(hub);
    if (!base) return base;
    const auto* meta = hub.GetMetadata();
    // Missing metadata is treated as an empty name and left to the same name check.
    std::string name = meta ? meta->name : std::string();
    if (auto ok = utils::CheckPathName("name", name); !ok) return std::unexpected(ok.error());
    return *base + "/" + Segment(hub) + "/" + utils::PathSegment(name) + std::string(suffix);
  }

  // A reply of any status but 200 is the error of its status and body.
  utils::Result<Reply> DoOK(const Context& ctx, const std::string& method, const std::string& url, bool accept_json,
                            const std::string* body) const {
    auto reply = Do(ctx, method, url, accept_json, body);
    // Only 200 passes; a 201 or 204 is an error here too. A transport error skips this test and is
    // returned as it came.
    if (reply && reply->status != 200) return utils::Fail(StatusError(reply->status, reply->body));
    return reply;
  }

  // A sub-resource of the object read and decoded, with where it was read and the reply for the trace.
  struct Fetched {
    std::string url;
    Reply reply;
    std::unique_ptr<Hub> object;
  };
  // Shared by Status and Artifacts, which differ in the suffix and in what they do with the
  // decoded object.
  utils::Result<Fetched> Fetch(const Context& ctx, const Hub& hub, std::string_view suffix) const {
    auto url = ObjectURL(hub, suffix);
    if (!url) return std::unexpected(url.error());
    auto reply = DoOK(ctx, "GET", *url, false, nullptr);
    if (!reply) return std::unexpected(reply.error());
    auto obj = codec_->Decode(reply->body);
    if (!obj) return std::unexpected(obj.error());
    return Fetched{std::move(*url), std::move(*reply), std::move(*obj)};
  }

  void TraceOK(const Context& ctx, const std::string& method, const std::string& url, const Reply& reply) const {
    // Tracing is switched on per call by the context value "debug", which must be exactly "true".
    // The lines show method, URL and status, never the headers, which carry the API key.
    if (ctx.Value("debug") != "true") return;
    cfg_.Trace(fmt::format("request  {}  url  {}", method, url));
    cfg_.Trace(fmt::format("response status  {}", reply.status));
  }

  // Sends one request and blocks until it ends. An error means that no complete reply came;
  // judging the HTTP status is left to the caller. `body` may be null and, if given, must stay
  // unchanged until this returns.
  utils::Result<Reply> Do(const Context& ctx, const std::string& method, const std::string& url, bool accept_json,
                          const std::string* body) const {
    // Checked up front so that a cancelled context sends nothing.
    if (ctx.Cancelled()) return utils::Failf("{} \"{}\": context canceled", method, url);
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return utils::Fail("unable to create an HTTP handle");
    curl_slist* headers = nullptr;
    // curl_slist_append copies the string, so temporaries are fine, but it can return a new head,
    // which has to be stored each time.
    auto add = [&](const std::string& h) { headers = curl_slist_append(headers, h.c_str()); };
    add("Content-Type: application/json");
    add("X-Api-Key: " + cfg_.ApiKey);
    // A header name with nothing after the colon tells libcurl to leave out the Accept header it
    // would add itself.
    add(accept_json ? "Accept: application/json" : "Accept:");
    add("User-Agent: " + cfg_.UserAgent);
    // Of the additional headers only this one is sent, looked up under exactly this spelling.
    if (auto it = cfg_.AdditionalHeaders.find("X-ORGANIZATION-ID"); it != cfg_.AdditionalHeaders.end()) {
      add("X-Organization-Id: " + it->second);
    }
    // Stops libcurl from adding "Expect: 100-continue" to larger bodies and then waiting for the
    // server's go-ahead.
    add("Expect:");
    // Takes the list over only after the last append, when the head is final; libcurl does not
    // free it and needs it until the transfer ends.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> header_guard(headers, &curl_slist_free_all);

    Reply reply;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_USERAGENT, nullptr);
    curl_easy_setopt(h, CURLOPT_PROXY, "");  // never a proxy from the environment
    // A redirect is not followed: the 3xx comes back as the status, and the key header goes to no
    // other host.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Limits the whole transfer, connecting included. libcurl reads 0 as no limit, which is why
    // init replaces a zero.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg_.Timeout.count()));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, cfg_.InsecureSkipVerify ? 0L : 1L);
    // 2 makes libcurl check that the certificate names the host asked for; 0 switches the check
    // off.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, cfg_.InsecureSkipVerify ? 0L : 2L);
    // A checked connection trusts what the signed transport trusts: the trust-store overrides
    // of the environment.
    const bool trust_store = !cfg_.InsecureSkipVerify && cfg_.Env != nullptr;
    const std::string ca_file = trust_store ? cfg_.Env->Get("SSL_CERT_FILE") : std::string();
    const std::string ca_dir = trust_store ? cfg_.Env->Get("SSL_CERT_DIR") : std::string();
    // An empty value leaves libcurl's built-in location in force.
    if (!ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca_file.c_str());
    if (!ca_dir.empty()) curl_easy_setopt(h, CURLOPT_CAPATH, ca_dir.c_str());
    // The sink writes straight into reply.body, up to the configured limit; both must outlive
    // curl_easy_perform.
    authprofile::BodySink sink{.body = &reply.body, .limit = cfg_.MaxReplyBytes};
    sink.Attach(h);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &reply);
    // libcurl calls the progress function only when NOPROGRESS is 0, so without this line neither
    // a cancel nor a deadline would stop a running transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ctx);
    if (body != nullptr) {
      // POSTFIELDS keeps the pointer and copies nothing. The size is given explicitly, so the body
      // may contain zero bytes.
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    // A write without a body still says it carries nothing (Content-Length: 0); without it a
    // server may wait for a body that never comes.
    if ((method == "POST" || method == "PUT" || method == "PATCH") && body == nullptr) {
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
    // POSTFIELDS already makes the request a POST, and a plain GET is the default. Other methods
    // need their name set, as does a GET with a body, which would otherwise go out as a POST.
    if (method != "POST" && (method != "GET" || body != nullptr)) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    // With the method name alone libcurl would still wait for a body that a HEAD reply never has.
    if (method == "HEAD") curl_easy_setopt(h, CURLOPT_NOBODY, 1L);

    CURLcode rc = curl_easy_perform(h);
    // Tested before rc, so that a reply over the limit is reported as such and not by a general
    // libcurl message.
    if (sink.overflowed) return utils::Failf("{} \"{}\": {}", method, url, sink.OverflowText());
    if (rc != CURLE_OK) {
      const char* why = rc == CURLE_ABORTED_BY_CALLBACK ? "context canceled" : curl_easy_strerror(rc);
      // This is the client's own time-out running out; a context deadline shows up as an abort
      // instead.
      if (rc == CURLE_OPERATION_TIMEDOUT) why = "request timed out";
      return utils::Failf("{} \"{}\": {}", method, url, why);
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
  }

  // Must stay the first member: members are initialized in declaration order, and the three below
  // read it.
  DynamicClientConfig cfg_;
  const Scheme& system_;
  const Scheme& project_;
  std::unique_ptr<codec::Codec> codec_;
};

}  // namespace

std::string DynamicClientGetError::Text() const { return StatusError(StatusCode, Body); }

utils::Error NewDynamicClientGetError(int status, std::string body) {
  DynamicClientGetError e{status, std::move(body)};
  // The text is built before the error is moved into the payload. The text quotes the body, while
  // the payload keeps it as received.
  return utils::Error(e.Text()).WithPayload(std::move(e));
}

// Checks the required fields and fills in defaults; it changes the configuration in place, so it
// has to run before the client takes its copy.
utils::Result<void> DynamicClientConfig::init() {
  if (Endpoint.empty()) return utils::Fail("empty endpoint");
  if (ApiKey.empty()) return utils::Fail("empty api key");
  // These values become header lines: a CR or LF in one would start a header of its own.
  if (auto r = authprofile::CheckHeaderField("X-Api-Key", ApiKey); !r) return r;
  if (auto r = authprofile::CheckHeaderField("User-Agent", UserAgent); !r) return r;
  if (auto it = AdditionalHeaders.find("X-ORGANIZATION-ID"); it != AdditionalHeaders.end()) {
    if (auto r = authprofile::CheckHeaderField("X-Organization-Id", it->second); !r) return r;
  }
  // Zero stands for "not set": the time-out becomes 10 seconds and the reply limit the shared
  // default.
  if (Timeout.count() == 0) Timeout = std::chrono::seconds(10);
  if (MaxReplyBytes == 0) MaxReplyBytes = authprofile::kDefaultMaxReplyBytes;
  return {};
}

utils::Result<std::unique_ptr<Client>> NewClient(DynamicClientConfig config) {
  // A configuration that fails here yields no client, so the constructor can assume a usable one.
  if (auto r = config.init(); !r) return std::unexpected(r.error());
  return std::make_unique<dynamicClient>(std::move(config));
}

// Short form for callers with plain values; the schemes, trace, environment and reply limit keep
// the configuration's defaults.
utils::Result<std::unique_ptr<Client>> NewClient(const std::string& endpoint, const std::string& api_key,
                                                 const std::string& user_agent, std::chrono::milliseconds timeout,
                                                 bool insecure_skip_verify,
                                                 const std::map<std::string, std::string>& additional_headers) {
  DynamicClientConfig c;
  c.Endpoint = endpoint;
  c.ApiKey = api_key;
  c.UserAgent = user_agent;
  c.Timeout = timeout;
  c.InsecureSkipVerify = insecure_skip_verify;
  c.AdditionalHeaders = additional_headers;
  return NewClient(std::move(c));
}

}  // namespace tkctl::hub::client::dynamic
