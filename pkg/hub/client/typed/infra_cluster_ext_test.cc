#include <gtest/gtest.h>

#include <set>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::hub::client::typed {
namespace {

const char* kClusterExtKey = "cluster-ext-key";
using Method = ClusterExtClient::Reply (ClusterExtClient::*)(const options::Context&, const options::ExtOptions&) const;

// Every sub-endpoint with the path it must reach for cluster c1 of project p1 when every
// placeholder has a value (see Params below).
struct Row {
  const char* name;
  Method call;
  const char* http;
  const char* path;
};
const std::string kObj = "/apis/infra.plexora/v3/projects/p1/clusters/c1";
const Row kRows[] = {
    {"Bootstrap", &ClusterExtClient::Bootstrap, "GET", "/bootstrap"},
    {"Kubeconfig", &ClusterExtClient::Kubeconfig, "GET", "/kubeconfig"},
    {"PatchWithCallback", &ClusterExtClient::PatchWithCallback, "POST", "/patchwithcallback"},
    {"ApplyWithDryRun", &ClusterExtClient::ApplyWithDryRun, "POST", "/applydryrun"},
    {"ApplyWithNamespaces", &ClusterExtClient::ApplyWithNamespaces, "GET", "/namespaces"},
    {"NodegroupCloudEvents", &ClusterExtClient::NodegroupCloudEvents, "GET", "/nodegroup/ng1/cloudevents"},
    {"AddonCloudEvents", &ClusterExtClient::AddonCloudEvents, "GET", "/addons/ad1/cloudevents"},
    {"ClusterCloudEvents", &ClusterExtClient::ClusterCloudEvents, "GET", "/cloudevents"},
    {"ClusterProvisionCloudEvents", &ClusterExtClient::ClusterProvisionCloudEvents, "GET", "/provision/cloudevents"},
    {"ClusterPowerControl", &ClusterExtClient::ClusterPowerControl, "POST", "/powermanagement"},
    {"GetClusterPowerInfo", &ClusterExtClient::GetClusterPowerInfo, "GET", "/powermanagement"},
    {"ClusterUpgradeInsights", &ClusterExtClient::ClusterUpgradeInsights, "GET", "/upgradeinsights"},
    {"ClusterInsightDetails", &ClusterExtClient::ClusterInsightDetails, "GET", "/upgradeinsights/in1"},
    {"InstallerCmds", &ClusterExtClient::InstallerCmds, "GET", "/installer"},
    {"ClusterEncryptSecrets", &ClusterExtClient::ClusterEncryptSecrets, "POST", "/encryptsecrets"},
    {"AksControlPlaneEdit", &ClusterExtClient::AksControlPlaneEdit, "PUT", "/akscontrolplane"},
    {"PerformVersionSync", &ClusterExtClient::PerformVersionSync, "PUT", "/versionsync"},
    {"ListAksWorkloadIdentities", &ClusterExtClient::ListAksWorkloadIdentities, "GET", "/aksworkloadidentities"},
    {"GetAksWorkloadIdentity", &ClusterExtClient::GetAksWorkloadIdentity, "GET", "/aksworkloadidentities/wi1"},
    {"ApplyAksWorkloadIdentity", &ClusterExtClient::ApplyAksWorkloadIdentity, "POST", "/aksworkloadidentities/wi1"},
    {"DeleteAksWorkloadIdentity", &ClusterExtClient::DeleteAksWorkloadIdentity, "DELETE", "/aksworkloadidentities/wi1"},
    {"ListAksWorkloadIdentityRoleAssignment", &ClusterExtClient::ListAksWorkloadIdentityRoleAssignment, "GET",
     "/aksworkloadidentities/wi1/roleassignments"},
    {"CreateAksWorkloadIdentityRoleAssignment", &ClusterExtClient::CreateAksWorkloadIdentityRoleAssignment, "POST",
     "/aksworkloadidentities/wi1/roleassignments/ra1"},
    {"DeleteAksWorkloadIdentityRoleAssignment", &ClusterExtClient::DeleteAksWorkloadIdentityRoleAssignment, "DELETE",
     "/aksworkloadidentities/wi1/roleassignments/ra1"},
    {"ListAksWorkloadIdentityServiceAccount", &ClusterExtClient::ListAksWorkloadIdentityServiceAccount, "GET",
     "/aksworkloadidentities/wi1/serviceaccounts"},
    {"ApplyAksWorkloadIdentityServiceAccount", &ClusterExtClient::ApplyAksWorkloadIdentityServiceAccount, "POST",
     "/aksworkloadidentities/wi1/serviceaccounts"},
    {"DeleteAksWorkloadIdentityServiceAccount", &ClusterExtClient::DeleteAksWorkloadIdentityServiceAccount, "DELETE",
     "/aksworkloadidentities/wi1/serviceaccounts"},
    {"PELVOClusterNodeManagement", &ClusterExtClient::PELVOClusterNodeManagement, "POST", "/nodes/n1/actions/drain"},
    {"PELVOClusterQuillopCertConfigure", &ClusterExtClient::PELVOClusterQuillopCertConfigure, "POST",
     "/installerconfig"},
    {"CreateAccessEntry", &ClusterExtClient::CreateAccessEntry, "POST", "/createaccessentry"},
    // The ARN's ":" and "/" are percent-encoded so that it stays one path segment.
    {"DeleteAccessEntry", &ClusterExtClient::DeleteAccessEntry, "DELETE",
     "/deleteaccessentry/arn%3Aaws%3Aiam%3A%3A1%3Arole%2Fops"},
    {"UpdateClusterAuthMode", &ClusterExtClient::UpdateClusterAuthMode, "PUT", "/updateclusterauthmode"},
    {"PELVOClusterKubeletExtraArgs", &ClusterExtClient::PELVOClusterKubeletExtraArgs, "POST", "/kubeletextraargs"},
    {"PELVOClusterNodeKubeletExtraArgs", &ClusterExtClient::PELVOClusterNodeKubeletExtraArgs, "POST",
     "/nodes/n1/kubeletextraargs"},
    {"MigrateToAccessEntry", &ClusterExtClient::MigrateToAccessEntry, "POST", "/migratetoaccessentry"},
    {"ClusterEKSAutoMode", &ClusterExtClient::ClusterEKSAutoMode, "POST", "/automode"},
    {"ClusterEditNodeGroup", &ClusterExtClient::ClusterEditNodeGroup, "PUT", "/editnodegroup/ng-2"},
    {"PELVOClusterPlatformVersion", &ClusterExtClient::PELVOClusterPlatformVersion, "POST", "/platformversion"},
    {"PELVOClusterPlatformOptions", &ClusterExtClient::PELVOClusterPlatformOptions, "GET", "/platformoptions"},
    {"ClusterUpdatePELVOScripts", &ClusterExtClient::ClusterUpdatePELVOScripts, "POST", "/updatepelvoscripts"},
};

options::ExtOptions Params() {
  options::ExtOptions o;
  o.Name = "c1";
  o.Project = "p1";
  o.UrlParams = {{"ng_name", "ng1"},           {"addon_name", "ad1"},  {"insight_id", "in1"},
                 {"identity_name", "wi1"},     {"role_assignment_name", "ra1"},
                 {"node_name", "n1"},          {"action_name", "drain"},
                 {"principal_arn", "arn:aws:iam::1:role/ops"}, {"node_group_name", "ng-2"}};
  return o;
}

class ClusterExtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeplatform::FakePlatform::Options o;
    o.https = false;  // plain HTTP keeps eighty requests quick
    server_ = std::make_unique<fakeplatform::FakePlatform>(o);
    ASSERT_TRUE(server_->Start());
    fakeplatform::InstallTypedRoad(*server_, kClusterExtKey);
    // Every sub-endpoint below a cluster answers with what it received; the download
    // endpoints answer YAML text like the platform does. Status and artifacts stay with the
    // typed road.
    for (const char* m : {"GET", "POST", "PUT", "DELETE"}) {
      server_->Route(m, "^/apis/infra\\.plexora/v3/projects/[^/]*/clusters/[^/]*/(?!status$|artifacts$).*",
                     [](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                       if (req.Header("X-Api-Key") != kClusterExtKey) return fakeplatform::Response::Json(401, {{"error", "unauthorized"}});
                       if (req.path.ends_with("/bootstrap") || req.path.ends_with("/kubeconfig")) {
                         fakeplatform::Response r;
                         r.body = "apiVersion: v1\nkind: Config\n";
                         r.content_type = "application/x-tovik-yaml";
                         return r;
                       }
                       if (req.path.ends_with("/applydryrun") && req.body == "fail") {
                         return fakeplatform::Response::Text(202, "accepted later");
                       }
                       return fakeplatform::Response::Json(
                           200, {{"method", req.method}, {"query", req.query}, {"body", req.body}});
                     });
    }
    auto client = NewClientWithUserAgent(server_->BaseURL(), kClusterExtKey, "TKCTL/test", {WithInsecureSkipVerify(true)});
    ASSERT_TRUE(client) << client.error().Text();
    client_ = std::move(*client);
  }
  ClusterExtClient Ext() { return NewClusterExtClient(client_->InfraV3().Dynamic()); }
  fakeplatform::Request Last() { return server_->Journal().back(); }

  std::unique_ptr<fakeplatform::FakePlatform> server_;
  std::unique_ptr<Client> client_;
  options::Context ctx_ = options::Context::Background();
};

TEST_F(ClusterExtTest, EverySubEndpointReachesItsPathWithItsMethod) {
  auto ext = Ext();
  ASSERT_EQ(std::size(kRows), 40u);
  ASSERT_EQ(ClusterSubEndpoints().size(), 40u);
  std::size_t i = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    // The table order is the kind's declaration order.
    EXPECT_EQ(ClusterSubEndpoints()[i++].name, row.name);
    options::ExtOptions o = Params();
    o.Body = std::string(R"({"for":")") + row.name + "\"}";
    auto reply = (ext.*row.call)(ctx_, o);
    ASSERT_TRUE(reply) << reply.error().Text();
    const auto req = Last();
    EXPECT_EQ(req.method, row.http);
    EXPECT_EQ(req.path, kObj + row.path);
    EXPECT_EQ(req.query, "");
    // The body goes out unchanged (a DELETE's too; the test server's HTTP library reads no
    // body of a GET, so there the echo cannot show it).
    const bool get = std::string(row.http) == "GET";
    if (!get) {
      EXPECT_EQ(req.body, o.Body);
    }
    EXPECT_EQ(req.Header("Content-Type"), "application/json");
    EXPECT_EQ(req.Header("X-Api-Key"), kClusterExtKey);
    EXPECT_EQ(req.Header("User-Agent"), "TKCTL/test");
    EXPECT_EQ(reply->Status, 200);
    if (std::string(row.name) == "Bootstrap" || std::string(row.name) == "Kubeconfig") {
      EXPECT_EQ(reply->Body, "apiVersion: v1\nkind: Config\n");
      EXPECT_EQ(reply->ContentType, "application/x-tovik-yaml");
    } else {
      // The reply comes back byte for byte, undecoded.
      auto echoed = nlohmann::json::parse(reply->Body);
      EXPECT_EQ(echoed["method"], row.http);
      if (!get) {
        EXPECT_EQ(echoed["body"], o.Body);
      }
      EXPECT_EQ(reply->ContentType, "application/json");
    }
    // The generic entry by name reaches the same place.
    auto again = ext.Call(row.name, ctx_, o);
    ASSERT_TRUE(again) << again.error().Text();
    EXPECT_EQ(Last().path, kObj + row.path);
    EXPECT_EQ(Last().method, row.http);
  }
  EXPECT_EQ(ext.Call("NoSuchEndpoint", ctx_, Params()).error().Text(), "cluster has no sub-endpoint NoSuchEndpoint");
}

TEST_F(ClusterExtTest, BodilessWritesSayTheyCarryNothing) {
  // A PUT or POST with no described body (version sync, script update) still tells the server
  // its length, so no server waits for a body that never comes.
  auto ext = Ext();
  for (const Row& row : kRows) {
    const std::string http = row.http;
    if (http != "PUT" && http != "POST") continue;
    SCOPED_TRACE(row.name);
    options::ExtOptions o = Params();
    o.Body.clear();
    auto reply = (ext.*row.call)(ctx_, o);
    ASSERT_TRUE(reply) << reply.error().Text();
    EXPECT_EQ(reply->Status, 200);
    EXPECT_EQ(Last().method, http);
    EXPECT_EQ(Last().body, "");
    EXPECT_EQ(Last().Header("Content-Length"), "0");
  }
}

TEST_F(ClusterExtTest, SuffixesAreUniquePerMethod) {
  std::set<std::pair<std::string_view, std::string_view>> seen;
  std::set<std::string_view> names;
  for (const auto& r : ClusterSubEndpoints()) {
    EXPECT_TRUE(seen.insert({r.method, r.suffix}).second) << r.name;
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_TRUE(r.suffix.starts_with("/")) << r.name;
  }
}

TEST_F(ClusterExtTest, QueryParametersAndMissingPlaceholders) {
  auto ext = Ext();
  options::ExtOptions o;
  o.Name = "c";
  o.Project = "p";
  o.UrlParams = {{"node_group_name", "ng1"}};
  o.QueryParams = {{"updateTags", "true"}};
  o.Body = R"({"tags":{"team":"ops"}})";
  auto put = ext.ClusterEditNodeGroup(ctx_, o);
  ASSERT_TRUE(put) << put.error().Text();
  EXPECT_EQ(Last().method, "PUT");
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/p/clusters/c/editnodegroup/ng1");
  EXPECT_EQ(Last().query, "updateTags=true");

  o.QueryParams = {{"updateUserData", ""}, {"updateSecurityGroupsIDs", "false"}, {"updateTags", "true"}};
  ASSERT_TRUE(ext.ClusterEditNodeGroup(ctx_, o));
  EXPECT_EQ(Last().query, "updateSecurityGroupsIDs=false&updateTags=true&updateUserData");

  // An unfilled placeholder reaches the platform as it stands.
  options::ExtOptions bare;
  bare.Name = "c";
  bare.Project = "p";
  ASSERT_TRUE(ext.PELVOClusterNodeManagement(ctx_, bare));
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/p/clusters/c/nodes/{node_name}/actions/{action_name}");
  // Names with reserved characters stay one segment each; one holding "/" is refused.
  bare.Name = "a#b?c";
  bare.Project = "p 1";
  ASSERT_TRUE(ext.GetClusterPowerInfo(ctx_, bare));
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/p%201/clusters/a%23b%3Fc/powermanagement");
  EXPECT_EQ(Last().query, "");
  bare.Name = "a/b";
  auto refused = ext.GetClusterPowerInfo(ctx_, bare);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), R"(invalid name "a/b": a name may not hold "/" or be "." or "..")");
}

TEST_F(ClusterExtTest, ErrorsComeBackUnchanged) {
  auto ext = Ext();
  options::ExtOptions o = Params();
  o.Body = "fail";
  auto r = ext.ApplyWithDryRun(ctx_, o);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to complete request code 202, body accepted later");

  auto wrong = NewClientWithUserAgent(server_->BaseURL(), "other-key", "ua", {WithInsecureSkipVerify(true)});
  ASSERT_TRUE(wrong);
  auto denied = NewClusterExtClient((*wrong)->InfraV3().Dynamic()).GetClusterPowerInfo(ctx_, Params());
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.error().Text(), R"(unable to complete request code 401, body {"error":"unauthorized"})");

  server_->Stop();
  auto down = ext.ClusterCloudEvents(ctx_, Params());
  ASSERT_FALSE(down);
  EXPECT_FALSE(down.error().Text().empty());
}

}  // namespace
}  // namespace tkctl::hub::client::typed

namespace tkctl::hub::client::typed {
namespace {

hub::infra::Cluster ImportedCluster(const std::string& name, const std::string& project) {
  hub::infra::Cluster c;
  hub::infra::defaultCluster(c);
  c.metadata.mutable_get()->name = name;
  c.metadata.mutable_get()->project = project;
  auto& spec = *c.spec.mutable_get();
  spec.type = "imported";
  spec.imported.emplace().kubernetesProvider = "EKS";
  return c;
}

TEST_F(ClusterExtTest, ClusterKindClient) {
  const ClusterClient& clusters = client_->InfraV3().Cluster();
  EXPECT_EQ(clusters.APIVersion(), "infra.plexora/v3");
  EXPECT_EQ(clusters.Kind(), "Cluster");
  ASSERT_TRUE(clusters.Apply(ctx_, ImportedCluster("c1", "p1"), {}));
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/p1/clusters");
  auto sent = nlohmann::json::parse(Last().body);
  EXPECT_EQ(sent["spec"]["type"], "imported");
  EXPECT_EQ(sent["spec"]["config"]["kubernetesProvider"], "EKS");
  ASSERT_TRUE(clusters.Apply(ctx_, ImportedCluster("c2", "p1"), {}));

  auto got = clusters.Get(ctx_, {.Name = "c1", .Project = "p1"});
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/p1/clusters/c1");
  ASSERT_TRUE((*got)->spec->imported);
  EXPECT_EQ((*got)->spec->imported->kubernetesProvider, "EKS");

  auto list = clusters.List(ctx_, {.Project = "p1", .Limit = 10, .Offset = 0, .Order = "", .OrderBy = ""});
  ASSERT_TRUE(list) << list.error().Text();
  ASSERT_EQ((*list)->items.size(), 2u);
  EXPECT_EQ((*list)->items[1].metadata->name, "c2");

  auto status = clusters.Status(ctx_, {.Name = "c1", .Project = "p1"});
  ASSERT_TRUE(status) << status.error().Text();
  EXPECT_EQ(Last().path, "/apis/infra.plexora/v3/projects/p1/clusters/c1/status");

  ASSERT_TRUE(clusters.Delete(ctx_, {.Name = "c1", .Project = "p1"}));
  EXPECT_EQ(Last().method, "DELETE");
  EXPECT_FALSE(clusters.Get(ctx_, {.Name = "c1", .Project = "p1"}));

  // The sub-endpoint client of the kind, new on every call, on the same dynamic client.
  auto ext = clusters.ExtApi();
  ASSERT_TRUE(ext.GetClusterPowerInfo(ctx_, Params()));
  EXPECT_EQ(Last().path, kObj + "/powermanagement");
}

TEST_F(ClusterExtTest, ClusterDocumentWithAnUnknownTypeIsNotSent) {
  auto c = ImportedCluster("c9", "p1");
  c.spec.mutable_get()->type = "openshift";
  const auto before = server_->Journal().size();
  auto r = client_->InfraV3().Cluster().Apply(ctx_, c, {});
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("invalid cluster type: openshift"), std::string::npos) << r.error().Text();
  EXPECT_EQ(server_->Journal().size(), before);
}

}  // namespace
}  // namespace tkctl::hub::client::typed
