// The typed clients of the governance and reporting groups against the fake platform's typed
// road: one sample kind per group is created, read, listed and deleted at the address of its
// scope (system kinds without a project, the others per project), and the status and artifact
// reads of the kinds that offer them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/hub/client/typed/client.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"
#include "pkg/hub/client/typed/billing.h"
#include "pkg/hub/client/typed/cost.h"
#include "pkg/hub/client/typed/dashboard.h"
#include "pkg/hub/client/typed/opa.h"
#include "pkg/hub/client/typed/security.h"
#include "pkg/hub/client/typed/servicemesh.h"
#include "pkg/hub/client/typed/settings.h"
#include "pkg/hub/client/typed/system.h"
#include "pkg/hub/client/typed/tags.h"

namespace tkctl::hub::client::typed {
namespace {

const char* kGovernanceKey = "governance-api-key";

// Apply two objects, read one back, list both, delete one: each request at base + "/" + plural.
template <class KindClient, class Make, class Check>
void ExpectCrud(fakeplatform::FakePlatform& server, const KindClient& kc, const std::string& project,
                const std::string& base, const std::string& plural, Make make, Check check) {
  options::Context ctx = options::Context::Background();
  ASSERT_TRUE(kc.Apply(ctx, make("first"), {}));
  EXPECT_EQ(server.Journal().back().method, "POST");
  EXPECT_EQ(server.Journal().back().path, base + "/" + plural);
  EXPECT_EQ(server.Journal().back().Header("X-Api-Key"), kGovernanceKey);
  ASSERT_TRUE(kc.Apply(ctx, make("second"), {}));
  auto got = kc.Get(ctx, {.Name = "first", .Project = project});
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(server.Journal().back().path, base + "/" + plural + "/first");
  EXPECT_EQ((*got)->metadata->name, "first");
  check(**got);
  auto list = kc.List(ctx, {.Project = project, .Limit = 10, .Offset = 0, .Order = "", .OrderBy = ""});
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ(server.Journal().back().path, base + "/" + plural);
  ASSERT_EQ((*list)->items.size(), 2u);
  EXPECT_EQ((*list)->items[1].metadata->name, "second");
  ASSERT_TRUE(kc.Delete(ctx, {.Name = "first", .Project = project}));
  EXPECT_EQ(server.Journal().back().method, "DELETE");
  EXPECT_EQ(server.Journal().back().path, base + "/" + plural + "/first");
  auto rest = kc.List(ctx, {.Project = project, .Limit = 10, .Offset = 0, .Order = "", .OrderBy = ""});
  ASSERT_TRUE(rest) << rest.error().Text();
  EXPECT_EQ((*rest)->items.size(), 1u);
}

template <class K>
K Named(void (*defaulter)(Hub&), const std::string& name, const std::string& project) {
  K k;
  defaulter(k);
  k.metadata.mutable_get()->name = name;
  k.metadata.mutable_get()->project = project;
  return k;
}

class GovernanceClients : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    fakeplatform::InstallTypedRoad(server_, kGovernanceKey);
    auto c = NewClientWithUserAgent(server_.BaseURL(), kGovernanceKey, "TKCTL/test", {WithInsecureSkipVerify(true)});
    ASSERT_TRUE(c) << c.error().Text();
    client_ = std::move(*c);
  }
  fakeplatform::FakePlatform server_;
  std::unique_ptr<Client> client_;
};

TEST_F(GovernanceClients, SystemAndReportingKindsAtSystemLevel) {
  ExpectCrud(
      server_, client_->SystemV3().CustomRole(), "", "/apis/system.plexora/v3", "customroles",
      [](const std::string& n) {
        auto r = Named<hub::system::CustomRole>(&hub::system::defaultCustomRole, n, "");
        r.spec.mutable_get()->baseRole = "READ_ONLY";
        r.spec.mutable_get()->hovuPolicyList.emplace_back().name = "ops";
        return r;
      },
      [](const hub::system::CustomRole& r) {
        EXPECT_EQ(r.spec->baseRole, "READ_ONLY");
        EXPECT_EQ(r.spec->hovuPolicyList.at(0).name, "ops");
      });
  ExpectCrud(
      server_, client_->DashboardV1().Stat(), "", "/apis/dashboard.zenthal/v1", "stats",
      [](const std::string& n) { return Named<hub::dashboard::Stat>(&hub::dashboard::defaultStat, n, ""); },
      [](const hub::dashboard::Stat& s) { EXPECT_EQ(s.kind, "Stat"); });
  ExpectCrud(
      server_, client_->BillingV1().Metric(), "", "/apis/billing.zenthal/v1", "metrics",
      [](const std::string& n) { return Named<hub::billing::Metric>(&hub::billing::defaultMetric, n, ""); },
      [](const hub::billing::Metric& m) { EXPECT_EQ(m.apiVersion, "billing.zenthal/v1"); });

  // A project's status is read as the project with its shared status.
  options::Context ctx = options::Context::Background();
  auto project = Named<hub::system::Project>(&hub::system::defaultProject, "p1", "");
  project.spec.mutable_get()->clusterResourceQuota.emplace().cpuRequests = "500m";
  project.status.emplace().reason = "ready";
  ASSERT_TRUE(client_->SystemV3().Project().Apply(ctx, project, {}));
  EXPECT_EQ(server_.Journal().back().path, "/apis/system.plexora/v3/projects");
  auto status = client_->SystemV3().Project().Status(ctx, {.Name = "p1", .Project = ""});
  ASSERT_TRUE(status) << status.error().Text();
  EXPECT_EQ(server_.Journal().back().path, "/apis/system.plexora/v3/projects/p1/status");
  EXPECT_EQ((*status)->DigestedStatus()->reason, "ready");
  EXPECT_EQ((*status)->spec->clusterResourceQuota->cpuRequests, "500m");
}

TEST_F(GovernanceClients, PolicyKindsPerProject) {
  ExpectCrud(
      server_, client_->CostV3().CostProfile(), "p1", "/apis/cost.plexora/v3/projects/p1", "costprofiles",
      [](const std::string& n) {
        auto c = Named<hub::cost::CostProfile>(&hub::cost::defaultCostProfile, n, "p1");
        c.spec.mutable_get()->version = "v1";
        c.spec.mutable_get()->installationParams.emplace().other.emplace().cpu = "0.03";
        return c;
      },
      [](const hub::cost::CostProfile& c) {
        EXPECT_EQ(c.Version(), "v1");
        EXPECT_EQ(c.spec->installationParams->other->cpu, "0.03");
      });
  ExpectCrud(
      server_, client_->OpaV3().OPAPolicy(), "p1", "/apis/opa.plexora/v3/projects/p1", "opapolicies",
      [](const std::string& n) {
        auto o = Named<hub::opa::OPAPolicy>(&hub::opa::defaultOPAPolicy, n, "p1");
        o.spec.mutable_get()->constraintList.emplace_back().name = "c1";
        return o;
      },
      [](const hub::opa::OPAPolicy& o) { EXPECT_EQ(o.spec->constraintList.at(0).name, "c1"); });
  ExpectCrud(
      server_, client_->SecurityV3().NetworkPolicyProfile(), "p2", "/apis/security.plexora/v3/projects/p2",
      "networkpolicyprofiles",
      [](const std::string& n) {
        auto p = Named<hub::security::NetworkPolicyProfile>(&hub::security::defaultNetworkPolicyProfile, n, "p2");
        p.spec.mutable_get()->installationParams.emplace().policyEnforcementMode = "default";
        return p;
      },
      [](const hub::security::NetworkPolicyProfile& p) {
        EXPECT_EQ(p.spec->installationParams->policyEnforcementMode, "default");
      });
  ExpectCrud(
      server_, client_->TagsV3().TagGroup(), "p1", "/apis/tags.plexora/v3/projects/p1", "taggroups",
      [](const std::string& n) {
        auto t = Named<hub::tags::TagGroup>(&hub::tags::defaultTagGroup, n, "p1");
        t.spec.mutable_get()->tags.emplace_back().key = "team";
        return t;
      },
      [](const hub::tags::TagGroup& t) { EXPECT_EQ(t.spec->tags.at(0).key, "team"); });
  ExpectCrud(
      server_, client_->SettingsV3().AlertConfiguration(), "p1", "/apis/settings.plexora/v3/projects/p1",
      "alertconfigurations",
      [](const std::string& n) {
        auto a = Named<hub::settings::AlertConfiguration>(&hub::settings::defaultAlertConfiguration, n, "p1");
        a.spec.mutable_get()->emails = {"ops@example.com"};
        return a;
      },
      [](const hub::settings::AlertConfiguration& a) { EXPECT_EQ(a.spec->emails.at(0), "ops@example.com"); });

  // A mesh rule is read back with its artifact files.
  auto make_rule = [](const std::string& n) {
    auto r = Named<hub::servicemesh::ClusterMeshRule>(&hub::servicemesh::defaultClusterMeshRule, n, "p1");
    auto& artifact = r.spec.mutable_get()->artifact.emplace();
    artifact.type = "Yaml";
    auto& file = artifact.uploadedYAML.emplace().paths.emplace_back();
    file.name = "file://peer.yaml";
    file.data = "kind: PeerAuthentication";
    return r;
  };
  ExpectCrud(server_, client_->ServicemeshV3().ClusterMeshRule(), "p1", "/apis/servicemesh.plexora/v3/projects/p1",
             "clustermeshrules", make_rule, [](const hub::servicemesh::ClusterMeshRule& r) {
               EXPECT_EQ(r.ArtifactList().value(), std::vector<std::string>{"file://peer.yaml"});
             });
  options::Context ctx = options::Context::Background();
  auto files = client_->ServicemeshV3().ClusterMeshRule().Artifacts(ctx, {.Name = "second", .Project = "p1"});
  ASSERT_TRUE(files) << files.error().Text();
  EXPECT_EQ(server_.Journal().back().path, "/apis/servicemesh.plexora/v3/projects/p1/clustermeshrules/second/artifacts");
  EXPECT_EQ((*files)->ArtifactGet("file://peer.yaml").value(), "kind: PeerAuthentication");
}

}  // namespace
}  // namespace tkctl::hub::client::typed
