/*
 * Checks the typed clients against a fake HTTPS platform, and the combined client's construction
 * without one. For each TypedTest the fixture starts a server, installs the typed routes and
 * builds a client on the fake scheme; the tests then compare a call's result with the request the
 * server journaled. Last() gives the newest journal entry, so a check of path, query or header
 * must stand before the next call that sends a request. The CombinedClient tests make no API
 * calls, so their endpoints need not exist.
 */
#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/kind.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"
#include "pkg/hub/client/typed/billing.h"
#include "pkg/hub/client/typed/infra.h"
#include "pkg/hub/client/typed/system.h"
#include "pkg/hub/client/typed/tags.h"
#include "tk_hub_typed_group_headers.inc"

namespace tkctl::hub::client::typed {
namespace {

using fake::FakeHub;
using fake::FakeHubList;
using FakeHubClient = KindClient<FakeHub, FakeHubList, kStatus | kArtifacts>;

// Given to both the server and the fixture's client; a client with another key is answered 401.
const char* kKey = "typed-api-key";

// gtest builds a new fixture object for each test, so records, journal and added routes do not
// carry over from one test to the next.
class TypedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeplatform::FakePlatform::Options o;
    // The server's certificate is self-signed, so the client below has to skip verification;
    // CertificateCheckedByDefault relies on the same certificate being refused.
    o.https = true;
    server_ = std::make_unique<fakeplatform::FakePlatform>(o);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // client_.
    ASSERT_TRUE(server_->Start());
    fakeplatform::InstallTypedRoad(*server_, kKey);
    // FakeHub lives in the fake scheme only; these clients address it per project.
    auto client = NewClientWithUserAgent(
        server_->BaseURL(), kKey, "TKCTL/test",
        {WithInsecureSkipVerify(true), [](ClientOptions& opts) {
           opts.Configure = [](dynamic::DynamicClientConfig& c) {
             c.ProjectScheme = &types::FakeScheme();
             c.CodecScheme = &types::FakeScheme();
           };
         }});
    ASSERT_TRUE(client) << client.error().Text();
    client_ = std::move(*client);
  }
  // Takes only the dynamic client from the infra group. The API version and kind are given here,
  // so requests go to /apis/fake.plexora/v3 and not to the infra group's paths.
  FakeHubClient Fakes() { return FakeHubClient(client_->InfraV3().Dynamic(), "fake.plexora/v3", "FakeHub"); }
  // Needs a request in the journal already: back() has nothing to return on an empty one.
  fakeplatform::Request Last() { return server_->Journal().back(); }

  std::unique_ptr<fakeplatform::FakePlatform> server_;
  // Declared after server_ and therefore destroyed first, while the server still exists.
  std::unique_ptr<Client> client_;
  options::Context ctx_ = options::Context::Background();
};

FakeHub Record(const std::string& name, const std::string& project) {
  FakeHub h;
  // The defaults are filled in before the fields below, so that the values set here stand.
  fake::defaultFakeHub(h);
  h.metadata.mutable_get()->name = name;
  h.metadata.mutable_get()->project = project;
  commonpb::File f;
  f.name = "values.yaml";
  f.data = "a: 1";
  h.spec.mutable_get()->files = {f};
  return h;
}

TEST_F(TypedTest, ApplyGetListDelete) {
  auto fakes = Fakes();
  ASSERT_TRUE(fakes.Apply(ctx_, Record("a", "p1"), {}));
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Last().path, "/apis/fake.plexora/v3/projects/p1/fakehubs");
  EXPECT_EQ(Last().query, "");
  EXPECT_EQ(Last().Header("X-Api-Key"), kKey);
  EXPECT_EQ(Last().Header("User-Agent"), "TKCTL/test");
  EXPECT_EQ(Last().Header("Content-Type"), "application/json");
  ASSERT_TRUE(fakes.Apply(ctx_, Record("b", "p1"), {}));

  // Record a is already stored by the first Apply, so this flag makes the platform answer 409. The
  // error text carries both the code and the reply's body.
  auto exists = fakes.Apply(ctx_, Record("a", "p1"), {.FailOnExists = true});
  ASSERT_FALSE(exists);
  EXPECT_EQ(Last().query, "fail-on-exists=true");
  EXPECT_EQ(exists.error().Text(), R"(unable to complete request code 409, body {"error":"already exists"})");

  auto got = fakes.Get(ctx_, {.Name = "a", .Project = "p1"});
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ((*got)->spec->files.at(0).data, "a: 1");
  EXPECT_EQ(Last().path, "/apis/fake.plexora/v3/projects/p1/fakehubs/a");

  // Of the two records a and b, limit 1 at offset 1 leaves only b, while metadata.count still
  // gives the total of 2. OrderBy is set but Order is empty, and the query then carries neither.
  auto list = fakes.List(ctx_, {.Project = "p1", .Limit = 1, .Offset = 1, .Order = "", .OrderBy = "name"});
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ(Last().query, "limit=1&offset=1");
  EXPECT_EQ(Last().Header("Accept"), "application/json");
  ASSERT_EQ((*list)->items.size(), 1u);
  EXPECT_EQ((*list)->items[0].metadata->name, "b");
  EXPECT_EQ((*list)->metadata->count, 2);

  ASSERT_TRUE(fakes.Delete(ctx_, {.Name = "a", .Project = "p1"}));
  EXPECT_EQ(Last().method, "DELETE");
  auto gone = fakes.Get(ctx_, {.Name = "a", .Project = "p1"});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().Text(), R"(unable to complete request code 404, body {"error":"not found"})");
  // Asserted, not expected, because the next line dereferences the payload pointer.
  ASSERT_NE(gone.error().Payload<dynamic::DynamicClientGetError>(), nullptr);
  EXPECT_EQ(gone.error().Payload<dynamic::DynamicClientGetError>()->StatusCode, 404);
}

TEST_F(TypedTest, StatusArtifactsAndWrongKey) {
  auto fakes = Fakes();
  // The space and the # need escaping in a path, where a bare # would start a fragment: "p 1"
  // becomes p%201 and "a b#c" becomes a%20b%23c.
  ASSERT_TRUE(fakes.Apply(ctx_, Record("a b#c", "p 1"), {}));
  auto art = fakes.Artifacts(ctx_, {.Name = "a b#c", .Project = "p 1"});
  ASSERT_TRUE(art) << art.error().Text();
  EXPECT_EQ(Last().path, "/apis/fake.plexora/v3/projects/p%201/fakehubs/a%20b%23c/artifacts");
  // The record exists, yet Status fails: a FakeHub cannot be converted to a hub.HubStatus, and the
  // error names both types.
  auto st = fakes.Status(ctx_, {.Name = "a b#c", .Project = "p 1"});
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().Text(), "unable to convert *fake.FakeHub to hub.HubStatus");

  // Apart from the user agent, only the key differs from the fixture's client, so the failure
  // below comes from the key.
  auto bad = NewClientWithUserAgent(server_->BaseURL(), "wrong-key", "ua",
                                    {WithInsecureSkipVerify(true), [](ClientOptions& opts) {
                                       opts.Configure = [](dynamic::DynamicClientConfig& c) {
                                         c.ProjectScheme = &types::FakeScheme();
                                         c.CodecScheme = &types::FakeScheme();
                                       };
                                     }});
  ASSERT_TRUE(bad);
  FakeHubClient other((*bad)->InfraV3().Dynamic(), "fake.plexora/v3", "FakeHub");
  // No record x was stored, yet the answer is 401 and not 404: the key is checked before the
  // record is looked up.
  EXPECT_EQ(other.Get(ctx_, {.Name = "x", .Project = "p1"}).error().Text(),
            R"(unable to complete request code 401, body {"error":"unauthorized"})");
}

TEST_F(TypedTest, CertificateCheckedByDefault) {
  // Built without options, so certificate verification stays on.
  auto strict = NewClient(server_->BaseURL(), kKey);
  ASSERT_TRUE(strict);
  auto req = NewHubExtRequest("/apis/x?", "", "GET");
  auto r = (*strict)->SystemV3().Dynamic()->ExtMethod(ctx_, *req);
  ASSERT_FALSE(r);  // self-signed certificate refused
  // The handshake fails before any HTTP request is sent, so the journal must not end with this
  // path. It is compared without the "?" that the request was made with.
  EXPECT_TRUE(server_->Journal().empty() || server_->Journal().back().path != "/apis/x");
}

TEST_F(TypedTest, ExtensionPaths) {
  options::ExtOptions o;
  o.Name = "g";
  o.Project = "p";
  // The "?" stays at the end even when there are no query parameters.
  EXPECT_EQ(ExtPath("infra.plexora/v3", "Gateway", "/download", o), "/apis/infra.plexora/v3/projects/p/gateways/g/download?");
  // A parameter with an empty value is written as its bare key, without "=".
  o.QueryParams = {{"force", ""}};
  EXPECT_EQ(ExtPath("infra.plexora/v3", "Gateway", "/download", o), "/apis/infra.plexora/v3/projects/p/gateways/g/download?force");
  // Parameters come out in key order, a before b, though given the other way round. Values use
  // query escaping, so "1 &" becomes 1+%26, with the space as "+" and not as the %20 used in
  // paths. The empty suffix addresses the object itself.
  o.QueryParams = {{"b", "2"}, {"a", "1 &"}};
  EXPECT_EQ(ExtPath("infra.plexora/v3", "Gateway", "", o), "/apis/infra.plexora/v3/projects/p/gateways/g?a=1+%26&b=2");
  options::ExtOptions j;
  j.Name = "n";
  j.Project = "p";
  // Without a UrlParams entry the placeholder stays in the path as written; no error is raised.
  EXPECT_EQ(ExtPath("infra.plexora/v3", "FleetPlan", "/jobs/{job_name}/{job_name}", j),
            "/apis/infra.plexora/v3/projects/p/fleetplans/n/jobs/{job_name}/{job_name}?");
  // Both occurrences are replaced, and the slash in the value is escaped so that it stays one path
  // segment: j1/x becomes j1%2Fx.
  j.UrlParams = {{"job_name", "j1/x"}};
  EXPECT_EQ(ExtPath("infra.plexora/v3", "FleetPlan", "/jobs/{job_name}/{job_name}", j),
            "/apis/infra.plexora/v3/projects/p/fleetplans/n/jobs/j1%2Fx/j1%2Fx?");
}

TEST_F(TypedTest, SystemSubEndpoints) {
  // One route answers every POST under the group's projects, so the three conversation calls are
  // told apart by the journaled path alone. The status is left at its default, which the test
  // expects to be 200.
  server_->Route("POST", "^/apis/system.plexora/v3/projects/.*", [](fakeplatform::FakePlatform&, const fakeplatform::Request&,
                                                                    const std::smatch&) {
    fakeplatform::Response r;
    r.body = "conv";
    r.content_type = "application/x-tovik-yaml";
    return r;
  });
  // Answers 202 to show that even a 2xx code other than 200 comes back as an error, here for the
  // GET endpoints.
  server_->Route("GET", "^/apis/system.plexora/v3/projects/.*", [](fakeplatform::FakePlatform&, const fakeplatform::Request&,
                                                                   const std::smatch&) {
    return fakeplatform::Response::Text(202, "accepted");
  });
  auto ai = client_->SystemV3().AIConversation().ExtApi();
  options::ExtOptions o;
  o.Name = "c1";
  o.Project = "p1";
  o.Body = R"({"q":"hi"})";
  // Call picks the sub-endpoint by its method name, which decides the verb and suffix:
  // CreateAIConversation gives POST and /create. The reply's body, status and content type are
  // passed through as they came.
  auto r = ai.Call(ctx_, "CreateAIConversation", o);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(r->Body, "conv");
  EXPECT_EQ(r->Status, 200);
  EXPECT_EQ(r->ContentType, "application/x-tovik-yaml");
  EXPECT_EQ(Last().path, "/apis/system.plexora/v3/projects/p1/aiconversations/c1/create");
  EXPECT_EQ(Last().body, R"({"q":"hi"})");
  ASSERT_TRUE(ai.Call(ctx_, "CompleteAIConversation", o));
  EXPECT_EQ(Last().path, "/apis/system.plexora/v3/projects/p1/aiconversations/c1/complete");
  ASSERT_TRUE(ai.Call(ctx_, "MessageFeedbackAIConversation", o));
  EXPECT_EQ(Last().path, "/apis/system.plexora/v3/projects/p1/aiconversations/c1/message_feedback");

  auto rules = client_->SystemV3().HOVURule().ExtApi();
  options::ExtOptions v;
  v.Name = "r1";
  v.Project = "p1";
  v.UrlParams = {{"version", "v2"}};
  auto ver = rules.Call(ctx_, "GetHOVURuleVersion", v);
  ASSERT_FALSE(ver);
  EXPECT_EQ(ver.error().Text(), "unable to complete request code 202, body accepted");
  EXPECT_EQ(Last().path, "/apis/system.plexora/v3/projects/p1/hovurules/r1/versions/v2");
  // The options still hold a version, but this endpoint's suffix has no placeholder for it, so it
  // does not show in the path. The call fails only because of the 202 answer.
  ASSERT_FALSE(client_->SystemV3().HOVUPolicy().ExtApi().Call(ctx_, "GetHOVUPolicyVersions", v));
  EXPECT_EQ(Last().path, "/apis/system.plexora/v3/projects/p1/hovupolicies/r1/versions");
  // The name belongs to the policy kind, so the rule client refuses it with an error that names
  // its own kind.
  auto unknown = rules.Call(ctx_, "GetHOVUPolicyVersions", v);
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().Text(), "HOVURule has no sub-endpoint GetHOVUPolicyVersions");
}

TEST(CombinedClient, Construction) {
  // Endpoint and key are both empty here, and the endpoint's error comes back, so the endpoint is
  // checked first.
  EXPECT_EQ(NewClientWithUserAgent("", "", "ua").error().Text(), "empty endpoint");
  EXPECT_EQ(NewClientWithUserAgent("https://x", "", "ua").error().Text(), "empty api key");
  auto c = NewClient("https://x", "k");
  ASSERT_TRUE(c);
  // Repeated calls give the same group object, and the groups share one dynamic client.
  EXPECT_EQ(&(*c)->InfraV3(), &(*c)->InfraV3());
  EXPECT_EQ((*c)->InfraV3().Dynamic(), (*c)->SystemV3().Dynamic());
  EXPECT_EQ((*c)->InfraV3().APIVersion(), "infra.plexora/v3");
  EXPECT_EQ((*c)->BillingV1().APIVersion(), "billing.zenthal/v1");
  EXPECT_EQ((*c)->TagsV3().APIVersion(), "tags.plexora/v3");

  dynamic::DynamicClientConfig seen;
  // The hook copies the dynamic client's config into seen while the client is being built. It
  // holds seen by reference, so seen must outlive the construction.
  auto capture = [&](ClientOptions& o) { o.Configure = [&](dynamic::DynamicClientConfig& cfg) { seen = cfg; }; };
  ASSERT_TRUE(NewClientWithUserAgent("https://x", "k", "ua", {capture}));
  EXPECT_EQ(seen.Timeout, std::chrono::seconds(30));
  EXPECT_FALSE(seen.InsecureSkipVerify);
  EXPECT_TRUE(seen.AdditionalHeaders.empty());
  // Options apply in the order given, so the later false undoes the earlier true.
  ASSERT_TRUE(NewClientWithUserAgent("https://x", "k", "ua",
                                     {WithInsecureSkipVerify(true), WithInsecureSkipVerify(false),
                                      WithConnectionTimeout(std::chrono::milliseconds(0)), capture}));
  EXPECT_FALSE(seen.InsecureSkipVerify);
  EXPECT_EQ(seen.Timeout, std::chrono::milliseconds(0));  // the dynamic client makes this 10 s
  ASSERT_TRUE(NewClient("https://x", "k"));
}

// The combined client holds one group client per API group and version, each serving the
// version its accessor names, and a search by API version finds each of them.
TEST(CombinedClient, GroupsAndTheirVersions) {
  auto c = NewClient("https://127.0.0.1:1", "k");
  ASSERT_TRUE(c);
  const Client& client = **c;
  const std::pair<const GroupClient*, std::string_view> groups[] = {
      {&client.AppsV3(), "apps.plexora/v3"},
      {&client.BillingV1(), "billing.zenthal/v1"},
      {&client.CostV3(), "cost.plexora/v3"},
      {&client.DashboardV1(), "dashboard.zenthal/v1"},
      {&client.EaasV1(), "eaas.zenthal/v1"},
      {&client.GitopsV3(), "gitops.plexora/v3"},
      {&client.InfraV3(), "infra.plexora/v3"},
      {&client.IntegrationsV3(), "integrations.plexora/v3"},
      {&client.OpaV3(), "opa.plexora/v3"},
      {&client.PaasV1(), "paas.zenthal/v1"},
      {&client.SecurityV3(), "security.plexora/v3"},
      {&client.ServicemeshV3(), "servicemesh.plexora/v3"},
      {&client.SettingsV3(), "settings.plexora/v3"},
      {&client.SystemV3(), "system.plexora/v3"},
      {&client.TagsV3(), "tags.plexora/v3"},
  };
  // With the sizes equal and each listed group found in Groups() below, a group added to the
  // client without a row in this table fails here.
  ASSERT_EQ(client.Groups().size(), std::size(groups));
  for (const auto& [group, version] : groups) {
    EXPECT_EQ(group->APIVersion(), version);
    EXPECT_EQ(group->Dynamic(), client.InfraV3().Dynamic()) << version;
    // Groups() has to return a reference to one container, since iterators from separate calls are
    // compared here.
    EXPECT_NE(std::find(client.Groups().begin(), client.Groups().end(), group), client.Groups().end()) << version;
  }
}

}  // namespace
}  // namespace tkctl::hub::client::typed
