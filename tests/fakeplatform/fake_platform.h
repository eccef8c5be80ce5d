// The fake platform server of the tests: real HTTP or HTTPS (self-signed certificate) on
// 127.0.0.1, started in-process on its own thread. Every request is checked with the
// server's own signature verifier and journaled; replies come from a route table
// (handlers over regular expressions, later routes first) backed by an in-memory store,
// or from scripted replies queued by a test (error bodies, other status codes, bounded
// delays, redirects).
//
//   fakeplatform::FakePlatform server({.https = true});
//   ASSERT_TRUE(server.Start());
//   server.AddProject("p1", "alpha");
//   ... run tkctl with TKCTL_REST_ENDPOINT=server.Endpoint() ...
//   EXPECT_TRUE(server.Journal().back().signature_ok);
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "utils/json/nlohmann.h"

#include "utils/error.h"

namespace tkctl::fakeplatform {

// One request as the server saw it.
struct Request {
  std::string method;
  std::string path;   // without the query
  std::string query;  // raw, without "?"
  std::string target;  // path and query as sent, with a "?" whenever one was sent
  std::multimap<std::string, std::string> params;  // decoded query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  struct FormPart {
    std::string name, filename, content_type, content;
  };
  std::vector<FormPart> form;  // multipart parts, by field name
  bool tls = false;
  bool signed_request = false;  // carried an Authorization: Signature header
  bool signature_ok = false;
  std::string verify_error;
  std::string route;  // the pattern that answered ("" for scripted or refused)
  // The client's address and port: the requests of one connection share it (connections
  // are kept alive between requests).
  std::string connection;

  // First value of a header, compared without case; "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

struct Response {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // Close the connection without a reply, as a server does that drops a kept-alive
  // connection just as the client sends on it.
  bool drop_connection = false;
  // Announce the whole body but send only this many bytes of it and close the connection:
  // a transfer that breaks half-way.
  size_t cut_body_after = std::string::npos;

  static Response Json(int status, const nlohmann::json& body);
  static Response Text(int status, std::string body);
  static Response Redirect(int status, std::string location);
};

// Decodes the %XX escapes of one path segment as sent ("a%2Fb" -> "a/b"), as a server does
// before it looks a name up.
std::string PathUnescape(const std::string& segment);

class FakePlatform;
using Handler = std::function<Response(FakePlatform& server, const Request& req, const std::smatch& match)>;
using HandlerFunction = Response (*)(FakePlatform& server, const Request& req, const std::smatch& match);

class FakePlatform {
 public:
  struct Options {
    bool https = true;
    int port = 0;  // 0: an ephemeral port; 80 for the plain-HTTP form of the endpoint
    std::string api_key = "test-api-key";
    std::string api_secret = "test-api-secret";
    // Refuse requests whose signature does not verify (401 with a JSON details body).
    bool require_signature = true;
    // Paths that are not signed (the typed road authenticates with X-Api-Key alone);
    // their routes check what they need.
    std::string unsigned_paths = "^/apis/";
  };

  FakePlatform();
  explicit FakePlatform(Options options);
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  // Binds 127.0.0.1 and serves on a thread until Stop (or destruction).
  utils::Result<void> Start();
  void Stop();

  int Port() const { return port_; }
  // The configuration's form of the endpoint: "127.0.0.1:<port>".
  std::string Endpoint() const;
  // "https://127.0.0.1:<port>" or, on port 80, "http://127.0.0.1".
  std::string BaseURL() const;
  // PEM file of the server's certificate (HTTPS), to trust it explicitly.
  std::string CertFile() const { return cert_file_; }

  // Credentials the verifier checks against.
  void SetCredentials(std::string api_key, std::string api_secret);

  // Adds a route; a later route with a matching pattern wins over an earlier one.
  void Route(const std::string& method, const std::string& path_regex, Handler handler);
  // A handler without captures (nearly every route) is passed on as a plain function: made
  // into a Handler at each call, every one of the two hundred lambdas compiled a std::function
  // invoker and manager of its own, a sixth of the fake platform's compile time at -O0.
  template <class F>
    requires std::is_convertible_v<F, HandlerFunction>
  void Route(const std::string& method, const std::string& path_regex, F&& handler) {
    RouteFunction(method, path_regex, static_cast<HandlerFunction>(handler));
  }
  void RouteFunction(const std::string& method, const std::string& path_regex, HandlerFunction handler);
  // Queues a reply for the next request(s) with this method and path (query ignored):
  // times replies, each after the delay (capped at 2 s).
  void Script(const std::string& method, const std::string& path, Response response, int times = 1,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));

  // Store of the platform's projects: the look-ups by name (fuzzy search) and id, and
  // namespace listing (refused with 403 for projects marked as not accessible).
  void AddProject(const std::string& id, const std::string& name, bool accessible = true);
  // Generic in-memory store for routes added by tests: a JSON document keyed by text.
  void Put(const std::string& key, nlohmann::json value);
  std::optional<nlohmann::json> Get(const std::string& key) const;
  bool Erase(const std::string& key);
  std::vector<std::string> Keys(const std::string& prefix) const;

  std::vector<Request> Journal() const;
  void ClearJournal();

 private:
  struct RouteEntry {
    std::string method;
    std::regex pattern;
    std::string source;
    Handler handler;
  };
  struct Scripted {
    Response response;
    int times;
    std::chrono::milliseconds delay;
  };
  struct Impl;

  Response Dispatch(Request& req);
  void InstallDefaultRoutes();

  Options options_;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
  std::string temp_dir_;
  std::string cert_file_;

  mutable std::mutex mu_;
  std::vector<RouteEntry> routes_;
  std::map<std::pair<std::string, std::string>, std::deque<Scripted>> scripted_;
  std::map<std::string, nlohmann::json> store_;
  std::vector<Request> journal_;
  std::set<std::string> nonces_;
};

}  // namespace tkctl::fakeplatform
