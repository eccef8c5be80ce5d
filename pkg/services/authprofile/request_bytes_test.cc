// The bytes of the signed transport's requests as they reach a server, request line to body:
// the headers, their order and their spelling, the user agent, the headers curl would add on
// its own and must not (Accept, Expect, an invented Content-Type), and a request after another
// on the same kept-alive connection carrying nothing of the one before. A plain-HTTP server on
// 127.0.0.1 takes each request as it comes and answers it; only the nonce and the signature,
// which differ from request to request, are masked (the signature is checked by the fake
// platform's verifier first).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "pkg/services/authprofile/profile.h"
#include "pkg/runtime/versioninfo/versioninfo.h"
#include "tests/fakeplatform/verifier.h"
#include "utils/clock.h"

namespace tkctl::authprofile {
namespace request_bytes_test {

// Accepts connections on an ephemeral port of 127.0.0.1 and answers every complete request
// read from any of them with 200 and "{}" (no body for HEAD), keeping the connection open.
class CaptureServer {
 public:
  CaptureServer() {
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listen_fd_, 8) != 0 || getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe(wake_) != 0)
      return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~CaptureServer() {
    if (thread_.joinable()) {
      (void)!write(wake_[1], "x", 1);
      thread_.join();
    }
    for (const Peer& p : peers_) close(p.fd);
    for (int fd : {listen_fd_, wake_[0], wake_[1]})
      if (fd >= 0) close(fd);
  }
  int Port() const { return port_; }
  // Every request read so far, as received, and the connection (by order of accept) of each.
  std::vector<std::pair<std::string, int>> Requests() {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
  }

 private:
  struct Peer {
    int fd;
    int number;
    std::string pending;
  };

  // The length of the first complete request in `text`, or 0.
  static size_t Complete(const std::string& text) {
    const size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    size_t body = 0;
    static const std::regex length("\r\nContent-Length: ([0-9]+)\r\n", std::regex::icase);
    std::smatch m;
    const std::string head = text.substr(0, end + 2);
    if (std::regex_search(head, m, length)) body = std::stoul(m[1].str());
    return text.size() >= end + 4 + body ? end + 4 + body : 0;
  }

  void Loop() {
    while (true) {
      std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
      for (const Peer& p : peers_) fds.push_back({p.fd, POLLIN, 0});
      if (poll(fds.data(), fds.size(), -1) <= 0 || fds[0].revents != 0) return;
      if (fds[1].revents & POLLIN) {
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) peers_.push_back({fd, accepted_++, ""});
      }
      for (size_t i = 2; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        Peer& peer = peers_[i - 2];
        char buf[4096];
        const ssize_t n = read(peer.fd, buf, sizeof buf);
        if (n <= 0) continue;  // a closed connection stays in the list, silent
        peer.pending.append(buf, static_cast<size_t>(n));
        while (const size_t size = Complete(peer.pending)) {
          const std::string request = peer.pending.substr(0, size);
          peer.pending.erase(0, size);
          {
            std::lock_guard<std::mutex> lock(mu_);
            requests_.emplace_back(request, peer.number);
          }
          const std::string reply = request.starts_with("HEAD ")
                                        ? "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n"
                                        : "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}";
          (void)!write(peer.fd, reply.data(), reply.size());
        }
      }
    }
  }

  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  int accepted_ = 0;
  std::vector<Peer> peers_;  // the server thread's own
  std::mutex mu_;
  std::vector<std::pair<std::string, int>> requests_;
  std::thread thread_;
};

// The request with its nonce and signature masked, after the verifier has checked both.
std::string Masked(const std::string& request, const std::string& secret) {
  fakeplatform::SignedRequest signed_request;
  const size_t end = request.find("\r\n\r\n");
  signed_request.method = request.substr(0, request.find(' '));
  signed_request.body = request.substr(end + 4);
  size_t at = request.find("\r\n") + 2;
  while (at < end + 2) {
    const size_t eol = request.find("\r\n", at);
    const std::string line = request.substr(at, eol - at);
    const size_t colon = line.find(':');
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    signed_request.headers.emplace_back(line.substr(0, colon), value);
    at = eol + 2;
  }
  const auto verdict = fakeplatform::VerifySignature(signed_request, {.api_key = "test-api-key", .api_secret = secret});
  EXPECT_TRUE(verdict.ok) << verdict.reason << "\n" << request;
  std::string masked = std::regex_replace(request, std::regex("\r\nNonce: [0-9]+\r\n"), "\r\nNonce: N\r\n");
  return std::regex_replace(masked, std::regex("signature=\"[A-Za-z0-9+/=]+\""), "signature=\"S\"");
}

// A request as the server must see it, masked: the request line, Host, then `own` (the
// caller's headers, in order), the signing headers with the body's digest, then `after`
// (Content-Length and the body, or nothing) past the blank line's place.
std::string Wanted(const std::string& line, int port, const std::string& own, const std::string& md5,
                   const std::string& after = "\r\n") {
  return line + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" + own +
         "Date: 1700000000\r\n"
         "Content-Md5: " + md5 + "\r\n"
         "Nonce: N\r\n"
         "X-Tovik-Api-Keyid: test-api-key\r\n"
         "Authorization: Signature keyId=\"test-api-key\",algorithm=\"hmac-sha256\","
         "headers=\"content-md5 date host nonce\",signature=\"S\"\r\n" + after;
}

constexpr const char* kEmptyMd5 = "1B2M2Y8AsgTpgAmY7PhCfg==";

// A profile of the capture server, signing with a fixed time.
Profile CaptureProfile(const CaptureServer& server, utils::Clock* clock) {
  Profile profile;
  profile.URL = "http://127.0.0.1:" + std::to_string(server.Port());
  profile.Key = "test-api-key";
  profile.Clock = clock;
  return profile;
}

class RequestBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    versioninfo::Init("r9.9.9", "Mon 01 Jan 2026", "linux/amd64", "r9.9.9-1");
  }
  void TearDown() override { versioninfo::Reset(); }

  CaptureServer server;
  utils::FakeClock clock{utils::Clock::TimePoint(std::chrono::seconds(1700000000))};
};

// One request after another of every method, GET and HEAD over the one kept connection (the
// others on their own): each request's bytes are its own, nothing of the one before.
TEST_F(RequestBytes, EachMethodSendsExactlyItsHeadersAndBody) {
  Profile profile = CaptureProfile(server, &clock);
  profile.Secret = "test-api-secret";
  profile.AdditionalHeaders["X-ORGANIZATION-ID"] = "org-1";
  const int port = server.Port();
  const std::string json =
      "User-Agent: TKCTL/r9.9.9 linux/amd64\r\n"
      "Key: test-api-key\r\n"
      "Content-Type: application/json\r\n"
      "X-Organization-Id: org-1\r\n";
  struct Case {
    const char* method;
    std::string path;
    Profile::Body body;
    std::string want;
    int connection;  // by order of accept
  };
  const Case cases[] = {
      {"GET", "/auth/v1/projects/?q=alpha", std::nullopt,
       Wanted("GET /auth/v1/projects/?q=alpha", port, json, kEmptyMd5), 0},
      {"GET", "/edge/v1/projects/p1/edges/?name=cluster-0&user_agent=", std::nullopt,
       Wanted("GET /edge/v1/projects/p1/edges/?name=cluster-0&user_agent=", port, json, kEmptyMd5), 0},
      {"POST", "/v2/thing", nlohmann::ordered_json{{"n", 1}, {"a", "<b>"}},
       Wanted("POST /v2/thing", port, json, "UpciNWBaeQlFSzcCqc6Lvw==",
              "Content-Length: 27\r\n\r\n{\"n\":1,\"a\":\"\\u003cb\\u003e\"}"),
       1},
      {"GET", "/after/post", std::nullopt, Wanted("GET /after/post", port, json, kEmptyMd5), 0},
      {"PUT", "/v2/thing", nlohmann::ordered_json{{"n", 2}},
       Wanted("PUT /v2/thing", port, json, "+j8hJRbEXHE3gbna6HgkqQ==", "Content-Length: 7\r\n\r\n{\"n\":2}"), 2},
      {"DELETE", "/v2/thing", std::nullopt, Wanted("DELETE /v2/thing", port, json, kEmptyMd5), 3},
      {"HEAD", "/v2/thing", std::nullopt, Wanted("HEAD /v2/thing", port, json, kEmptyMd5), 0},
      {"GET", "/after/head", std::nullopt, Wanted("GET /after/head", port, json, kEmptyMd5), 0},
  };
  for (const Case& c : cases) {
    auto reply = profile.AuthAndRequest(c.path, c.method, c.body);
    ASSERT_TRUE(reply) << c.method << " " << c.path << ": " << reply.error().Text();
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), std::size(cases));
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].method) + " " + cases[i].path);
    EXPECT_EQ(Masked(requests[i].first, "test-api-secret"), cases[i].want);
    EXPECT_EQ(requests[i].second, cases[i].connection);
  }
}

// The plain calls (a raw body of a given type, query parameters merged in) and a call with
// extra headers, one of them empty: their own header sets, in their order.
TEST_F(RequestBytes, PlainAndExtraHeaderCalls) {
  Profile profile = CaptureProfile(server, &clock);  // no secret: the key signs
  const int port = server.Port();
  ASSERT_TRUE(profile.AuthAndPostData("/v1/data?z=1&a=2", "PUT", "text/plain", {{"b", "x y"}}, "hello"));
  Headers extra;
  extra.Add("X-Extra", "one");
  extra.Add("X-Empty", "");
  extra.Add("Content-Type", "application/yaml");
  ASSERT_TRUE(profile.AuthAndRequestWithHeadersFullResponse("/v1/extra", "GET", std::nullopt, extra));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(Masked(requests[0].first, ""),
            Wanted("PUT /v1/data?a=2&b=x+y&z=1", port, "Key: test-api-key\r\nContent-Type: text/plain\r\n",
                   "XUFAKrxLKna5cZ2REBfFkg==", "Content-Length: 5\r\n\r\nhello"));
  EXPECT_EQ(Masked(requests[1].first, ""),
            Wanted("GET /v1/extra", port,
                   "User-Agent: TKCTL/r9.9.9 linux/amd64\r\n"
                   "Key: test-api-key\r\n"
                   "Content-Type: application/yaml\r\n"
                   "X-Extra: one\r\n"
                   "X-Empty:\r\n",
                   kEmptyMd5));
}

}  // namespace request_bytes_test
}  // namespace tkctl::authprofile
