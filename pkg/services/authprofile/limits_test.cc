// The signed transport's limits against real sockets on 127.0.0.1: the TLS handshake
// limit (a server that accepts and never speaks), the reply-size cap, and header values
// that would split into header lines of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>

#include "pkg/services/authprofile/http.h"
#include "pkg/services/authprofile/profile.h"
#include "utils/clock.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/silent_listener.h"

namespace tkctl::authprofile {
namespace {

using fakeplatform::FakePlatform;
using fakeplatform::Response;
using fakeplatform::SilentListener;
using std::chrono::milliseconds;

HttpRequest Get(const std::string& url) {
  HttpRequest req;
  req.method = "GET";
  req.url = url;
  return req;
}

TEST(HandshakeLimit, DefaultsToTenSeconds) {
  EXPECT_EQ(Session{}.tls_handshake_timeout, std::chrono::seconds(10));
  Profile p;
  EXPECT_EQ(p.GetSession().tls_handshake_timeout, std::chrono::seconds(10));
  EXPECT_EQ(p.GetSession().max_reply_bytes, size_t{256} << 20);
}

// The cap of a profile's sessions comes from TKCTL_MAX_REPLY_BYTES of its environment: a
// positive byte count, anything else leaves the default.
TEST(ReplyCap, FromTheProfilesEnvironment) {
  const std::pair<std::optional<std::string>, size_t> cases[] = {
      {std::nullopt, kDefaultMaxReplyBytes}, {"5000", 5000},       {"", kDefaultMaxReplyBytes},
      {"0", kDefaultMaxReplyBytes},          {"-5", kDefaultMaxReplyBytes}, {"12ab", kDefaultMaxReplyBytes},
      {"99999999999999999999999", kDefaultMaxReplyBytes},
  };
  for (const auto& [value, want] : cases) {
    utils::MapEnvironment env;
    if (value) env.vars["TKCTL_MAX_REPLY_BYTES"] = *value;
    Profile p;
    p.Env = &env;
    EXPECT_EQ(p.GetSession().max_reply_bytes, want) << value.value_or("(unset)");
    EXPECT_EQ(p.GetSession().env, &env);
    EXPECT_EQ(MaxReplyBytes(env), want);
  }
}

// The server takes the TCP connection and never answers the TLS hello: the request fails
// at the handshake limit, well before the connect time-out.
TEST(HandshakeLimit, SilentServerFailsAtTheLimit) {
  SilentListener silent;
  ASSERT_TRUE(silent.Start());
  Session session{.skip_server_cert_check = true};
  session.connect_timeout = milliseconds(3000);
  session.tls_handshake_timeout = milliseconds(150);
  auto start = std::chrono::steady_clock::now();
  auto r = Do(session, Get("https://127.0.0.1:" + std::to_string(silent.Port()) + "/auth/v1/projects/"));
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "GET \"https://127.0.0.1:" + std::to_string(silent.Port()) +
                                  "/auth/v1/projects/\": TLS handshake timeout: the server accepted the connection "
                                  "but did not complete the handshake within 150ms");
  EXPECT_EQ(silent.Accepted(), 1);
  EXPECT_GE(took, milliseconds(150));
  // Well before the connect time-out, with room for a loaded machine.
  EXPECT_LT(took, milliseconds(2500));
}

// Plain HTTP has no handshake: a silent server is waited for until the request time-out.
TEST(HandshakeLimit, NotAppliedWithoutTls) {
  SilentListener silent;
  ASSERT_TRUE(silent.Start());
  Session session;
  session.tls_handshake_timeout = milliseconds(50);
  session.request_timeout = milliseconds(300);
  auto start = std::chrono::steady_clock::now();
  auto r = Do(session, Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/x"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text().find("TLS handshake"), std::string::npos) << r.error().Text();
  EXPECT_NE(r.error().Text().find("imed out"), std::string::npos) << r.error().Text();
  // Well past the 50 ms handshake limit; libcurl's own timer may fire a hair before 300 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(250));
}

// Once the handshake is done, a slow reply is the request time-out's business.
TEST(HandshakeLimit, SlowReplyAfterTheHandshakeIsWaitedFor) {
  FakePlatform server({.https = true, .require_signature = false});
  ASSERT_TRUE(server.Start());
  server.Script("GET", "/slow", Response::Text(200, "late"), 1, milliseconds(800));
  Session session{.skip_server_cert_check = true};
  // Long enough for a handshake on a loaded machine, shorter than the reply's delay.
  session.tls_handshake_timeout = milliseconds(500);
  auto r = Do(session, Get(server.BaseURL() + "/slow"));
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(r->body, "late");
}

TEST(ReplyCap, LargerBodyFailsTheRequest) {
  FakePlatform server({.https = true, .require_signature = false});
  ASSERT_TRUE(server.Start());
  const std::string big(5000, 'x');
  server.Script("GET", "/big", Response::Text(200, big), 3);
  Session session{.skip_server_cert_check = true};
  session.max_reply_bytes = 4999;
  auto over = Do(session, Get(server.BaseURL() + "/big"));
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error().Text(),
            "GET \"" + server.BaseURL() + "/big\": reply body exceeds the limit of 4999 bytes");
  session.max_reply_bytes = 5000;
  auto exact = Do(session, Get(server.BaseURL() + "/big"));
  ASSERT_TRUE(exact) << exact.error().Text();
  EXPECT_EQ(exact->body, big);
  // The default cap lets an ordinary reply through.
  auto plain = Do(Session{.skip_server_cert_check = true}, Get(server.BaseURL() + "/big"));
  ASSERT_TRUE(plain) << plain.error().Text();
  EXPECT_EQ(plain->body.size(), big.size());
}

// A reply that announces its length is held in room of that length, taken once: the body is
// not copied into ever larger buffers while it arrives (which held it nearly twice).
TEST(ReplyCap, AnnouncedLengthIsReservedOnce) {
  FakePlatform server({.https = true, .require_signature = false});
  ASSERT_TRUE(server.Start());
  const std::string big(3 << 20, 'x');
  server.Script("GET", "/big", Response::Text(200, big));
  auto r = Do(Session{.skip_server_cert_check = true}, Get(server.BaseURL() + "/big"));
  ASSERT_TRUE(r) << r.error().Text();
  ASSERT_EQ(r->body.size(), big.size());
  EXPECT_LT(r->body.capacity(), big.size() + big.size() / 8);
}

// A CR or LF in a header value would become a header line of its own: such a request is
// refused before a connection is made, and the error never repeats the value.
TEST(HeaderValues, ControlCharactersAreRefusedBeforeSending) {
  FakePlatform server({.https = true, .require_signature = false});
  ASSERT_TRUE(server.Start());
  struct Case {
    const char* name;
    std::string value;
    const char* want;
  };
  const Case cases[] = {
      {"Key", "k\r\nX-Injected: yes", "header Key: control character 0x0D is not allowed in a header value"},
      {"X-ORGANIZATION-ID", "org\nX-Injected: yes",
       "header X-Organization-Id: control character 0x0A is not allowed in a header value"},
      {"Key", std::string("k\0x", 3), "header Key: control character 0x00 is not allowed in a header value"},
      {"Key", "k\x7f", "header Key: control character 0x7F is not allowed in a header value"},
      {"Key", "k\tx", "header Key: control character 0x09 is not allowed in a header value"},
  };
  for (const auto& c : cases) {
    HttpRequest req = Get(server.BaseURL() + "/auth/v1/projects/");
    req.headers.Set(c.name, c.value);
    auto r = Do(Session{.skip_server_cert_check = true}, req);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().Text(), "GET \"" + server.BaseURL() + "/auth/v1/projects/\": " + c.want);
    EXPECT_EQ(r.error().Text().find("Injected"), std::string::npos);
  }
  HttpRequest agent = Get(server.BaseURL() + "/auth/v1/projects/");
  agent.user_agent = "TKCTL/1\r\nX-Injected: yes";
  EXPECT_FALSE(Do(Session{.skip_server_cert_check = true}, agent));
  EXPECT_TRUE(server.Journal().empty());

  // Through a profile whose key came from somewhere unchecked.
  Profile p;
  p.URL = server.BaseURL();
  p.Key = "key\r\nX-Injected: yes";
  p.Secret = "s";
  p.SkipServerCertValid = true;
  utils::FakeClock clock;
  p.Clock = &clock;
  auto r = p.AuthAndRequest("/auth/v1/projects/", "GET", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("header Key: control character 0x0D"), std::string::npos) << r.error().Text();
  EXPECT_TRUE(server.Journal().empty());

  // A blank inside a value is fine.
  HttpRequest blank = Get(server.BaseURL() + "/auth/v1/projects/");
  blank.headers.Set("X-Organization-Id", "my org");
  EXPECT_TRUE(Do(Session{.skip_server_cert_check = true}, blank));
  EXPECT_EQ(server.Journal().back().Header("X-Organization-Id"), "my org");
}

}  // namespace
}  // namespace tkctl::authprofile
