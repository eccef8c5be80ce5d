// The typed clients of the delivery kinds (apps, gitops, infra and integrations groups) against
// the fake platform's typed road: every kind client creates, reads, lists and deletes through its
// group accessor, the kinds with a status or artifacts read them, and the gateway downloads
// its information.
#include <gtest/gtest.h>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/kind_life_testing.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "proto/types/hub/eaaspb/eaas.clients.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "pkg/hub/client/typed/infra.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"

namespace tkctl::hub::client::typed {
namespace {

// Runs each delivery kind client through one shared life cycle against a fake server and compares
// what comes back with what was written. The fixture gives its key to TypedRoadTest, whose
// `server` and `client` the tests use, and ExpectCrud passes its work on to ExpectKindLife. A kind
// test takes a group client, then names for each kind the accessor, API version, URL segment and
// defaulter, with one lambda that fills the record and one that checks it. The gateway test stands
// apart: it registers its own route and compares the raw reply.
const char* kDeliveryKey = "delivery-api-key";

class DeliveryClients : public TypedRoadTest {
 protected:
  // TEST_F builds the fixture without arguments, so the key is fixed here instead of being passed
  // in by each test.
  DeliveryClients() : TypedRoadTest(kDeliveryKey) {}

  // One object of the kind created, read, listed, its status and artifacts read where the kind
  // has them, and deleted (kind_life_testing.h). `fill` completes the new record; `check` looks
  // at what Get read back.
  template <class KindClientT, class Record, class Fill, class Check>
  void ExpectCrud(const KindClientT& kinds, const std::string& api_version, const std::string& segment,
                  void (*defaulter)(Hub&), Fill fill, Check check) {
    // Record appears in no function parameter, so it can't be deduced and callers must name it;
    // the client type comes before it in the list and has to be spelled out too. Fill and Check
    // are deduced from the lambdas. An ASSERT_ inside a lambda leaves only that lambda, not the
    // life cycle around it.
    ExpectKindLife<KindClientT, Record>(server, kinds, api_version, segment, defaulter, fill, check);
  }
};


TEST_F(DeliveryClients, AppsKinds) {
  const AppsClient& apps = client->AppsV3();
  EXPECT_EQ(apps.APIVersion(), "apps.plexora/v3");
  const std::string v = "apps.plexora/v3";
  // The version and segment are given as literals instead of being asked of the client, so a kind
  // registered under a wrong path can't agree with itself.
  ExpectCrud<WorkloadClient, hub::apps::Workload>(
      apps.Workload(), v, "workloads", &hub::apps::defaultWorkload,
      [](hub::apps::Workload& w) {
        // Writes to spec go through mutable_get(), while the check reads through the plain arrow.
        w.spec.mutable_get()->version = "v2";
        // status is optional and must be created by emplace() before a field is set. The check
        // expects "deployed" back, so the status has to survive both the create and the read.
        w.status.emplace().reason = "deployed";
      },
      [](const hub::apps::Workload& w) {
        EXPECT_EQ(w.spec->version, "v2");
        EXPECT_EQ(w.status->reason, "deployed");
      });
  ExpectCrud<WorkloadTemplateClient, hub::apps::WorkloadTemplate>(
      apps.WorkloadTemplate(), v, "workloadtemplates", &hub::apps::defaultWorkloadTemplate,
      [](hub::apps::WorkloadTemplate& t) {
        // emplace() returns a reference to the new artifact, so the writes that follow land in the
        // record and not in a copy.
        auto& artifact = t.spec.mutable_get()->artifact.emplace();
        artifact.type = "Yaml";
        // Creates the optional uploadedYAML, then its first path entry, and sets that entry's
        // data; the check finds it again at index 0.
        artifact.uploadedYAML.emplace().paths.emplace_back().data = "kind: ConfigMap";
      },
      [](const hub::apps::WorkloadTemplate& t) {
        // Stops the check when the optional is empty, because the next line dereferences it. The
        // at(0) there throws on an empty list instead of reading past its end.
        ASSERT_TRUE(t.spec->artifact->uploadedYAML);
        EXPECT_EQ(t.spec->artifact->uploadedYAML->paths.at(0).data, "kind: ConfigMap");
      });
  ExpectCrud<CatalogClient, hub::apps::Catalog>(
      apps.Catalog(), v, "catalogs", &hub::apps::defaultCatalog,
      [](hub::apps::Catalog& c) { c.spec.mutable_get()->repository = "bitnami"; },
      [](const hub::apps::Catalog& c) { EXPECT_EQ(c.spec->repository, "bitnami"); });
  // valuesPath is a holder inside the holder spec, so a write needs mutable_get() at both levels.
  ExpectCrud<OverrideClient, hub::apps::Override>(
      apps.Override(), v, "overrides", &hub::apps::defaultOverride,
      [](hub::apps::Override& o) { o.spec.mutable_get()->valuesPath.mutable_get()->data = "a: 1"; },
      [](const hub::apps::Override& o) { EXPECT_EQ(o.spec->valuesPath->data, "a: 1"); });
}

TEST_F(DeliveryClients, InfraKinds) {
  const InfraClient& infra = client->InfraV3();
  const std::string v = "infra.plexora/v3";
  ExpectCrud<AddonOverrideClient, hub::infra::AddonOverride>(
      infra.AddonOverride(), v, "addonoverrides", &hub::infra::defaultAddonOverride,
      [](hub::infra::AddonOverride& o) { o.spec.mutable_get()->resource.mutable_get()->type = "Addon"; },
      [](const hub::infra::AddonOverride& o) { EXPECT_EQ(o.spec->resource->type, "Addon"); });
  ExpectCrud<ClusterQuotaOverrideClient, hub::infra::ClusterQuotaOverride>(
      infra.ClusterQuotaOverride(), v, "clusterquotaoverrides", &hub::infra::defaultClusterQuotaOverride,
      [](hub::infra::ClusterQuotaOverride& o) { o.spec.mutable_get()->type = "Yaml"; },
      [](const hub::infra::ClusterQuotaOverride& o) { EXPECT_EQ(o.spec->type, "Yaml"); });
  ExpectCrud<BlueprintClient, hub::infra::Blueprint>(
      infra.Blueprint(), v, "blueprints", &hub::infra::defaultBlueprint,
      [](hub::infra::Blueprint& b) {
        // The reference points into the vector and stays valid because no further element is added
        // while it is in use.
        auto& ref = b.spec.mutable_get()->componentsCriticality.emplace_back();
        ref.name = "logging";
        // The check compares the enumerator itself, so IsCritical has to be both written and read
        // back correctly for the test to pass.
        ref.isCriticalForSync = types::hub::infrapb::IsCritical::Yes;
      },
      [](const hub::infra::Blueprint& b) {
        EXPECT_EQ(b.spec->componentsCriticality.at(0).isCriticalForSync, types::hub::infrapb::IsCritical::Yes);
      });
  // repo is optional: the fill creates it, and the check asserts that it is there before reading
  // through it.
  ExpectCrud<NamespaceClient, hub::infra::Namespace>(
      infra.Namespace(), v, "namespaces", &hub::infra::defaultNamespace,
      [](hub::infra::Namespace& n) { n.spec.mutable_get()->repo.emplace().repository = "git"; },
      [](const hub::infra::Namespace& n) {
        ASSERT_TRUE(n.spec->repo);
        EXPECT_EQ(n.spec->repo->repository, "git");
      });
  // The value stored is false, and the check counts the key instead of reading the value. What
  // matters is that an entry holding false is still present after the round trip and isn't dropped
  // as if it were unset.
  ExpectCrud<EKSPodIdentityClient, hub::infra::EKSPodIdentity>(
      infra.EKSPodIdentity(), v, "ekspodidentities", &hub::infra::defaultEKSPodIdentity,
      [](hub::infra::EKSPodIdentity& p) { p.spec.mutable_get()->wellKnownPolicies["autoScaler"] = false; },
      [](const hub::infra::EKSPodIdentity& p) { EXPECT_EQ(p.spec->wellKnownPolicies.count("autoScaler"), 1u); });
  ExpectCrud<GatewayClient, hub::infra::Gateway>(
      infra.Gateway(), v, "gateways", &hub::infra::defaultGateway,
      [](hub::infra::Gateway& g) { g.spec.mutable_get()->gatewayType = "EKSA_BM"; },
      [](const hub::infra::Gateway& g) { EXPECT_EQ(g.spec->gatewayType, "EKSA_BM"); });
  ExpectCrud<CredentialsClient, hub::infra::Credentials>(
      infra.Credentials(), v, "credentials", &hub::infra::defaultCredentials,
      [](hub::infra::Credentials& c) {
        // Binds a reference to the spec inside the holder; a plain `auto` would copy it, and the
        // writes below would be lost.
        auto& spec = *c.spec.mutable_get();
        spec.provider = "azure";
        // The provider is a plain string, while the azure block is a separate optional that has to
        // be created on its own. Setting provider alone would leave the check's ASSERT_TRUE
        // failing.
        spec.azure.emplace().clientSecret = "cs";
      },
      [](const hub::infra::Credentials& c) {
        ASSERT_TRUE(c.spec->azure);
        // The secret is expected back exactly as written, neither masked nor left out.
        EXPECT_EQ(c.spec->azure->clientSecret, "cs");
      });
  ExpectCrud<FleetPlanClient, hub::infra::FleetPlan>(
      infra.FleetPlan(), v, "fleetplans", &hub::infra::defaultFleetPlan,
      [](hub::infra::FleetPlan& p) { p.spec.mutable_get()->fleet.emplace().kind = "clusters"; },
      [](const hub::infra::FleetPlan& p) { EXPECT_EQ(p.spec->fleet->kind, "clusters"); });
}

TEST_F(DeliveryClients, IntegrationsKinds) {
  const IntegrationsClient& integrations = client->IntegrationsV3();
  const std::string v = "integrations.plexora/v3";
  ExpectCrud<SecretStoreClient, hub::integrations::SecretStore>(
      integrations.SecretStore(), v, "secretstores", &hub::integrations::defaultSecretStore,
      [](hub::integrations::SecretStore& s) { s.spec.mutable_get()->provider = "Vault"; },
      [](const hub::integrations::SecretStore& s) { EXPECT_EQ(s.spec->provider, "Vault"); });
  ExpectCrud<SecretSealerClient, hub::integrations::SecretSealer>(
      integrations.SecretSealer(), v, "secretsealers", &hub::integrations::defaultSecretSealer,
      [](hub::integrations::SecretSealer& s) {
        s.spec.mutable_get()->version = "v1";
        // Gives the record a revision on purpose. Without it the emptiness check below would pass
        // trivially and would not show that revisions are left out of the round trip.
        s.revisions.emplace_back().key = "never sent";
      },
      [](const hub::integrations::SecretSealer& s) {
        EXPECT_EQ(s.spec->version, "v1");
        EXPECT_TRUE(s.revisions.empty());
      });
  ExpectCrud<SecretProviderClassClient, hub::integrations::SecretProviderClass>(
      integrations.SecretProviderClass(), v, "secretproviderclasses", &hub::integrations::defaultSecretProviderClass,
      [](hub::integrations::SecretProviderClass& s) { s.spec.mutable_get()->parameters["region"] = "eu-west-1"; },
      [](const hub::integrations::SecretProviderClass& s) { EXPECT_EQ(s.spec->parameters.at("region"), "eu-west-1"); });
  // Looks at the last request of the life cycle just finished: object "one" in project p1. It has
  // to stay directly after that call, because the next ExpectCrud adds its own requests to the
  // journal.
  EXPECT_EQ(server.Journal().back().path, "/apis/integrations.plexora/v3/projects/p1/secretproviderclasses/one");
  ExpectCrud<RepositoryClient, hub::integrations::Repository>(
      integrations.Repository(), v, "repositories", &hub::integrations::defaultRepository,
      [](hub::integrations::Repository& r) { r.spec.mutable_get()->ssh.emplace().privateKey = "KEY"; },
      [](const hub::integrations::Repository& r) {
        ASSERT_TRUE(r.spec->ssh);
        EXPECT_EQ(r.spec->ssh->privateKey, "KEY");
      });
  // jsonKeyData is a string that happens to hold JSON. It has to come back as the two characters
  // {} and not as a parsed object.
  ExpectCrud<ContainerRegistryClient, hub::integrations::ContainerRegistry>(
      integrations.ContainerRegistry(), v, "containerregistries", &hub::integrations::defaultContainerRegistry,
      [](hub::integrations::ContainerRegistry& r) { r.spec.mutable_get()->gcp.emplace().jsonKeyData = "{}"; },
      [](const hub::integrations::ContainerRegistry& r) {
        ASSERT_TRUE(r.spec->gcp);
        EXPECT_EQ(r.spec->gcp->jsonKeyData, "{}");
      });
}

TEST_F(DeliveryClients, GitopsKinds) {
  const GitopsClient& gitops = client->GitopsV3();
  const std::string v = "gitops.plexora/v3";
  // Ties the client's own version to the literal used for the kinds below.
  EXPECT_EQ(gitops.APIVersion(), v);
  ExpectCrud<AgentClient, hub::gitops::Agent>(
      gitops.Agent(), v, "agents", &hub::gitops::defaultAgent,
      [](hub::gitops::Agent& a) {
        a.spec.mutable_get()->type = "Docker";
        // As with Workload, the status is set by the fill, so the later read has something to
        // return.
        a.status.emplace().reason = "running";
      },
      [](const hub::gitops::Agent& a) {
        EXPECT_EQ(a.spec->type, "Docker");
        EXPECT_EQ(a.status->reason, "running");
      });
  // The whole vector is compared, so a missing, extra or reordered agent fails the check, not just
  // a wrong first entry.
  ExpectCrud<AgentPoolClient, hub::gitops::AgentPool>(
      gitops.AgentPool(), v, "agentpools", &hub::gitops::defaultAgentPool,
      [](hub::gitops::AgentPool& p) { p.spec.mutable_get()->agents = {"a1"}; },
      [](const hub::gitops::AgentPool& p) { EXPECT_EQ(p.spec->agents, std::vector<std::string>{"a1"}); });
  ExpectCrud<InfraProvisionerClient, hub::gitops::InfraProvisioner>(
      gitops.InfraProvisioner(), v, "infraprovisioners", &hub::gitops::defaultInfraProvisioner,
      [](hub::gitops::InfraProvisioner& p) {
        auto& spec = *p.spec.mutable_get();
        spec.type = "Terraform";
        // The terraform block is optional and independent of the type string set above, so it is
        // created explicitly.
        spec.terraform.emplace().version = "1.5";
      },
      [](const hub::gitops::InfraProvisioner& p) {
        ASSERT_TRUE(p.spec->terraform);
        EXPECT_EQ(p.spec->terraform->version, "1.5");
      });
  // emplace_back() returns the new element, which lets the field be set in the same expression.
  // The slash in the value needs no escaping because it travels in the body and not in the URL.
  ExpectCrud<SecretGroupClient, hub::gitops::SecretGroup>(
      gitops.SecretGroup(), v, "secretgroups", &hub::gitops::defaultSecretGroup,
      [](hub::gitops::SecretGroup& g) { g.spec.mutable_get()->secrets.emplace_back().filePath = "aws/credentials"; },
      [](const hub::gitops::SecretGroup& g) { EXPECT_EQ(g.spec->secrets.at(0).filePath, "aws/credentials"); });
  ExpectCrud<PipelineClient, hub::gitops::Pipeline>(
      gitops.Pipeline(), v, "pipelines", &hub::gitops::defaultPipeline,
      [](hub::gitops::Pipeline& p) {
        auto& stage = p.spec.mutable_get()->stages.emplace_back();
        stage.name = "deploy";
        stage.type = "DeployWorkload";
        // The first workload is the stage's optional block, the second the string field inside it.
        // The check reads back through the same two levels.
        stage.workload.emplace().workload = "web";
      },
      [](const hub::gitops::Pipeline& p) { EXPECT_EQ(p.spec->stages.at(0).workload->workload, "web"); });
}

TEST_F(DeliveryClients, EaasKinds) {
  const EaasClient& eaas = client->EaasV1();
  EXPECT_EQ(eaas.APIVersion(), "eaas.zenthal/v1");
  ExpectCrud<ConfigContextClient, hub::eaas::ConfigContext>(
      eaas.ConfigContext(), "eaas.zenthal/v1", "configcontexts", &hub::eaas::defaultConfigContext,
      [](hub::eaas::ConfigContext& c) {
        auto& env = c.spec.mutable_get()->envs.emplace_back();
        env.key = "REGION";
        env.value = "eu-west-1";
      },
      [](const hub::eaas::ConfigContext& c) {
        // Guards the index below: operator[] on an empty vector is undefined, unlike the at() used
        // in other checks.
        ASSERT_EQ(c.spec->envs.size(), 1u);
        EXPECT_EQ(c.spec->envs[0].value, "eu-west-1");
      });
  ExpectCrud<DriverClient, hub::eaas::Driver>(
      eaas.Driver(), "eaas.zenthal/v1", "drivers", &hub::eaas::defaultDriver,
      [](hub::eaas::Driver& d) { d.spec.mutable_get()->readme = "how to"; },
      [](const hub::eaas::Driver& d) { EXPECT_EQ(d.spec->readme, "how to"); });
  ExpectCrud<WorkflowHandlerClient, hub::eaas::WorkflowHandler>(
      eaas.WorkflowHandler(), "eaas.zenthal/v1", "workflowhandlers", &hub::eaas::defaultWorkflowHandler,
      [](hub::eaas::WorkflowHandler& h) { h.spec.mutable_get()->config.emplace().type = "http"; },
      [](const hub::eaas::WorkflowHandler& h) { EXPECT_EQ(h.spec->config->type, "http"); });
}

TEST_F(DeliveryClients, EaasEnvironmentKinds) {
  const EaasClient& eaas = client->EaasV1();
  ExpectCrud<EnvironmentTemplateClient, hub::eaas::EnvironmentTemplate>(
      eaas.EnvironmentTemplate(), "eaas.zenthal/v1", "environmenttemplates", &hub::eaas::defaultEnvironmentTemplate,
      [](hub::eaas::EnvironmentTemplate& t) { t.spec.mutable_get()->version = "v2"; },
      [](const hub::eaas::EnvironmentTemplate& t) { EXPECT_EQ(t.spec->version, "v2"); });
  ExpectCrud<ResourceTemplateClient, hub::eaas::ResourceTemplate>(
      eaas.ResourceTemplate(), "eaas.zenthal/v1", "resourcetemplates", &hub::eaas::defaultResourceTemplate,
      [](hub::eaas::ResourceTemplate& t) { t.spec.mutable_get()->provider = "terraform"; },
      [](const hub::eaas::ResourceTemplate& t) { EXPECT_EQ(t.spec->provider, "terraform"); });
  ExpectCrud<ResourceClient, hub::eaas::Resource>(
      eaas.Resource(), "eaas.zenthal/v1", "resources", &hub::eaas::defaultResource,
      [](hub::eaas::Resource& r) { r.spec.mutable_get()->variables.emplace_back().name = "cidr"; },
      [](const hub::eaas::Resource& r) { EXPECT_EQ(r.spec->variables.at(0).name, "cidr"); });
  // The field is called template_ because template is a C++ keyword.
  ExpectCrud<EnvironmentClient, hub::eaas::Environment>(
      eaas.Environment(), "eaas.zenthal/v1", "environments", &hub::eaas::defaultEnvironment,
      [](hub::eaas::Environment& e) { e.spec.mutable_get()->template_.emplace().name = "web"; },
      [](const hub::eaas::Environment& e) { EXPECT_EQ(e.spec->template_->name, "web"); });
  // Both lambdas are empty, so this kind goes through its life with nothing added to the record,
  // and no field is compared here.
  ExpectCrud<EnvironmentUtilityClient, hub::eaas::EnvironmentUtility>(
      eaas.EnvironmentUtility(), "eaas.zenthal/v1", "environmentutilities", &hub::eaas::defaultEnvironmentUtility,
      [](hub::eaas::EnvironmentUtility&) {}, [](const hub::eaas::EnvironmentUtility&) {});
}

TEST_F(DeliveryClients, GatewayDownloadReturnsTheReplyAsSent) {
  const std::string body = R"({"gatewayResponse":"install: gw-1"})";
  // The pattern is anchored at both ends and its dots are escaped, so it matches this one path and
  // no longer or similar one. The handler captures body by value and so keeps its own copy for
  // when the request arrives.
  server.Route("GET", R"(^/apis/infra\.plexora/v3/projects/p1/gateways/gw-1/download$)",
               [body](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                 fakeplatform::Response r;
                 // Only the body is set. The status 200 and the JSON content type expected below
                 // therefore come from the fake platform's side and not from this handler.
                 r.body = body;
                 return r;
               });
  options::ExtOptions opts;
  // Name and Project fill the path: "gw-1" becomes /gateways/gw-1/ and "p1" becomes /projects/p1/,
  // which is what the route above matches.
  opts.Name = "gw-1";
  opts.Project = "p1";
  auto reply = client->InfraV3().Gateway().ExtApi().Download(options::Context::Background(), opts);
  // The message after << is evaluated only when the assertion fails, so error() isn't called on a
  // successful reply.
  ASSERT_TRUE(reply) << reply.error().Text();
  // The body is compared as text, with no decoding between, so even a change of spacing in the
  // JSON would show.
  EXPECT_EQ(reply->Body, body);
  EXPECT_EQ(reply->Status, 200);
  EXPECT_EQ(reply->ContentType, "application/json");
  EXPECT_EQ(server.Journal().back().method, "GET");
  EXPECT_EQ(server.Journal().back().path, "/apis/infra.plexora/v3/projects/p1/gateways/gw-1/download");
}

}  // namespace
}  // namespace tkctl::hub::client::typed
