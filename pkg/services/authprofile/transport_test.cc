// The signed transport against the fake platform on 127.0.0.1: signatures checked by the
// server's own verifier, reply mapping, certificate switch, redirects, multipart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/authprofile/proxy.h"
#include "pkg/services/authprofile/signer.h"
#include "pkg/runtime/versioninfo/versioninfo.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/verifier.h"
#include "utils/clock.h"
#include "utils/testing/env.h"

namespace tkctl::authprofile {
namespace {

using fakeplatform::FakePlatform;
using fakeplatform::Response;

// Gives each test its own HTTPS server and a profile whose credentials that server accepts.
// Certificate checking is off, because the server's certificate is not trusted by default; the
// certificate test switches it back on. Tests change the profile or the server first, send a
// request, and then read the server's journal to see what really arrived.
class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
    // without a server.
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    profile.Name = "app";
    profile.URL = server.BaseURL();
    profile.Key = "test-api-key";
    profile.Secret = "test-api-secret";
    profile.SkipServerCertValid = true;
    profile.AdditionalHeaders["X-ORGANIZATION-ID"] = "org-1";
    profile.Clock = &utils::SystemClock();  // the server checks the signed time against its own
    // These values are process-wide and reappear in the User-Agent and Cli-* headers that tests
    // compare, so TearDown resets them for whatever runs next.
    versioninfo::Init("r9.9.9", "Mon 01 Jan 2026", "linux/amd64", "r9.9.9-1");
  }
  void TearDown() override { versioninfo::Reset(); }

  // Members are destroyed in reverse order, so the profile goes before the server it points at.
  FakePlatform server;
  Profile profile;
};

TEST_F(Transport, SignedGetIsAcceptedOverHttps) {
  auto body = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_TRUE(body) << body.error().Text();
  EXPECT_EQ(nlohmann::json::parse(*body)["name"], "alpha");
  auto journal = server.Journal();
  // A single entry shows that authenticating costs no request of its own.
  ASSERT_EQ(journal.size(), 1u);
  const auto& req = journal[0];
  EXPECT_TRUE(req.tls);
  EXPECT_TRUE(req.signature_ok) << req.verify_error;
  EXPECT_EQ(req.Header("Key"), "test-api-key");
  EXPECT_EQ(req.Header("Content-Type"), "application/json");
  EXPECT_EQ(req.Header("X-Organization-Id"), "org-1");
  EXPECT_EQ(req.Header("User-Agent"), "TKCTL/r9.9.9 linux/amd64");
  // A request without a body still carries a digest, that of the empty input, because content-md5
  // is among the signed headers.
  EXPECT_EQ(req.Header("Content-Md5"), ContentMd5(""));
  // The host is part of the signed text, port included, so the header sent must be spelled exactly
  // as the one that was signed.
  EXPECT_EQ(req.Header("Host"), server.Endpoint());
  EXPECT_EQ(req.body, "");
}

// The time a request is signed with is the profile's clock's: a clock far from the server's
// signs a Date the server refuses, and a profile without one sends nothing.
TEST_F(Transport, SignedTimeIsTheProfilesClock) {
  utils::FakeClock clock(utils::Clock::TimePoint(std::chrono::seconds(1700000000)));
  // The profile is given the address of a local, which is replaced further down before the clock
  // goes out of scope.
  profile.Clock = &clock;
  auto r = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_FALSE(r);
  const auto journal = server.Journal();
  // The refused request is still journaled, so its Date can be read and the reason told apart from
  // a failure to connect.
  ASSERT_EQ(journal.size(), 1u);
  const auto& req = journal.back();
  EXPECT_EQ(req.Header("Date"), "1700000000");
  EXPECT_FALSE(req.signature_ok);
  EXPECT_EQ(req.verify_error, "Date out of range");

  profile.Clock = nullptr;
  auto unsigned_request = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_FALSE(unsigned_request);
  EXPECT_EQ(unsigned_request.error().Text(), "error in response from core: no clock to sign the request with\n");
  // The count is still one: the missing clock was noticed before anything was sent.
  EXPECT_EQ(server.Journal().size(), 1u);
}

TEST_F(Transport, JsonBodyIsCompactAndDigested) {
  // An ordered object keeps name before n, which lets the exact bytes be compared below.
  nlohmann::ordered_json body = {{"name", "a<b>&c"}, {"n", 1}};
  server.Script("POST", "/v2/thing", Response::Json(201, {{"ok", true}}));
  auto r = profile.AuthAndRequest("/v2/thing", "POST", body);
  ASSERT_TRUE(r) << r.error().Text();
  auto req = server.Journal().back();
  EXPECT_EQ(req.body, "{\"name\":\"a\\u003cb\\u003e\\u0026c\",\"n\":1}");
  // The digest must cover the bytes as sent, after escaping; one taken over any other rendering of
  // the same JSON would not match.
  EXPECT_EQ(req.Header("Content-Md5"), ContentMd5(req.body));
  EXPECT_TRUE(req.signature_ok) << req.verify_error;
}

TEST_F(Transport, WrongSecretIsRefused) {
  // The change is made on the server's side, so the profile signs as usual and the two ends
  // compute different MACs over the same text.
  server.SetCredentials("test-api-key", "another-secret");
  auto r = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "server error: signature verification failed: signature mismatch");
  EXPECT_FALSE(server.Journal().back().signature_ok);
}

TEST_F(Transport, EmptySecretSignsWithTheKey) {
  // With an empty secret on both ends, the HMAC key is "test-api-key" itself; the server accepts
  // the request because it falls back in the same way.
  server.SetCredentials("test-api-key", "");
  profile.Secret = "";
  auto r = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_TRUE(server.Journal().back().signature_ok);
}

// Starts from a request the server accepted and alters one thing at a time, calling the verifier
// directly. The reason returned tells which check caught the change.
TEST_F(Transport, TamperedRequestsFailTheServersVerifier) {
  nlohmann::ordered_json body = {{"name", "x"}};
  server.Script("PUT", "/v2/x", Response::Json(200, {}));
  ASSERT_TRUE(profile.AuthAndRequest("/v2/x", "PUT", body));
  auto req = server.Journal().back();
  ASSERT_TRUE(req.signature_ok);
  fakeplatform::SignedRequest sr{req.method, req.headers, req.body, false};
  fakeplatform::VerifierSettings settings{"test-api-key", "test-api-secret", 0, 300};
  // The untouched copy has to pass first, or the refusals below could come from the settings
  // rather than from the tampering.
  EXPECT_TRUE(fakeplatform::VerifySignature(sr, settings).ok);

  auto tampered = sr;
  tampered.body = "{\"name\":\"y\"}";
  // The body is not in the signed text, only its digest is. Changing the body alone leaves the
  // signature matching, so the comparison with Content-Md5 is what catches it.
  EXPECT_EQ(fakeplatform::VerifySignature(tampered, settings).reason, "Content-Md5 does not match the body");

  auto wrong_host = sr;
  for (auto& [k, v] : wrong_host.headers) {
    if (k == "Host" || k == "host") v = "evil.example";
  }
  // Host is a line of the signed text, so a new value changes the MAC the verifier computes.
  EXPECT_EQ(fakeplatform::VerifySignature(wrong_host, settings).reason, "signature mismatch");

  auto wrong_secret = settings;
  wrong_secret.api_secret = "nope";
  EXPECT_EQ(fakeplatform::VerifySignature(sr, wrong_secret).reason, "signature mismatch");

  auto wrong_key = settings;
  wrong_key.api_key = "other";
  // Just the refusal is checked here, not its wording.
  EXPECT_FALSE(fakeplatform::VerifySignature(sr, wrong_key).ok);
}

// Runs a table of replies through the same path to show how status and body turn into an error.
// Certain body texts outweigh the status: "Failed to get project" means a missing resource under
// 500 as well as 404. Otherwise the detail of a well-formed error record is shown, and failing
// that the status and the raw body.
TEST_F(Transport, ReplyMapping) {
  struct Case {
    int status;
    std::string body;
    std::string want;  // "" = success
    // Null where the error need not match a known kind; then the text alone is compared.
    const utils::Error* sentinel;
  };
  // A valid record without a detail has no message to offer, so the whole body is shown.
  const std::string empty_details = R"({"status_code":400,"details":[]})";
  // Bodies that do not read whole as the error record: the status and the body, even where a
  // detail stands in them.
  const std::string text_status = R"({"status_code":"500","details":[{"detail":"boom"}]})";
  // The detail must be a string; a number there makes the whole record unreadable.
  const std::string number_detail = R"({"details":[{"detail":5}]})";
  const std::string text_details = R"({"status_code":500,"details":"boom"})";
  const std::string list_body = R"([{"detail":"boom"}])";
  std::vector<Case> cases = {
      {404, "Failed to get project", "resource does not exist", &ErrResourceDoesNotExist},
      {500, "Failed to get project", "resource does not exist", &ErrResourceDoesNotExist},
      {500, "x pg: no rows in result set", "resource does not exist", &ErrResourceDoesNotExist},
      {403, "You do not have enough privileges", "operation not allowed", &ErrOperationNotAllowed},
      {405, "method or route not allowed", "operation not allowed", &ErrOperationNotAllowed},
      {400, R"({"status_code":400,"details":[{"error_code":"e","detail":"bad name","info":""}]})",
       "server error: bad name", nullptr},
      {400, empty_details, "server error [return code: 400]: " + empty_details, nullptr},
      {502, "oops", "server error [return code: 502]: oops", nullptr},
      {500, text_status, "server error [return code: 500]: " + text_status, nullptr},
      {500, number_detail, "server error [return code: 500]: " + number_detail, nullptr},
      {500, text_details, "server error [return code: 500]: " + text_details, nullptr},
      {500, list_body, "server error [return code: 500]: " + list_body, nullptr},
      {500, "null", "server error [return code: 500]: null", nullptr},
      // A null leaves a field as it was, and keys the record does not have are skipped.
      {500, R"({"status_code":null,"details":[{"detail":"boom","extra":[1]}],"more":{}})", "server error: boom",
       nullptr},
      {500, R"({"details":[{"detail":null,"info":"i"}]})", "server error: ", nullptr},
      {204, "", "", nullptr},
      {202, "accepted", "", nullptr},
  };
  for (const auto& c : cases) {
    server.Script("GET", "/v2/m", Response::Text(c.status, c.body));
    Reply reply;
    auto r = profile.AuthAndRequestFullResponse("/v2/m", "GET", std::nullopt, &reply);
    // The status is checked before the result because the reply is filled in for failed requests
    // too.
    EXPECT_EQ(reply.status, c.status);
    if (c.want.empty()) {
      ASSERT_TRUE(r) << c.status << " " << r.error().Text();
      EXPECT_EQ(r->body, c.body);
    } else {
      ASSERT_FALSE(r) << c.status;
      EXPECT_EQ(r.error().Text(), c.want);
      if (c.sentinel) {
        // Is tests the identity of the error, which an equal text would not prove.
        EXPECT_TRUE(r.error().Is(*c.sentinel)) << c.body;
      }
    }
  }
}

TEST_F(Transport, PlainCallsDoNotTestTheBodyTexts) {
  // The same kind of text under AuthAndRequest would become "resource does not exist"; this call
  // reports the status and body as they came.
  server.Script("POST", "/v2/data", Response::Text(404, "Failed to get x"));
  auto r = profile.AuthAndPostData("/v2/data", "POST", "text/plain", {}, "abc");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "server error [return code: 404]: Failed to get x");
  EXPECT_FALSE(r.error().Is(ErrResourceDoesNotExist));
}

// Method names are matched with their case, and "get" is turned down before a connection is used,
// as the empty journal shows.
TEST_F(Transport, LowerCaseMethodSendsNothing) {
  auto r = profile.AuthAndRequest("/auth/v1/projects/p1/", "get", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "error in response from core: Unknown HTTP method\n");
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(Transport, CertificateIsCheckedUnlessSwitchedOff) {
  profile.SkipServerCertValid = false;
  // The trust-store override is read from the profile's environment, not the process's.
  utils::testing::EnvGuard process;
  // Were the process's variable consulted, it would make the server trusted and the request would
  // succeed. The failure below proves that it is not.
  process.Set("SSL_CERT_FILE", server.CertFile());
  auto r = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("error in response from core: GET")) << r.error().Text();
  // The handshake fails before any HTTP is sent, so the server has no request to record.
  EXPECT_TRUE(server.Journal().empty());
  // Restored before the second half, so that the profile's own map is the sole source of the
  // certificate path there.
  process.Restore();

  // Trusting the server's own certificate makes the checked connection work.
  utils::MapEnvironment env;
  env.vars["SSL_CERT_FILE"] = server.CertFile();
  profile.Env = &env;
  auto trusted = profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  // Cleared before the assertion, which may leave the test early, so the profile never keeps the
  // address of the local map.
  profile.Env = nullptr;
  ASSERT_TRUE(trusted) << trusted.error().Text();
  EXPECT_TRUE(server.Journal().back().signature_ok);
}

TEST_F(Transport, ExtraHeadersAndAdditionalHeaders) {
  Headers extra;
  extra.Set("Content-Type", "text/plain");
  extra.Set("X-Extra", "1");
  // An additional header with an empty value is left out of the request rather than sent empty.
  profile.AdditionalHeaders["X-Unset"] = "";
  ASSERT_TRUE(profile.AuthAndRequestWithHeadersFullResponse("/auth/v1/projects/p1/", "GET", std::nullopt, extra));
  auto req = server.Journal().back();
  // The caller's Content-Type replaces the application/json that requests carry by default.
  EXPECT_EQ(req.Header("Content-Type"), "text/plain");
  EXPECT_EQ(req.Header("X-Extra"), "1");
  EXPECT_FALSE(req.HasHeader("X-Unset"));
}

TEST_F(Transport, SendRequestAddsBuildHeaders) {
  RequestOptions opts;
  // Takes the place of the "TKCTL/<version> <arch>" text sent when no agent is given.
  opts.user_agent = "custom/1";
  auto auth = profile.Auth(profile.GetSession());
  ASSERT_TRUE(auth);
  // SendRequest is used here without the AuthAndRequest wrapper, so the test copies the
  // authentication headers into the options itself.
  for (const auto& [k, v] : *auth) opts.headers.Set(k, v);
  auto r = profile.SendRequest(profile.GetSession(), "/auth/v1/projects/p1/", "GET", std::move(opts));
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(r->status, 200);
  auto req = server.Journal().back();
  EXPECT_EQ(req.Header("Cli-Build-Number"), "r9.9.9");
  EXPECT_EQ(req.Header("Cli-Arch"), "linux/amd64");
  EXPECT_EQ(req.Header("Cli-Build-Time"), "Mon 01 Jan 2026");
  EXPECT_EQ(req.Header("User-Agent"), "custom/1");
  EXPECT_TRUE(req.signature_ok) << req.verify_error;
}

TEST_F(Transport, PostDataMergesQuerySorted) {
  server.Script("POST", "/v2/data", Response::Text(200, "done"));
  // The URL already has b=2 and the parameters give b another value. The parameter wins, the space
  // is encoded as a plus, and the keys are sorted, giving a=1&b=3+4.
  auto r = profile.AuthAndPostData("/v2/data?b=2&a=1", "POST", "application/x-yaml", {{"b", "3 4"}}, "k: v");
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(*r, "done");
  auto req = server.Journal().back();
  EXPECT_EQ(req.query, "a=1&b=3+4");
  EXPECT_EQ(req.body, "k: v");
  EXPECT_EQ(req.Header("Content-Type"), "application/x-yaml");
  EXPECT_TRUE(req.signature_ok);
}

TEST_F(Transport, MultipartUpload) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("mp-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string f1 = (dir / "values.yaml").string(), f2 = (dir / "chart.tgz").string();
  // The temporary stream is flushed and closed at the end of the statement, so the upload finds
  // the complete file.
  std::ofstream(f1) << "a: 1\n";
  std::ofstream(f2) << "binary";
  server.Script("POST", "/v2/upload", Response::Json(200, {{"ok", true}}));
  auto r = profile.AuthAndPostMultipartFiles("/v2/upload", {f1, f2}, {"values", "chart"}, "values.yaml");
  ASSERT_TRUE(r) << r.error().Text();
  auto req = server.Journal().back();
  EXPECT_TRUE(req.signature_ok) << req.verify_error;
  // A multipart request is signed with the digest of the empty input although it has a body, and
  // the server accepts it that way.
  EXPECT_EQ(req.Header("Content-Md5"), ContentMd5(""));
  // The boundary is not compared, just the form of the header around it.
  EXPECT_TRUE(req.Header("Content-Type").starts_with("multipart/form-data; boundary="));
  std::map<std::string, std::pair<std::string, std::string>> parts;
  // Keyed by part name, so the order in which the parts arrive does not matter to the checks.
  for (const auto& p : req.form) parts[p.name] = {p.filename, p.content};
  EXPECT_EQ(parts["values"], (std::pair<std::string, std::string>{"values.yaml", "a: 1\n"}));
  EXPECT_EQ(parts["chart"], (std::pair<std::string, std::string>{"chart.tgz", "binary"}));
  // The last argument travels as a form field of its own, beside the files.
  EXPECT_EQ(parts["valuesfileorder"].second, "values.yaml");

  // Two files with one key cannot be paired, so the call fails on its arguments.
  EXPECT_EQ(profile.AuthAndPostMultipartFiles("/v2/upload", {f1, f2}, {"values"}, "").error().Text(),
            "number of file keys and files don't match");
  EXPECT_EQ(profile.AuthAndPostMultipartFiles("/v2/upload", {}, {}, "").error().Text(),
            "no files passed as argument to upload");
  std::string absent = (dir / "absent.yaml").string();
  // One unreadable file fails the whole upload, even though the first could be read. This text
  // ends in a newline, while the single-file call below gives the same message without one.
  EXPECT_EQ(profile.AuthAndPostMultipartFiles("/v2/upload", {f1, absent}, {"a", "b"}, "").error().Text(),
            "error in reading the helm file: open " + absent + ": no such file or directory\n");
  EXPECT_EQ(profile.AuthAndPostMultipartFile("/v2/upload", absent, "values").error().Text(),
            "error in reading the helm file: open " + absent + ": no such file or directory");
  std::filesystem::remove_all(dir);
}

TEST_F(Transport, RequestFromFileReadsYamlOnlyForLowerCaseExtensions) {
  auto dir = std::filesystem::temp_directory_path() / ("rf-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The names differ in case alone, so the test needs a file system that tells them apart;
  // elsewhere the second write would replace the first document.
  std::string yaml = (dir / "doc.yaml").string(), upper = (dir / "doc.YAML").string();
  std::ofstream(yaml) << "name: a\ncount: 010\n";
  std::ofstream(upper) << "name: a\n";
  server.Script("POST", "/v2/doc", Response::Json(200, {{"ok", true}}), 2);
  auto r = profile.PostRequestFromFile("/v2/doc", yaml);
  ASSERT_TRUE(r) << r.error().Text();
  // 010 is read as octal, hence 8, and the keys come out sorted although the file has name first.
  EXPECT_EQ(server.Journal().back().body, "{\"count\":8,\"name\":\"a\"}");
  // Not a YAML extension, so read as JSON: fails before anything is sent.
  size_t before = server.Journal().size();
  EXPECT_FALSE(profile.PostRequestFromFile("/v2/doc", upper));
  // An unchanged journal shows that the parse failed locally, not that the server refused the
  // document.
  EXPECT_EQ(server.Journal().size(), before);
  std::filesystem::remove_all(dir);
}

TEST_F(Transport, RedirectChains) {
  // 29 redirects are followed; the 30th fails the request.
  auto ok = profile.AuthAndRequest("/__redirect/28/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_TRUE(ok) << ok.error().Text();
  // The paths count down from 28 to 0, which makes 29 redirects, and the project itself is the
  // 30th request.
  EXPECT_EQ(server.Journal().size(), 30u);
  // Emptied so that the next count starts from zero.
  server.ClearJournal();
  auto too_many = profile.AuthAndRequest("/__redirect/29/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_FALSE(too_many);
  EXPECT_NE(too_many.error().Text().find("stopped after 29 redirects"), std::string::npos);
  // Counting down from 29 gives 30 redirect replies. The last of them is not followed, so the
  // project is never requested and the total is again 30.
  EXPECT_EQ(server.Journal().size(), 30u);
}

TEST_F(Transport, RedirectToAnotherOriginDropsCredentials) {
  // Port 0 lets the system pick a free port, which makes this another origin on the same address.
  // Signatures are not required here, since the redirected request is expected to arrive without
  // one.
  FakePlatform other({.https = true, .port = 0, .api_key = "test-api-key", .api_secret = "test-api-secret",
                      .require_signature = false, .unsigned_paths = ""});
  ASSERT_TRUE(other.Start());
  other.Script("GET", "/landing", Response::Json(200, {{"here", true}}));
  server.Script("GET", "/go", Response::Redirect(302, other.BaseURL() + "/landing"));
  auto r = profile.AuthAndRequest("/go", "GET", std::nullopt);
  ASSERT_TRUE(r) << r.error().Text();
  auto landed = other.Journal().back();
  EXPECT_FALSE(landed.HasHeader("Key"));
  EXPECT_FALSE(landed.HasHeader("Authorization"));
  EXPECT_FALSE(landed.HasHeader("X-Tovik-Api-Keyid"));
  // The organisation header is not a credential and follows the redirect; the key and signature
  // headers do not.
  EXPECT_TRUE(landed.HasHeader("X-Organization-Id"));
}

TEST_F(Transport, RedirectFromHttpsToHttpIsRefused) {
  // The target need not exist: the refusal has to come before any connection attempt, and a failed
  // connection would give a different text.
  server.Script("GET", "/down", Response::Redirect(302, "http://127.0.0.1:1/x"));
  auto r = profile.AuthAndRequest("/down", "GET", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("refusing redirect from https to http"), std::string::npos);
}

TEST_F(Transport, DefaultTimeoutsAndASlowReplyTimingOut) {
  Session defaults = profile.GetSession();
  EXPECT_EQ(defaults.connect_timeout, std::chrono::seconds(30));
  EXPECT_EQ(defaults.request_timeout, std::chrono::seconds(90));
  server.Script("GET", "/slow", Response::Text(200, "late"), 1, std::chrono::milliseconds(600));
  // A copy, so the shorter limit does not reach the profile's own session.
  Session quick = defaults;
  quick.request_timeout = std::chrono::milliseconds(200);
  HttpRequest req;
  req.method = "GET";
  req.url = server.BaseURL() + "/slow";
  // Do takes a finished request, so it is signed by hand, with the endpoint as host and the
  // current time, as the server expects.
  ASSERT_TRUE(SignRequest(req.headers, server.Endpoint(), "", profile.Key, profile.Secret, time(nullptr)));
  // The reply is held back for 600 ms against a limit of 200 ms, so the time-out strikes first.
  auto r = Do(quick, req);
  ASSERT_FALSE(r);
  // Leaving out the first letter lets the check match both "Timed out" and "timed out".
  EXPECT_NE(r.error().Text().find("imed out"), std::string::npos) << r.error().Text();
}

TEST_F(Transport, BoundedDelayIsWaitedOut) {
  // 200 ms is far inside the default limit of 90 seconds, so a slow reply alone is no error.
  server.Script("GET", "/slow", Response::Text(200, "late"), 1, std::chrono::milliseconds(200));
  auto r = profile.AuthAndRequest("/slow", "GET", std::nullopt);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "late");
}

// A profile's requests share one kept-alive connection. When the server drops it just as a
// request arrives, a GET goes again over a new connection and succeeds; a request that
// changes something went over a connection of its own, is sent once only and fails as a
// dropped request always has.
TEST_F(Transport, KeptConnectionIsSharedAndOnlyAGetIsSentAgainWhenItDrops) {
  struct Case {
    const char* method;
    bool repeated;
  };
  for (const Case& tc : {Case{"GET", true}, Case{"HEAD", true}, Case{"POST", false}, Case{"PUT", false},
                         Case{"PATCH", false}, Case{"DELETE", false}}) {
    SCOPED_TRACE(tc.method);
    server.ClearJournal();
    // Two plain GETs come first, to have a kept connection in place and to learn its number.
    // Without them, the comparisons below would have nothing to refer to.
    ASSERT_TRUE(profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt));
    ASSERT_TRUE(profile.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt));
    auto before = server.Journal();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].connection, before[1].connection);
    server.ClearJournal();
    Response drop = Response::Text(200, "");
    drop.drop_connection = true;
    server.Script(tc.method, "/v2/thing", drop);
    // Replies scripted for one route are served in order. This one waits for a repeat, so a POST
    // that was wrongly sent twice would succeed and fail the test.
    server.Script(tc.method, "/v2/thing", Response::Json(200, {{"ok", true}}));
    Profile::Body body;
    // GET and HEAD go without a body; the methods that change something carry one.
    if (std::string(tc.method) != "GET" && std::string(tc.method) != "HEAD") body = nlohmann::ordered_json{{"n", 1}};
    auto r = profile.AuthAndRequest("/v2/thing", tc.method, body);
    auto sent = server.Journal();
    if (tc.repeated) {
      ASSERT_TRUE(r) << r.error().Text();
      ASSERT_EQ(sent.size(), 2u);
      // The first attempt used the kept connection and the second a new one, which must again pass
      // the signature check.
      EXPECT_EQ(sent[0].connection, before[1].connection);
      EXPECT_NE(sent[1].connection, sent[0].connection);
      EXPECT_TRUE(sent[1].signature_ok) << sent[1].verify_error;
    } else {
      ASSERT_FALSE(r);
      // "Empty reply from server" is libcurl's message for a connection closed before any
      // response, and it reaches the caller unchanged.
      EXPECT_EQ(r.error().Text(), std::string("error in response from core: ") + tc.method + " \"" +
                                      server.BaseURL() + "/v2/thing\": Empty reply from server\n");
      ASSERT_EQ(sent.size(), 1u);
      // Even the first attempt avoided the kept connection, so a stale one cannot be what made it
      // fail.
      EXPECT_NE(sent[0].connection, before[1].connection);
      // The second scripted reply was never asked for.
      ASSERT_TRUE(profile.AuthAndRequest("/v2/thing", tc.method, body));
    }
  }
}

// The plain-HTTP form exists only for port 80; tests run as root in CI, elsewhere the
// bind may be refused and the test is skipped.
TEST(TransportPlainHttp, Port80IsPlainHttp) {
  FakePlatform server({.https = false, .port = 80});
  auto started = server.Start();
  if (!started) GTEST_SKIP() << started.error().Text();
  server.AddProject("p1", "alpha");
  Profile p;
  p.URL = "http://127.0.0.1";
  p.Key = "test-api-key";
  p.Secret = "test-api-secret";
  p.Clock = &utils::SystemClock();
  auto r = p.AuthAndRequest("/auth/v1/projects/p1/", "GET", std::nullopt);
  ASSERT_TRUE(r) << r.error().Text();
  auto req = server.Journal().back();
  EXPECT_FALSE(req.tls);
  EXPECT_TRUE(req.signature_ok) << req.verify_error;
  // The URL names no port, so neither does Host, and the signed host must have that same short
  // form for the signature to hold.
  EXPECT_EQ(req.Header("Host"), "127.0.0.1");
}

TEST(Proxy, EnvironmentRules) {
  std::map<std::string, std::string> env = {{"HTTPS_PROXY", "proxy:3128"},
                                            {"http_proxy", "http://p2:8080"},
                                            {"NO_PROXY", "internal.example,.corp.example,10.0.0.0/8"}};
  // An unset variable reads as an empty string; the count test also keeps the lookup from
  // inserting entries into the map.
  auto lookup = [&](const char* n) { return env.count(n) ? env[n] : std::string(); };
  // The parse result is used without a check, so the URLs in the table must be valid.
  auto proxy = [&](const char* url) { return ProxyForURL(*utils::ParseURL(url), lookup); };
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.example/x", "http://proxy:3128"},
      {"http://api.example/x", "http://p2:8080"},
      {"https://127.0.0.1:8443/", ""},
      {"https://localhost/", ""},
      {"https://internal.example/", ""},
      {"https://a.internal.example/", ""},
      {"https://b.corp.example/", ""},
      {"https://10.1.2.3/", ""},
      {"https://notinternal.example/", "http://proxy:3128"},
  };
  for (const auto& [url, via] : cases) EXPECT_EQ(proxy(url), via) << url;
}

}  // namespace
}  // namespace tkctl::authprofile
