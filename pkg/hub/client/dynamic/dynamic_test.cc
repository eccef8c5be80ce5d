/*
 * Runs the client against a real HTTP server on a loopback port and checks both the request that
 * went out and the result that came back. The fixture starts a server for the test; one handler
 * records the request, then answers with the reply set last. A test therefore builds a client,
 * sets the reply, makes the call and reads back the last recorded request. Handler and test run on
 * different threads, so the record and the reply share one mutex. The schemes belong to the
 * fixture, which lets a case decide which kinds count as system level, project level or neither.
 */
#include "pkg/hub/client/dynamic/dynamic.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "utils/clock.h"
#include "utils/testing/env.h"

namespace tkctl::hub::client::dynamic {
namespace {

using fake::FakeHub;
using fake::FakeHubList;

// A system-level kind for tests, with a status.
class SysThing : public FakeHub, public HubStatus {
 public:
  // The descriptor is a function-local static, built on the first call, so later calls hand out
  // the same object. Its last field is the factory that makes an empty instance.
  static const TypeInfo& StaticType() {
    static const TypeInfo t{"SysThing", "systempb", [] { return std::unique_ptr<Object>(new SysThing); }};
    return t;
  }
  const TypeInfo& Type() const override { return StaticType(); }
  std::unique_ptr<Hub> Clone() const override { return std::make_unique<SysThing>(*this); }
  // No test reads a digested status. The kind has to be a HubStatus, which is what the client
  // demands of a decoded Status reply, and null is enough for that.
  const commonpb::Status* DigestedStatus() const override { return nullptr; }
  void ResetStatus() override {}
};
// A list type of its own for SysThing, since a kind is registered together with its list. Without
// the Type override it would report the type it inherits from FakeHubList.
class SysThingList : public FakeHubList {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo t{"SysThingList", "systempb", [] { return std::unique_ptr<Object>(new SysThingList); }};
    return t;
  }
  const TypeInfo& Type() const override { return StaticType(); }
};
void defaultSysThing(Hub& h) {
  // The cast is to a reference, so an object of another kind throws std::bad_cast instead of being
  // filled in wrongly.
  auto& s = dynamic_cast<SysThing&>(h);
  s.apiVersion = "system.plexora/v3";
  s.kind = "SysThing";
  s.metadata = commonpb::Metadata{};
}
// A registered type in neither the system nor the project scheme.
class Stray : public FakeHub {
 public:
  static const TypeInfo& StaticType() {
    // The package and the name together form the type's text in errors: "straypb" and "Stray"
    // appear as *straypb.Stray in ScopeErrorBeforeAnyRequest.
    static const TypeInfo t{"Stray", "straypb", [] { return std::unique_ptr<Object>(new Stray); }};
    return t;
  }
  const TypeInfo& Type() const override { return StaticType(); }
};

// One recorded request. The target is kept as it came over the wire, query included and still
// percent-encoded, so tests can check the encoding itself.
struct Seen {
  std::string method, target, body;
  httplib::Headers headers;
  std::string Header(const std::string& k) const {
    auto it = headers.find(k);
    return it == headers.end() ? "<none>" : it->second;
  }
  bool Has(const std::string& k) const { return headers.find(k) != headers.end(); }
};

// The reply to send. Tests fill it by position, as in {200, body, type, 400}, so the order of the
// fields is part of its use.
struct Script {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  int delay_ms = 0;
};

class DynamicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake kinds go into the project and codec schemes, SysThing below into the system and
    // codec schemes. The codec scheme thus knows both, while each scope scheme knows its own.
    ASSERT_TRUE(fake::AddToScheme(project_));
    ASSERT_TRUE(fake::AddToScheme(all_));
    auto sys = [](Scheme& s) {
      s.AddKnownHubs("system", "plexora", "v3", {MakeHubConfig<SysThing, SysThingList>(&defaultSysThing)});
    };
    sys(system_);
    sys(all_);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Script sc;
      {
        // The lock covers recording the request and copying the reply, and ends before the delay.
        // Sleeping under it would block Reply, Last and Count in the test thread.
        std::lock_guard<std::mutex> lock(mu_);
        seen_.push_back({req.method, req.target, req.body, req.headers});
        sc = script_;
      }
      if (sc.delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(sc.delay_ms));
      res.status = sc.status;
      res.set_content(sc.body, sc.content_type.c_str());
    };
    // The pattern matches every path, so a request to a wrong URL is still recorded and answered,
    // and the test fails on the target it compares.
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Delete(".*", handler);
    server_.Put(".*", handler);
    // The system picks a free port, so test runs do not compete for a fixed one. Binding comes
    // before the thread starts because the endpoint needs the port number.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Listening blocks, hence the thread. The loop after it waits until the server runs, so that
    // no test sends a request, or stops the server, too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    endpoint_ = "http://127.0.0.1:" + std::to_string(port_);
  }
  void TearDown() override {
    // Stop comes before join: the thread leaves its listening call when the server is stopped, so
    // joining first would wait forever.
    server_.stop();
    thread_.join();
  }

  // Builds a client on the fixture's server and schemes. A zero time-out selects the client's
  // default. The client holds pointers to the schemes and to the fixture through the trace sink,
  // so it must not outlive the test.
  std::unique_ptr<Client> NewTestClient(std::chrono::milliseconds timeout = std::chrono::milliseconds(0),
                                        std::map<std::string, std::string> headers = {}) {
    DynamicClientConfig c;
    c.Endpoint = endpoint_;
    c.ApiKey = "secret-key";
    c.UserAgent = "TKCTL/r0.1.0 test";
    c.Timeout = timeout;
    c.AdditionalHeaders = std::move(headers);
    c.SystemScheme = &system_;
    c.ProjectScheme = &project_;
    c.CodecScheme = &all_;
    c.Trace = [this](const std::string& line) { trace_.push_back(line); };
    auto client = NewClient(std::move(c));
    EXPECT_TRUE(client);
    return std::move(*client);
  }
  // The reply stays in force until the next call of Reply, so one setting can serve several
  // requests.
  void Reply(Script s) {
    std::lock_guard<std::mutex> lock(mu_);
    script_ = std::move(s);
  }
  // Returns a copy taken under the lock, so the caller can inspect it while the server goes on.
  // Before the first request it is an empty record.
  Seen Last() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_.empty() ? Seen{} : seen_.back();
  }
  // Comparing this before and after a call shows whether a refused operation reached the server.
  size_t Count() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_.size();
  }
  // Starts from the fake kind's defaults and then sets name and project. Either may be empty; the
  // List tests leave out the name.
  static FakeHub Obj(std::string name, std::string project) {
    FakeHub h;
    fake::defaultFakeHub(h);
    h.metadata.mutable_get()->name = std::move(name);
    h.metadata.mutable_get()->project = std::move(project);
    return h;
  }

  Scheme system_, project_, all_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string endpoint_;
  // Guards seen_ and script_, which the server's threads also touch. trace_ is outside it, as the
  // server does not use it.
  std::mutex mu_;
  std::vector<Seen> seen_;
  Script script_;
  std::vector<std::string> trace_;
  Context ctx_ = Context::Background();
};

// The smallest reply these tests decode into a FakeHub: apiVersion and kind select the type, and
// the metadata lets a test recognise the object.
const char* kFakeReply = R"({"apiVersion":"fake.plexora/v3","kind":"FakeHub","metadata":{"name":"c1","project":"p1"}})";

TEST_F(DynamicTest, GetProjectObject) {
  auto client = NewTestClient();
  Reply({200, kFakeReply});
  auto got = client->Get(ctx_, Obj("c1", "p1"));
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ((*got)->GetMetadata()->name, "c1");
  Seen s = Last();
  EXPECT_EQ(s.method, "GET");
  EXPECT_EQ(s.target, "/apis/fake.plexora/v3/projects/p1/fakehubs/c1");
  EXPECT_EQ(s.Header("Content-Type"), "application/json");
  EXPECT_EQ(s.Header("X-Api-Key"), "secret-key");
  EXPECT_EQ(s.Header("User-Agent"), "TKCTL/r0.1.0 test");
  // Get sends no Accept header, whereas List does; ListQueries checks the other half.
  EXPECT_FALSE(s.Has("Accept"));
  EXPECT_FALSE(s.Has("X-Organization-Id"));
  EXPECT_EQ(s.body, "");
  // The context carries no "debug" value here, so nothing is traced.
  EXPECT_TRUE(trace_.empty());
}

TEST_F(DynamicTest, GetSystemObjectAndEmptyName) {
  auto client = NewTestClient();
  Reply({200, R"({"apiVersion":"system.plexora/v3","kind":"SysThing","metadata":{"name":"x"}})"});
  SysThing t;
  defaultSysThing(t);
  t.metadata.mutable_get()->name = "x";
  // SysThing is in the system scheme, so its URL has no projects segment and this value must not
  // show up in the target.
  t.metadata.mutable_get()->project = "ignored";
  ASSERT_TRUE(client->Get(ctx_, t));
  EXPECT_EQ(Last().target, "/apis/system.plexora/v3/systhings/x");
  Reply({200, kFakeReply});
  // An empty name or project is not refused. It leaves its segment empty: a trailing slash for the
  // name, a double slash for the project.
  ASSERT_TRUE(client->Get(ctx_, Obj("", "p1")));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs/");
  ASSERT_TRUE(client->Get(ctx_, Obj("c1", "")));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects//fakehubs/c1");
}

TEST_F(DynamicTest, NamesAreEncoded) {
  auto client = NewTestClient();
  Reply({200, kFakeReply});
  // "%" becomes %25, so "p%1" is sent as "p%251"; "#", "?" and the space become %23, %3F and %20.
  // Sent raw, "?" would start a query and "#" would end the path.
  ASSERT_TRUE(client->Get(ctx_, Obj("a#b?c d", "p%1")));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p%251/fakehubs/a%23b%3Fc%20d");
  // Dots are refused when they make up the whole name, not when a longer name begins with them.
  ASSERT_TRUE(client->Get(ctx_, Obj("..a", "p")));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p/fakehubs/..a");
}

// A name or project that would climb or split the path never reaches the server, whichever
// operation carries it.
TEST_F(DynamicTest, NamesThatLeaveTheirSegmentAreRefused) {
  auto client = NewTestClient();
  struct Case {
    std::string name, project, error;
  } cases[] = {
      {"a/b", "p", R"(invalid name "a/b": a name may not hold "/" or be "." or "..")"},
      {"..", "p", R"(invalid name "..": a name may not hold "/" or be "." or "..")"},
      {".", "p", R"(invalid name ".": a name may not hold "/" or be "." or "..")"},
      {"c1", "../p", R"(invalid project "../p": a name may not hold "/" or be "." or "..")"},
      {"c1", "..", R"(invalid project "..": a name may not hold "/" or be "." or "..")"},
  };
  // Taken before the refused calls and compared at the end, so a single request from any of them
  // fails the test.
  const size_t sent = Count();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.project);
    auto obj = Obj(c.name, c.project);
    auto got = client->Get(ctx_, obj);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Text(), c.error);
    auto deleted = client->Delete(ctx_, obj);
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().Text(), c.error);
    auto status = client->Status(ctx_, obj);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().Text(), c.error);
  }
  // List puts no name in its URL, but the project still goes through the same check.
  auto listed = client->List(ctx_, Obj("", ".."), 0, 0, "", "");
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().Text(), R"(invalid project "..": a name may not hold "/" or be "." or "..")");
  ASSERT_FALSE(client->Apply(ctx_, Obj("x", "a/b"), false));
  EXPECT_EQ(Count(), sent);
}

TEST_F(DynamicTest, GetFailureCarriesStatusAndBody) {
  auto client = NewTestClient();
  Reply({404, "not found here"});
  auto got = client->Get(ctx_, Obj("c1", "p1"));
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Text(), "unable to complete request code 404, body not found here");
  const auto* e = got.error().Payload<DynamicClientGetError>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->StatusCode, 404);
  EXPECT_EQ(e->Body, "not found here");
  // Status 200 alone is not enough: the reply names a kind the codec scheme lacks, so the call
  // fails in decoding, with an error other than the status one.
  Reply({200, R"({"apiVersion":"nope.plexora/v3","kind":"Gone"})"});
  auto other = client->Get(ctx_, Obj("c1", "p1"));
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "apiversion or kind not registered: apiVersion=nope.plexora/v3, Kind=Gone");
}

TEST_F(DynamicTest, ListQueries) {
  auto client = NewTestClient();
  Reply({200, R"({"apiVersion":"fake.plexora/v3","kind":"FakeHubList","metadata":{"count":2},"items":[{"metadata":{"name":"a"}},{"metadata":{"name":"b"}}]})"});
  auto list = client->List(ctx_, Obj("", "p1"), 0, 0, "", "");
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ((*list)->GetHubs().size(), 2u);
  // A limit of 0 is left out of the query, while an offset of 0 is still sent.
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs?offset=0");
  EXPECT_EQ(Last().Header("Accept"), "application/json");
  ASSERT_TRUE(client->List(ctx_, Obj("", "p1"), 10, 20, "DESC", "createdAt"));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs?limit=10&offset=20&order=DESC&orderBy=createdAt");
  // orderBy counts only together with an order: with the order empty, "createdAt" is dropped and
  // just offset=5 remains.
  ASSERT_TRUE(client->List(ctx_, Obj("", "p1"), 0, 5, "", "createdAt"));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs?offset=5");
  // An order may stand without orderBy. Its "&" and "=" are encoded, so "a&b=c" stays one value
  // and does not add a parameter named b.
  ASSERT_TRUE(client->List(ctx_, Obj("", "p1"), 0, 0, "a&b=c", ""));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs?offset=0&order=a%26b%3Dc");
  Reply({500, "boom"});
  EXPECT_EQ(client->List(ctx_, Obj("", "p1"), 0, 0, "", "").error().Text(), "unable to complete request code 500, body boom");
}

TEST_F(DynamicTest, ApplyPostsTheRecord) {
  auto client = NewTestClient();
  // The reply names no kind, yet Apply succeeds, so its success does not hang on decoding an
  // object.
  Reply({200, "{}"});
  FakeHub h = Obj("c1", "p1");
  commonpb::File f;
  f.name = "f";
  h.spec.mutable_get()->files = {f};
  ASSERT_TRUE(client->Apply(ctx_, h, false));
  Seen s = Last();
  EXPECT_EQ(s.method, "POST");
  EXPECT_EQ(s.target, "/apis/fake.plexora/v3/projects/p1/fakehubs");
  // The body is compared as exact text, so the key order and the leaving out of unset fields are
  // fixed by this test too.
  EXPECT_EQ(s.body,
            R"({"apiVersion":"fake.plexora/v3","kind":"FakeHub","metadata":{"name":"c1","project":"p1"},"spec":{"files":[{"name":"f"}]}})");
  EXPECT_EQ(s.Header("Content-Type"), "application/json");
  ASSERT_TRUE(client->Apply(ctx_, h, true));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs?fail-on-exists=true");
  Reply({201, "created"});
  EXPECT_EQ(client->Apply(ctx_, h, false).error().Text(), "unable to complete request code 201, body created");
}

TEST_F(DynamicTest, DeleteStatusArtifacts) {
  auto client = NewTestClient();
  Reply({200, ""});
  ASSERT_TRUE(client->Delete(ctx_, Obj("c1", "p1")));
  EXPECT_EQ(Last().method, "DELETE");
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs/c1");
  // A 204 carries no body, so the error text ends right after "body ", with its trailing space.
  Reply({204, ""});
  EXPECT_EQ(client->Delete(ctx_, Obj("c1", "p1")).error().Text(), "unable to complete request code 204, body ");

  Reply({200, kFakeReply});
  // The request is sent and its reply decoded before this fails: FakeHub is a registered kind but
  // not a HubStatus.
  auto st = client->Status(ctx_, Obj("c1", "p1"));
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().Text(), "unable to convert *fake.FakeHub to hub.HubStatus");
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs/c1/status");
  // The reply, not the object asked about, decides the type of the result: a FakeHub is requested
  // and a SysThing comes back, which does have a status.
  Reply({200, R"({"apiVersion":"system.plexora/v3","kind":"SysThing"})"});
  auto ok = client->Status(ctx_, Obj("c1", "p1"));
  ASSERT_TRUE(ok);
  EXPECT_NE(dynamic_cast<HubStatus*>(ok->get()), nullptr);

  Reply({200, kFakeReply});
  ASSERT_TRUE(client->Artifacts(ctx_, Obj("c1", "p1")));
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs/c1/artifacts");
}

TEST_F(DynamicTest, ScopeErrorBeforeAnyRequest) {
  auto client = NewTestClient();
  Stray s;
  auto r = client->Get(ctx_, s);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "hub type *straypb.Stray not registered in system or project scheme");
  EXPECT_FALSE(client->Apply(ctx_, s, false));
  EXPECT_EQ(Count(), 0u);
  // An object without the defaults, so it has no apiVersion, kind or metadata set from this test.
  // It too fails before a request is made.
  FakeHub no_meta;
  EXPECT_FALSE(client->Get(ctx_, no_meta));
  EXPECT_EQ(Count(), 0u);
}

TEST_F(DynamicTest, ExtMethod) {
  auto client = NewTestClient();
  Reply({200, "raw-bytes", "application/x-tovik-yaml"});
  // The path goes out as given, including the bare "?" at its end, and the reply comes back
  // undecoded with its content type.
  auto req = NewHubExtRequest("/apis/fake.plexora/v3/projects/p1/fakehubs/c1/download?", "", "GET");
  auto r = client->ExtMethod(ctx_, *req);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ((*r)->Body(), "raw-bytes");
  EXPECT_EQ((*r)->ContentType(), "application/x-tovik-yaml");
  EXPECT_EQ((*r)->Status(), 200);
  EXPECT_EQ(Last().target, "/apis/fake.plexora/v3/projects/p1/fakehubs/c1/download?");
  // The body {"a":1} is 7 bytes long, which is the Content-Length expected below.
  auto get_body = NewHubExtRequest("/x?", "{\"a\":1}", "GET");
  ASSERT_TRUE(client->ExtMethod(ctx_, *get_body));
  EXPECT_EQ(Last().method, "GET");
  // The test server does not read GET bodies; the length shows the body went out.
  EXPECT_EQ(Last().Header("Content-Length"), "7");
  Reply({202, "later"});
  auto post = NewHubExtRequest("/y?", "b", "POST");
  EXPECT_EQ(client->ExtMethod(ctx_, *post).error().Text(), "unable to complete request code 202, body later");
}

TEST_F(DynamicTest, OrganizationHeaderOnly) {
  auto client = NewTestClient(std::chrono::milliseconds(0), {{"X-ORGANIZATION-ID", "org1"}, {"X-Other", "no"}});
  Reply({200, kFakeReply});
  ASSERT_TRUE(client->Get(ctx_, Obj("c1", "p1")));
  EXPECT_EQ(Last().Header("X-Organization-Id"), "org1");
  EXPECT_FALSE(Last().Has("X-Other"));
}

TEST_F(DynamicTest, DebugTraceHasNoSecrets) {
  auto client = NewTestClient();
  Reply({200, kFakeReply});
  // The value is what counts, not its presence: "false" traces nothing, while "true" gives one
  // line for the request and one for the response.
  ASSERT_TRUE(client->Get(ctx_.WithValue("debug", "false"), Obj("c1", "p1")));
  EXPECT_TRUE(trace_.empty());
  ASSERT_TRUE(client->Get(ctx_.WithValue("debug", "true"), Obj("c1", "p1")));
  ASSERT_EQ(trace_.size(), 2u);
  EXPECT_EQ(trace_[0], "request  GET  url  " + endpoint_ + "/apis/fake.plexora/v3/projects/p1/fakehubs/c1");
  EXPECT_EQ(trace_[1], "response status  200");
  for (const auto& line : trace_) EXPECT_EQ(line.find("secret-key"), std::string::npos);
  Reply({404, "x"});
  trace_.clear();
  EXPECT_FALSE(client->Get(ctx_.WithValue("debug", "true"), Obj("c1", "p1")));
  // A call answered with 404 leaves no trace lines at all, not even the one for the request.
  EXPECT_TRUE(trace_.empty());
}

// Without a trace sink the debug lines go to the trace stream handed in (here standard error)
// after the local date and time of the client's clock.
TEST_F(DynamicTest, DefaultTraceIsStampedWithTheClientsClock) {
  // A fixed time makes the prefix predictable, so the whole output can be compared as one string.
  utils::FakeClock clock(utils::Clock::TimePoint(std::chrono::seconds(1700000000)));
  DynamicClientConfig c;
  c.Endpoint = endpoint_;
  c.ApiKey = "secret-key";
  c.SystemScheme = &system_;
  c.ProjectScheme = &project_;
  c.CodecScheme = &all_;
  c.Clock = &clock;
  c.TraceFile = stderr;
  auto client = NewClient(std::move(c));
  ASSERT_TRUE(client);
  Reply({200, kFakeReply});
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE((*client)->Get(ctx_.WithValue("debug", "true"), Obj("c1", "p1")));
  const std::string written = ::testing::internal::GetCapturedStderr();
  std::time_t at = 1700000000;
  std::tm tm{};
  // The expected prefix is worked out in local time as well, so the test holds in whatever time
  // zone it runs.
  localtime_r(&at, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &tm);
  EXPECT_EQ(written, std::string(stamp) + " request  GET  url  " + endpoint_ +
                         "/apis/fake.plexora/v3/projects/p1/fakehubs/c1\n" + stamp + " response status  200\n");
}

TEST_F(DynamicTest, TimeoutAndCancel) {
  // The client gives up after 100 ms while the server waits 400 ms, a gap wide enough that the
  // time-out comes first.
  auto client = NewTestClient(std::chrono::milliseconds(100));
  Reply({200, kFakeReply, "application/json", 400});
  auto r = client->Get(ctx_, Obj("c1", "p1"));
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("timed out"), std::string::npos) << r.error().Text();
  Context cancelled = ctx_.WithCancel();
  // Cancelled before the call begins, so the error must name the cancellation and not the
  // time-out.
  cancelled.Cancel();
  auto c = client->Get(cancelled, Obj("c1", "p1"));
  ASSERT_FALSE(c);
  EXPECT_NE(c.error().Text().find("context canceled"), std::string::npos);
}

TEST_F(DynamicTest, NoProxyFromEnvironment) {
  utils::testing::EnvGuard env;
  // Both spellings are set, pointing at a port where no proxy is expected to listen. A client that
  // obeyed either would fail to connect, so a successful Get shows that both were ignored.
  env.Set("http_proxy", "http://127.0.0.1:1");
  env.Set("HTTP_PROXY", "http://127.0.0.1:1");
  auto client = NewTestClient();
  Reply({200, kFakeReply});
  auto r = client->Get(ctx_, Obj("c1", "p1"));
  // Restored ahead of the ASSERT, which leaves the test at once when it fails.
  env.Restore();
  ASSERT_TRUE(r) << r.error().Text();
}

TEST(NewClient, ConfigurationErrors) {
  // Both values are empty here; the endpoint is checked first, so its error is the one reported.
  EXPECT_EQ(NewClient("", "", "ua", std::chrono::milliseconds(0), false, {}).error().Text(), "empty endpoint");
  EXPECT_EQ(NewClient("http://x", "", "ua", std::chrono::milliseconds(0), false, {}).error().Text(), "empty api key");
  DynamicClientConfig c;
  c.Endpoint = "http://x";
  c.ApiKey = "k";
  // init writes the defaults into the config itself: a zero time-out becomes 10 s and a zero cap
  // 256 shifted left by 20, that is 268435456 bytes.
  ASSERT_TRUE(c.init());
  EXPECT_EQ(c.Timeout, std::chrono::seconds(10));
  EXPECT_EQ(c.MaxReplyBytes, size_t{256} << 20);
}

// Values that become header lines may not carry a CR or LF (a header line of their own);
// the error names the header, never the value.
TEST(NewClient, HeaderValuesWithControlCharactersAreRefused) {
  // No server is needed: the values are checked when the client is built, before any request.
  auto make = [](std::string key, std::string agent, std::string org) {
    return NewClient("http://127.0.0.1:1", key, agent, std::chrono::milliseconds(0), false,
                     {{"X-ORGANIZATION-ID", org}});
  };
  // The first offending character is reported: in CR LF that is the CR, 0x0D.
  EXPECT_EQ(make("k\r\nX-Injected: 1", "ua", "o").error().Text(),
            "header X-Api-Key: control character 0x0D is not allowed in a header value");
  // A line feed at the very end of the value is refused as well, not trimmed.
  EXPECT_EQ(make("k", "ua\n", "o").error().Text(),
            "header User-Agent: control character 0x0A is not allowed in a header value");
  EXPECT_EQ(make("k", "ua", "o\nX-Injected: 1").error().Text(),
            "header X-Organization-Id: control character 0x0A is not allowed in a header value");
  // Spaces and slashes are ordinary header characters and pass.
  EXPECT_TRUE(make("k", "TKCTL/r1 linux/amd64", "my org"));
}

TEST_F(DynamicTest, ReplyBodyIsCapped) {
  DynamicClientConfig c;
  c.Endpoint = endpoint_;
  c.ApiKey = "secret-key";
  c.MaxReplyBytes = 64;
  c.SystemScheme = &system_;
  c.ProjectScheme = &project_;
  c.CodecScheme = &all_;
  auto client = NewClient(std::move(c));
  ASSERT_TRUE(client);
  std::string padded = std::string(kFakeReply);
  // The spaces go in before the closing brace, so the reply stays valid JSON. It grows from 89 to
  // 289 bytes, and the cap of 64 is then the one reason for the call to fail.
  padded.insert(padded.size() - 1, std::string(200, ' '));
  Reply({200, padded});
  auto r = (*client)->Get(ctx_, Obj("c1", "p1"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(),
            "GET \"" + endpoint_ + "/apis/fake.plexora/v3/projects/p1/fakehubs/c1\": reply body exceeds the limit of "
            "64 bytes");
  // The cap holds for List too. Its message carries another URL, so just the common part is
  // searched for.
  auto list = (*client)->List(ctx_, Obj("", "p1"), 0, 0, "", "");
  ASSERT_FALSE(list);
  EXPECT_NE(list.error().Text().find("reply body exceeds the limit of 64 bytes"), std::string::npos);
  // The default cap lets the ordinary reply through.
  Reply({200, kFakeReply});
  auto fits = NewTestClient()->Get(ctx_, Obj("c1", "p1"));
  EXPECT_TRUE(fits) << fits.error().Text();
}

}  // namespace
}  // namespace tkctl::hub::client::dynamic
