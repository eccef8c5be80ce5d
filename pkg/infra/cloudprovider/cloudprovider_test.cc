// The cloud credentials client against the fake platform's provider routes: pages of 1000,
// exact look-ups among near matches, the request bodies of every kind of secret with the
// argument checks that come before any request, updates, deletes, shares and provider names.
#include "pkg/infra/cloudprovider/cloudprovider.h"

#include <gtest/gtest.h>

#include <functional>

#include "pkg/infra/cluster/cluster_testing.h"
#include "tests/fakeplatform/provider_road.h"
#include "utils/json/json.h"

namespace tkctl::cloudprovider {
namespace cloudprovider_test {

using Json = nlohmann::json;

struct Providers : cluster::testing::EdgeTest {
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallProviderRoad(server);
  }
  std::string Add(const std::string& name, Json extra = Json::object()) {
    extra["name"] = name;
    return fakeplatform::PutProvider(server, "p1", extra);
  }
  std::vector<std::string> Targets(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& r : Seen(method)) out.push_back(Target(r));
    return out;
  }
};

TEST_F(Providers, EveryPageOfAThousand) {
  struct Case {
    int records;
    std::vector<std::string> offsets;
  };
  for (const Case& c : {Case{1000, {"0"}}, Case{1001, {"0", "1000"}}, Case{2500, {"0", "1000", "2000"}}}) {
    SCOPED_TRACE(c.records);
    for (const auto& key : server.Keys("provider/p1/")) server.Erase(key);
    for (int i = 0; i < c.records; ++i) Add("c" + std::to_string(i));
    server.ClearJournal();
    auto all = ListAllCloudProviders(Cfg(), "p1");
    ASSERT_TRUE(all) << all.error().Text();
    EXPECT_EQ(all->size(), static_cast<size_t>(c.records));
    std::vector<std::string> want;
    for (const auto& o : c.offsets) want.push_back("/edge/v1/projects/p1/providers/?limit=1000&offset=" + o);
    EXPECT_EQ(Targets("GET"), want);
  }
  EXPECT_EQ(ListCloudProviders(Cfg(), 0, 0, "p1").error().Text(), "limit cannot be 0 or less than 0");
  EXPECT_EQ(ListCloudProviders(Cfg(), 5, -1, "p1").error().Text(), "offset cannot be less than 0");
  EXPECT_EQ(ListCloudProvidersByName(Cfg(), -1, -1, "p1", "x").error().Text(),
            "limit cannot be 0 or less than 0");
}

TEST_F(Providers, LookUpsMatchTheWholeName) {
  Add("aws-prod-long", {{"IntID", 7}});
  Add("aws-prod", {{"IntID", 9}});
  Add("a&b", {{"IntID", 11}});
  auto got = GetCloudProvider(Cfg(), "aws-prod", "p1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->IntID, 9);
  EXPECT_EQ(GetCloudProvider(Cfg(), "aws", "p1").error().Text(), "cloud provider aws does not exist");
  // The name is a query value of its own: "&" does not start another parameter.
  server.ClearJournal();
  auto amp = GetCloudProvider(Cfg(), "a&b", "p1");
  ASSERT_TRUE(amp) << amp.error().Text();
  EXPECT_EQ(Targets("GET"), std::vector<std::string>{"/edge/v1/projects/p1/providers/?limit=1000&offset=0&q=a%26b"});
  EXPECT_EQ(GetCloudProviderbyID(Cfg(), 7, "p1").Name, "aws-prod-long");
  EXPECT_EQ(GetCloudProviderbyID(Cfg(), 8, "p1").Name, "");
}

// What each create sends: its fixed numbers and the secret values as a JSON object of texts
// with keys in byte order (the GCP document as written).
TEST_F(Providers, CreateBodies) {
  const std::string gcp = R"({"type": "service_account", "project_id": "x"})";
  struct Case {
    const char* what;
    std::function<utils::Result<models::CloudProvider>()> call;
    int type, provider, credential_type;
    std::string credentials;
  };
  const Case cases[] = {
      {"aws key", [this] { return CreateAWSCloudAccessKeyCredentials(Cfg(), "n", "p1", "AK", "SK", 1, ""); }, 1, 1, 0,
       R"({"access_id":"AK","secret_key":"SK"})"},
      {"aws key and token", [this] { return CreateAWSCloudAccessKeyCredentials(Cfg(), "n", "p1", "AK", "S<K", 2, "T"); }, 2,
       1, 0, R"({"access_id":"AK","secret_key":"S\u003cK","session_token":"T"})"},
      {"aws role for backup", [this] { return CreateAWSCloudRoleCredentials(Cfg(), "n", "p1", "arn:r", "", 2); }, 2, 1, 1,
       R"({"external_id":"","role_arn":"arn:r"})"},
      {"gcp", [&] { return CreateGCPCloudRoleCredentials(Cfg(), "n", "p1", gcp); }, 1, 2, 3, gcp},
      {"minio key", [this] { return CreateMinioCloudAccessKeyCredentials(Cfg(), "n", "p1", "AK", "SK", "T"); }, 2, 4, 0,
       R"({"access_id":"AK","secret_key":"SK","session_token":"T"})"},
      {"minio role", [this] { return CreateMinioCloudRoleCredentials(Cfg(), "n", "p1", "arn:r", "e"); }, 2, 4, 1,
       R"({"external_id":"e","role_arn":"arn:r"})"},
      {"azure with empty secret", [this] { return CreateAzureCloudCredentials(Cfg(), "n", "p1", "ci", "", 1, "su", "te"); }, 1,
       3, 2, R"({"client_id":"ci","client_secret":"","subscription_id":"su","tenant_id":"te"})"},
      {"vsphere", [this] { return CreateVsphereCloudCredentials(Cfg(), "n", "p1", "u", "pw", 1, "vc.local", "gw1"); }, 1, 5, 4,
       R"({"gateway_id":"gw1","password":"pw","username":"u","vsphere_server":"vc.local"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearJournal();
    auto rec = c.call();
    ASSERT_TRUE(rec) << rec.error().Text();
    EXPECT_EQ(rec->Name, "n");
    auto posts = Seen("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/edge/v1/projects/p1/providers/");
    EXPECT_TRUE(posts[0].signature_ok);
    // Keys in this order; credential_type written also when 0.
    auto body = utils::json::Parse(posts[0].body);
    ASSERT_TRUE(body);
    std::vector<std::string> keys;
    for (auto it = body->begin(); it != body->end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"credentials", "type", "provider", "credential_type", "name"}));
    EXPECT_EQ((*body)["credentials"], c.credentials);
    EXPECT_EQ((*body)["type"], c.type);
    EXPECT_EQ((*body)["provider"], c.provider);
    EXPECT_EQ((*body)["credential_type"], c.credential_type);
  }
}

// The first failed check is returned and nothing is sent.
TEST_F(Providers, ArgumentChecksComeFirst) {
  struct Case {
    std::function<utils::Result<models::CloudProvider>()> call;
    std::string error;
  };
  const Case cases[] = {
      {[this] { return CreateAWSCloudAccessKeyCredentials(Cfg(), "", "", "", "", 1, ""); }, "name cannot be empty"},
      {[this] { return CreateAWSCloudAccessKeyCredentials(Cfg(), "n", "", "", "", 1, ""); }, "projectId cannot be empty"},
      {[this] { return CreateAWSCloudAccessKeyCredentials(Cfg(), "n", "p1", "", "", 1, ""); }, "access key cannot be empty"},
      {[this] { return CreateAWSCloudAccessKeyCredentials(Cfg(), "n", "p1", "a", "", 1, ""); }, "secret key cannot be empty"},
      {[this] { return CreateAWSCloudRoleCredentials(Cfg(), "n", "p1", "", "e", 1); }, "role arn cannot be empty"},
      {[this] { return CreateAWSCloudRoleCredentials(Cfg(), "n", "p1", "r", "", 1); }, "external id cannot be empty"},
      {[this] { return CreateGCPCloudRoleCredentials(Cfg(), "n", "p1", ""); }, "given security credentials cannot be empty"},
      {[this] { return CreateGCPCloudRoleCredentials(Cfg(), "n", "p1", "[1, 2]"); }, "given role data is not json format"},
      {[this] { return CreateGCPCloudRoleCredentials(Cfg(), "n", "p1", "{bad"); }, "given role data is not json format"},
      {[this] { return CreateMinioCloudRoleCredentials(Cfg(), "n", "p1", "r", ""); }, "external id cannot be empty"},
      {[this] { return CreateAzureCloudCredentials(Cfg(), "n", "", "", "", 1, "", ""); }, "project ID cannot be empty"},
      {[this] { return CreateVsphereCloudCredentials(Cfg(), "n", "p1", "", "", 1, "", ""); }, "username  cannot be empty"},
      {[this] { return CreateVsphereCloudCredentials(Cfg(), "n", "p1", "u", "", 1, "", ""); }, "password cannot be empty"},
      {[this] { return CreateVsphereCloudCredentials(Cfg(), "n", "p1", "u", "p", 1, "", ""); }, "gateway Id cannot be empty"},
      {[this] { return UpdateAWSCloudRoleCredentials(Cfg(), "n", "p1", "r", "", 1); }, "external id cannot be empty"},
      {[this] { return UpdateAzureCloudCredentials(Cfg(), "n", "", "", "", "", ""); }, "project ID cannot be empty"},
      {[this] { return UpdateGCPCloudRoleCredentials(Cfg(), "n", "p1", "\"text\""); }, "given role data is not json format"},
      {[this] { return UpdateVsphereCloudCredentials(Cfg(), "", "p1", "", "", "", ""); }, "name cannot be empty"},
  };
  for (const auto& c : cases) {
    auto r = c.call();
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(r.error().Text(), c.error);
  }
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(Providers, UpdatesReplaceOnlyTheSecretValues) {
  const std::string id = Add("vs", {{"provider", 5}, {"shareMode", "ALL"}, {"credentials", "old"}});
  auto got = UpdateVsphereCloudCredentials(Cfg(), "vs", "p1", "u2", "pw2", "vc2", "gw2");
  ASSERT_TRUE(got) << got.error().Text();
  auto puts = Seen("PUT");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].path, "/edge/v1/projects/p1/providers/" + id + "/");
  auto body = Json::parse(puts[0].body);
  EXPECT_EQ(body["credentials"], R"({"gateway_id":"gw2","password":"pw2","username":"u2","vsphere_server":"vc2"})");
  EXPECT_EQ(body["shareMode"], "ALL");
  EXPECT_EQ(body["provider"], 5);
  EXPECT_EQ(body["name"], "vs");
  // A role update for data backup may leave the external id empty.
  Add("role", {{"provider", 1}});
  EXPECT_TRUE(UpdateAWSCloudRoleCredentials(Cfg(), "role", "p1", "arn:x", "", 2));

  server.ClearJournal();
  auto missing = UpdateAWSCloudAccessKeyCredentials(Cfg(), "nope", "p1", "a", "s", 1, "");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "cloud provider nope does not exist");
  EXPECT_TRUE(Seen("PUT").empty());
}

TEST_F(Providers, DeleteByName) {
  const std::string id = Add("gone");
  ASSERT_TRUE(DeleteCloudProvider(Cfg(), "gone", "p1"));
  EXPECT_EQ(Targets("DELETE"), std::vector<std::string>{"/edge/v1/projects/p1/providers/" + id + "/"});
  EXPECT_EQ(DeleteCloudProvider(Cfg(), "gone", "p1").error().Text(), "cloud provider gone does not exist");
  // Removed by someone else between the look-up and the delete: the platform's 404 reads as
  // the same missing credential.
  const std::string raced = Add("raced");
  server.Script("DELETE", "/edge/v1/projects/p1/providers/" + raced + "/",
                fakeplatform::Response::Text(404, "Failed to get provider"));
  EXPECT_EQ(DeleteCloudProvider(Cfg(), "raced", "p1").error().Text(), "cloud provider raced does not exist");
}

TEST_F(Providers, SharesSendProjectsOnlyForCustom) {
  const std::vector<ShareResourceProject> three{{"a"}, {"b"}, {"c"}};
  struct Case {
    bool assign;
    std::string mode;
    std::vector<ShareResourceProject> projects;
    std::string body;
  };
  const Case cases[] = {
      {true, "ALL", three, R"({"projects":[],"shareMode":"ALL"})"},
      {true, "CUSTOM", {}, R"({"projects":[],"shareMode":"CUSTOM"})"},
      {false, "CUSTOM", three,
       R"({"projects":[{"project_id":"a"},{"project_id":"b"},{"project_id":"c"}],"shareMode":"CUSTOM"})"},
  };
  for (const auto& c : cases) {
    server.ClearJournal();
    auto r = c.assign ? AssignProviderToProjects(Cfg(), "prov-9", "p1", c.mode, c.projects)
                      : UnassignProviderFromProjects(Cfg(), "prov-9", "p1", c.mode, c.projects);
    ASSERT_TRUE(r) << r.error().Text();
    EXPECT_EQ(*r, "{\"status\":\"ok\"}");
    auto posts = Seen("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, std::string("/edge/v1/projects/p1/providers/prov-9/") +
                                 (c.assign ? "assignprojects/" : "unassignprojects/"));
    EXPECT_EQ(Json::parse(posts[0].body), Json::parse(c.body));
  }
}

TEST(ProviderNames, Table) {
  const std::pair<int, const char*> known[] = {{1, "AWS"},   {2, "GCP"},     {3, "AZURE"},
                                               {4, "MINIO"}, {5, "VSPHERE"}, {6, "PELVO"}};
  for (auto [n, name] : known) EXPECT_EQ(ConvertProviderIntToStr(n).value(), name);
  for (int n : {0, 7, -1}) {
    EXPECT_EQ(ConvertProviderIntToStr(n).error().Text(), "provider type " + std::to_string(n) + " does not exist");
  }
}

}  // namespace cloudprovider_test
}  // namespace tkctl::cloudprovider
