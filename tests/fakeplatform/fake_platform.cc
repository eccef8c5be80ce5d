/*
 * Runs an HTTP or HTTPS server inside the test process and answers its requests from scripted
 * replies or a route table. Start binds the port and starts the listening thread; the library's
 * handler turns a request into a Request, passes it to Dispatch and translates the Response back,
 * broken transfers included. Dispatch checks the signature, picks the reply and journals the
 * request. Library threads and the test share the routes, scripts, store, journal and credentials
 * under one mutex, which is not recursive, so handlers run without it and use the locking methods.
 */
#include "tests/fakeplatform/fake_platform.h"

#include <stdlib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>
#include <httplib.h>

#include "tests/fakeplatform/cert.h"
#include "tests/fakeplatform/replies/replies.h"
#include "tests/fakeplatform/verifier.h"

namespace tkctl::fakeplatform {
namespace {

// Script cuts longer delays down to this: a reply queued with 5 s waits 1 s.
constexpr auto kMaxDelay = std::chrono::milliseconds(1000);

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Ends the server's side of its connections from a client's port (any port: -1) without
// a reply: the client reads the end of the connection where it waits for the reply. The
// server library has no call for it, so the sockets are found among the open descriptors
// by their two ports. The library's write of a reply then fails; SIGPIPE stays blocked in
// this thread so that the failed write cannot end the test program.
void EndConnections(int server_port, int client_port) {
  sigset_t pipe_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, nullptr);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{}, peer{};
    socklen_t local_len = sizeof local, peer_len = sizeof peer;
    // Descriptors that are no sockets fail here and are passed over, as are sockets of other
    // address families.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_len) != 0 || local.sin_family != AF_INET) continue;
    // The listening socket has no peer, so it drops out here and goes on accepting.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_len) != 0) continue;
    // A client in the same process has the server's port as its peer port, not its local one, so
    // its own end is left alone.
    if (ntohs(local.sin_port) == server_port && (client_port < 0 || ntohs(peer.sin_port) == client_port)) {
      // Only shut down, not closed: the library still owns the descriptor and closes it, and a
      // second close could hit a reused number.
      shutdown(fd, SHUT_RDWR);
    }
  }
}

}  // namespace

// Keeps the HTTP library out of the header. The pointer is null until Start has chosen the plain
// or the TLS server, which Stop allows for.
struct FakePlatform::Impl {
  std::unique_ptr<httplib::Server> server;
};

std::string Request::Header(const std::string& name) const {
  std::string want = Lower(name);
  for (const auto& [k, v] : headers) {
    if (Lower(k) == want) return v;
  }
  return {};
}

// Tells a header sent with an empty value from an absent one, which Header answers alike.
bool Request::HasHeader(const std::string& name) const {
  std::string want = Lower(name);
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return Lower(h.first) == want; });
}

// An escape needs two characters after the percent sign; a cut-off one at the end, as in "a%2", is
// copied as it stands. In "a%2Fb" the escape at index 1 gives "/", and the loop goes on at index 4
// with "b".
std::string PathUnescape(const std::string& segment) {
  std::string out;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] == '%' && i + 2 < segment.size()) {
      out += static_cast<char>(std::strtol(segment.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += segment[i];
    }
  }
  return out;
}

Response Response::Json(int status, const nlohmann::json& body) {
  return Response{.status = status, .body = body.dump(), .content_type = "application/json", .headers = {}};
}

Response Response::Text(int status, std::string body) {
  return Response{.status = status, .body = std::move(body), .content_type = "text/plain", .headers = {}};
}

Response Response::Redirect(int status, std::string location) {
  return Response{.status = status, .body = "", .content_type = "text/plain", .headers = {{"Location", location}}};
}

FakePlatform::FakePlatform() : FakePlatform(Options()) {}

// The default routes go in first, so that a route a test adds later wins over them.
FakePlatform::FakePlatform(Options options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  InstallDefaultRoutes();
}

// The server has to be down before its members go. The removal reports through an error code
// because a destructor must not throw.
FakePlatform::~FakePlatform() {
  Stop();
  if (!temp_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_dir_, ec);
  }
}

std::string FakePlatform::Endpoint() const { return fmt::format("127.0.0.1:{}", port_); }

std::string FakePlatform::BaseURL() const {
  if (!options_.https && port_ == 80) return "http://127.0.0.1";
  return fmt::format("{}://127.0.0.1:{}", options_.https ? "https" : "http", port_);
}

// Dispatch reads the credentials anew for each request, so a change on a running server holds from
// the next one.
void FakePlatform::SetCredentials(std::string api_key, std::string api_secret) {
  std::lock_guard<std::mutex> lock(mu_);
  options_.api_key = std::move(api_key);
  options_.api_secret = std::move(api_secret);
}

// The order matters: certificate files, server object, socket options, handlers, bind, and only
// then the thread. A failure before the thread starts returns an error and leaves nothing to join.
utils::Result<void> FakePlatform::Start() {
  if (options_.https) {
    auto cert = MakeSelfSigned();
    if (!cert) return std::unexpected(cert.error());
    std::string tmpl = (std::filesystem::temp_directory_path() / "tkfake-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the string's own
    // buffer.
    if (mkdtemp(tmpl.data()) == nullptr) return utils::Fail("cannot create a temporary directory");
    // Set as soon as the directory exists, so that the destructor removes it even when a later
    // step fails.
    temp_dir_ = tmpl;
    cert_file_ = temp_dir_ + "/cert.pem";
    std::string key_file = temp_dir_ + "/key.pem";
    // Each temporary stream closes at the end of its statement, so both files are complete when
    // the TLS server reads them.
    std::ofstream(cert_file_) << cert->cert_pem;
    std::ofstream(key_file) << cert->key_pem;
    impl_->server = std::make_unique<httplib::SSLServer>(cert_file_.c_str(), key_file.c_str());
  } else {
    impl_->server = std::make_unique<httplib::Server>();
  }
  httplib::Server& srv = *impl_->server;
  if (!srv.is_valid()) return utils::Fail("fake platform: server setup failed");
  // The library's default (SO_REUSEPORT) would let two servers share a fixed port and
  // split the connections between them; a fixed port must be ours alone.
  srv.set_socket_options([](int sock) {
    // SO_REUSEADDR lets a fixed port be bound again while old connections of an earlier server are
    // still in TIME_WAIT.
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Replies go out in several writes (headers, body); without this each reply waits for
    // the client's delayed acknowledgement (about 40 ms), which polling tests multiply.
    // Accepted connections inherit the option from the listening socket.
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  });
  srv.set_keep_alive_max_count(100);
  bool tls = options_.https;
  auto handle = [this, tls](const httplib::Request& hreq, httplib::Response& hres) {
    Request req;
    req.method = hreq.method;
    // "/a/?q=x" splits into path "/a/" and query "q=x". Without a question mark the substr up to
    // npos takes the whole target.
    size_t q = hreq.target.find('?');
    req.path = hreq.target.substr(0, q);
    req.query = q == std::string::npos ? "" : hreq.target.substr(q + 1);
    req.target = hreq.target;
    for (const auto& [k, v] : hreq.params) req.params.emplace(k, v);
    for (const auto& [k, v] : hreq.headers) {
      // The library adds these four entries itself; the client did not send them, so they stay out
      // of the journal.
      if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
      req.headers.emplace_back(k, v);
    }
    req.body = hreq.body;
    for (const auto& [name, file] : hreq.files) {
      req.form.push_back({file.name, file.filename, file.content_type, file.content});
    }
    req.tls = tls;
    // The remote port tells connections apart, so a test can see from the journal whether a client
    // reused one.
    req.connection = fmt::format("{}:{}", hreq.remote_addr, hreq.remote_port);
    Response res = Dispatch(req);
    if (res.drop_connection) {
      EndConnections(port_, hreq.remote_port);
      return;
    }
    hres.status = res.status;
    for (const auto& [k, v] : res.headers) hres.set_header(k, v);
    // The default npos is never below a body's size, so ordinary replies take the other branch.
    if (res.cut_body_after < res.body.size()) {
      // The provider runs after this handler has returned, so the body is held by a shared pointer
      // that the lambda copies.
      auto body = std::make_shared<std::string>(std::move(res.body));
      const size_t cut = res.cut_body_after;
      // The full size is announced, but less is sent: with 10 bytes and a cut at 3, the first call
      // writes 3 and the call at offset 3 fails.
      hres.set_content_provider(body->size(), res.content_type,
                                [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                  if (offset >= cut) return false;  // the library then closes the connection
                                  return sink.write(body->data() + offset, std::min(length, cut - offset));
                                });
    } else if (!res.body.empty() || res.status != 204) {
      // An empty 204 skips this and so carries no content type.
      hres.set_content(res.body, res.content_type);
    }
  };
  // The library keeps a handler list per method, so the one handler is registered for each; the
  // choice of route is left to Dispatch.
  srv.Get(".*", handle);
  srv.Post(".*", handle);
  srv.Put(".*", handle);
  srv.Patch(".*", handle);
  srv.Delete(".*", handle);
  srv.Options(".*", handle);

  if (options_.port == 0) {
    // The system picks a free port, and port_ keeps it for Endpoint, BaseURL and EndConnections.
    port_ = srv.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return utils::Fail("fake platform: cannot bind 127.0.0.1");
  } else {
    // Another test (of this or another checkout) may hold the port for a moment.
    bool bound = false;
    // Up to 20 tries with 50 ms between them, about one second in all.
    for (int attempt = 0; attempt < 20 && !bound; ++attempt) {
      bound = srv.bind_to_port("127.0.0.1", options_.port);
      if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!bound) return utils::Failf("fake platform: cannot bind 127.0.0.1:{}", options_.port);
    port_ = options_.port;
  }
  // The thread holds a reference to the server owned by impl_, so Stop must join it before impl_
  // is destroyed.
  thread_ = std::thread([&srv] { srv.listen_after_bind(); });
  // Waits at most about one second (500 times 2 ms) for the loop to report that it runs, so that
  // Stop finds a running server to end.
  for (int i = 0; i < 500 && !srv.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return {};
}

// Stops accepting first, then ends the open connections, then joins; joining earlier would wait
// for idle clients. The checks make it harmless before Start.
void FakePlatform::Stop() {
  if (impl_->server) impl_->server->stop();
  // A connection its client keeps alive would hold its server thread until the idle time
  // (5 s) runs out.
  if (impl_->server && port_ > 0) EndConnections(port_, -1);
  if (thread_.joinable()) thread_.join();
}

// The pattern is compiled once here, and a malformed one throws std::regex_error. Its text is kept
// as well, because Dispatch notes it in the request's route member.
void FakePlatform::Route(const std::string& method, const std::string& path_regex, Handler handler) {
  std::lock_guard<std::mutex> lock(mu_);
  routes_.push_back({method, std::regex(path_regex), path_regex, std::move(handler)});
}

void FakePlatform::RouteFunction(const std::string& method, const std::string& path_regex, HandlerFunction handler) {
  // The explicit Handler selects the std::function overload; the bare pointer would match the
  // template, which calls this method again without end.
  Route(method, path_regex, Handler(handler));
}

// Replies for one method and path queue up in the order of the calls; the next one is used when
// the one before has run out its times.
void FakePlatform::Script(const std::string& method, const std::string& path, Response response, int times,
                          std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> lock(mu_);
  scripted_[{method, path}].push_back({std::move(response), times, std::min(delay, kMaxDelay)});
}

void FakePlatform::AddProject(const std::string& id, const std::string& name, bool accessible) {
  Put("project/" + id, {{"id", id}, {"name", name}, {"accessible", accessible}});
}

void FakePlatform::Put(const std::string& key, nlohmann::json value) {
  std::lock_guard<std::mutex> lock(mu_);
  store_[key] = std::move(value);
}

// Returns a copy: changes to it reach the store only through Put.
std::optional<nlohmann::json> FakePlatform::Get(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = store_.find(key);
  if (it == store_.end()) return std::nullopt;
  return it->second;
}

bool FakePlatform::Erase(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  return store_.erase(key) > 0;
}

// The map is sorted, so the matching keys stand together from lower_bound on and come out in
// order. Callers get copies and may change the store while they walk them.
std::vector<std::string> FakePlatform::Keys(const std::string& prefix) const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<std::string> out;
  for (auto it = store_.lower_bound(prefix); it != store_.end() && it->first.starts_with(prefix); ++it) {
    out.push_back(it->first);
  }
  return out;
}

std::vector<Request> FakePlatform::Journal() const {
  std::lock_guard<std::mutex> lock(mu_);
  return journal_;
}

void FakePlatform::ClearJournal() {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.clear();
}

// Decides in a fixed order: signature refusal, scripted reply, newest matching route, 404. The
// lock is taken in short stretches and is free during verification, the handler and the delay.
Response FakePlatform::Dispatch(Request& req) {
  VerifierSettings settings;
  bool needs_signature;
  {
    std::lock_guard<std::mutex> lock(mu_);
    settings.api_key = options_.api_key;
    settings.api_secret = options_.api_secret;
    // This is a search, so "^/apis/" covers whatever follows that start; an empty pattern exempts
    // no path.
    needs_signature = options_.require_signature &&
                      !(options_.unsigned_paths.size() > 0 && std::regex_search(req.path, std::regex(options_.unsigned_paths)));
  }
  settings.now = UnixNow();
  req.signed_request = req.Header("Authorization").starts_with("Signature ");
  if (req.signed_request) {
    SignedRequest sr{req.method, req.headers, req.body,
                     Lower(req.Header("Content-Type")).starts_with("multipart/form-data")};
    // Checked even where no signature is needed, so that the journal shows the verdict for those
    // paths too.
    Verdict v = VerifySignature(sr, settings);
    req.signature_ok = v.ok;
    req.verify_error = v.reason;
  } else {
    req.verify_error = "request is not signed";
  }

  Response res;
  bool answered = false;
  // A refused request stops here and uses up no scripted reply.
  if (needs_signature && !req.signature_ok) {
    res = Response::Json(401, SignatureRefusedBody(req.verify_error));
    answered = true;
  }

  std::chrono::milliseconds delay(0);
  Handler handler;
  std::smatch match;
  if (!answered) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = scripted_.find({req.method, req.path});
    if (it != scripted_.end() && !it->second.empty()) {
      Scripted& s = it->second.front();
      // Copied before the pop below, which destroys the entry that s refers to.
      res = s.response;
      delay = s.delay;
      // With times 2 the first request leaves 1 and the second removes the entry. A count of 0
      // still gives one reply.
      if (--s.times <= 0) it->second.pop_front();
      answered = true;
    } else {
      // Walks from the newest route back, which is how later routes win.
      for (auto r = routes_.rbegin(); r != routes_.rend(); ++r) {
        if (r->method != req.method) continue;
        // The whole path must match, so the project list pattern does not take
        // "/auth/v1/projects/p1/". The match points into req.path, which must stay unchanged until
        // the handler is done.
        if (std::regex_match(req.path, match, r->pattern)) {
          // Copied out because the handler runs after the lock is released, when another thread
          // may add routes and move the table.
          handler = r->handler;
          req.route = r->source;
          break;
        }
      }
    }
  }
  if (!answered) {
    if (handler) {
      // Called without the lock: handlers use Get, Put and Keys, which take it themselves and
      // would otherwise deadlock.
      res = handler(*this, req, match);
    } else {
      res = Response::Json(404, NoRouteBody(req.method, req.path));
    }
  }
  {
    // Journaled after the handler, so a handler that reads the journal does not find its own
    // request there.
    std::lock_guard<std::mutex> lock(mu_);
    journal_.push_back(req);
  }
  // The wait comes after journaling, so a test can see the request while its reply is still held
  // back.
  if (delay.count() > 0) std::this_thread::sleep_for(delay);
  return res;
}

void FakePlatform::InstallDefaultRoutes() {
  // Project search: the platform's search is fuzzy (substring, any case).
  Route("GET", "/auth/v1/projects/", [](FakePlatform& s, const Request& req, const std::smatch&) {
    std::string q;
    // Without the key q stays empty, and the search is left to ProjectSearchBody.
    if (auto it = req.params.find("q"); it != req.params.end()) q = it->second;
    // The name key asks for the project of exactly that name.
    auto exact = req.params.find("name");
    std::vector<ProjectEntry> projects;
    for (const auto& key : s.Keys("project/")) {
      if (auto p = s.Get(key)) projects.push_back({(*p)["id"].get<std::string>(), (*p)["name"].get<std::string>()});
    }
    return Response::Json(200, ProjectSearchBody(projects, q, exact == req.params.end() ? nullptr : &exact->second));
  });
  Route("GET", "/auth/v1/projects/([^/]+)/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto p = s.Get("project/" + m[1].str());
    if (!p) return Response::Json(404, ProjectNotFoundBody());
    return Response::Json(200, ProjectBody({(*p)["id"].get<std::string>(), (*p)["name"].get<std::string>()}));
  });
  Route("GET", "/config/v1/projects/([^/]+)/namespaces/", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto p = s.Get("project/" + m[1].str());
    // An unknown project is told from a closed one: 404 comes before the 403 for a project marked
    // as not accessible.
    if (!p) return Response::Json(404, ProjectNotFoundBody());
    if (!(*p)["accessible"].get<bool>()) return Response::Json(403, NoPrivilegesBody());
    return Response::Json(200, {{"count", 0}, {"results", nlohmann::json::array()}});
  });
  // Typed road: a plain object store per group, version, project and plural, guarded by
  // the X-Api-Key header alone. Later client tests replace these routes where they need
  // the platform's exact replies.
  const std::string typed = "/apis/([^/]+)/([^/]+)(?:/projects/([^/]+))?/([^/]+)";
  // "/apis/g/v1/projects/p1/things" gives "apis/g/v1/p1/things/". Without a project the third
  // capture is empty, giving "apis/g/v1//things/", so the two scopes do not mix.
  auto typed_key = [](const std::smatch& m) {
    return "apis/" + m[1].str() + "/" + m[2].str() + "/" + m[3].str() + "/" + m[4].str() + "/";
  };
  // Reads the key at each request, so SetCredentials takes effect here too. The lock ends with
  // this call, before the route uses the store.
  auto key_ok = [](FakePlatform& s, const Request& req) {
    std::lock_guard<std::mutex> lock(s.mu_);
    return req.Header("X-Api-Key") == s.options_.api_key;
  };
  auto unauthorized = [] { return Response::Json(401, ErrorBody(401, "unauthorized", "invalid api key")); };
  // The helpers are captured by copy because the routes outlive this function.
  Route("GET", typed, [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!key_ok(s, req)) return unauthorized();
    nlohmann::json items = nlohmann::json::array();
    for (const auto& k : s.Keys(typed_key(m))) items.push_back(*s.Get(k));
    return Response::Json(200, {{"items", items}});
  });
  Route("POST", typed, [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!key_ok(s, req)) return unauthorized();
    nlohmann::json obj = nlohmann::json::parse(req.body, nullptr, false);
    if (obj.is_discarded() || !obj.is_object()) return Response::Json(400, ErrorBody(400, "bad_request", "invalid body"));
    std::string name = obj.value("/metadata/name"_json_pointer, std::string());
    if (name.empty()) return Response::Json(400, ErrorBody(400, "bad_request", "metadata.name is required"));
    // A post under an existing name replaces the object, so creating and updating are the same
    // call.
    s.Put(typed_key(m) + name, obj);
    return Response::Json(200, obj);
  });
  // The status path answers with the whole stored object, just as the plain path does.
  Route("GET", typed + "/([^/]+)(/status)?", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!key_ok(s, req)) return unauthorized();
    auto obj = s.Get(typed_key(m) + m[5].str());
    if (!obj) return Response::Json(404, ErrorBody(404, "not_found", "resource not found"));
    return Response::Json(200, *obj);
  });
  Route("DELETE", typed + "/([^/]+)", [=](FakePlatform& s, const Request& req, const std::smatch& m) {
    if (!key_ok(s, req)) return unauthorized();
    // Erase tells whether the key was there, so a second delete of the same name gets the 404.
    if (!s.Erase(typed_key(m) + m[5].str())) {
      return Response::Json(404, ErrorBody(404, "not_found", "resource not found"));
    }
    return Response::Json(200, nlohmann::json::object());
  });
  // Redirect chains: /__redirect/<n>/<rest> answers 302 to /__redirect/<n-1>/<rest>, and
  // /__redirect/0/<rest> to /<rest>.
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
    Route(method, "/__redirect/([0-9]+)/(.*)", [](FakePlatform&, const Request& req, const std::smatch& m) {
      int n = std::stoi(m[1].str());
      std::string rest = m[2].str();
      // "/__redirect/2/a" leads to "/__redirect/1/a", then "/__redirect/0/a", then "/a": three
      // redirects for n = 2. The capture lacks its leading slash, so the last step adds it.
      std::string next = n > 0 ? fmt::format("/__redirect/{}/{}", n - 1, rest) : "/" + rest;
      // The query is not part of the matched path and would be lost on the way unless it is added
      // to each step.
      if (!req.query.empty()) next += "?" + req.query;
      return Response::Redirect(302, next);
    });
  }
}

}  // namespace tkctl::fakeplatform
