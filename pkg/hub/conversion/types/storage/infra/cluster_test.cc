// Cluster on the v1 road: round trip per cluster type, inputs unchanged, metadata keys, proxy and
// blueprint rules, the status digest with task sets and the bootstrap URL, the choice of road,
// and what stays written on each failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/infra/cluster_testing.h"
#include "pkg/runtime/record/json.h"

namespace tkctl::hub::storage::infra {
namespace cluster_test {

using Rec = infrapb::Cluster;
using HS = commonpb::ConditionStatus;

using Fixture = ClusterFixture;

// A hub cluster of the type with what every type carries.
Rec HubOf(const std::string& type) {
  Rec h;
  h.metadata = HubMetadata("c1", "edge site", {{"env", "prod"}}, {{"owner", "ops"}}, ProjectIDText(5));
  auto& spec = h.spec.emplace();
  spec.type = type;
  spec.cloudCredentials = "cred1";
  spec.crossAccountRoleArn = "arn:role";
  auto& sh = spec.sharing.emplace();
  sh.enabled = true;
  sh.projects.emplace_back().name = "p1";
  sh.projects.emplace_back().name = "p2";
  auto& scp = spec.systemComponentsPlacement.emplace();
  scp.nodeSelector = {{"role", "infra"}};
  scp.tolerations.emplace_back().key = "dedicated";
  auto& ds = scp.daemonSetOverride.emplace();
  ds.nodeSelectionEnabled = true;
  ds.tolerations.emplace_back().effect = "NoSchedule";
  return h;
}

template <class P>
void FillProxy(P& p) {
  p.httpProxy = "http://h:1";
  p.httpsProxy = "https://s:2";
  p.noProxy = "10.0.0.0/8";
  p.proxyAuth = "user:pw";
  p.allowInsecureBootstrap = true;
  p.enabled = true;
  p.bootstrapCA = "CA";
}

Rec HubPerType(const std::string& type) {
  Rec h = HubOf(type);
  auto& spec = h.spec.emplace();
  if (type == "pelvo") {
    FillProxy(spec.proxy.emplace());
    spec.blueprint = infrapb::ClusterBlueprint{"bp", "v2"};
    auto& p = spec.pelvo.emplace();
    p.location = "dc1";
    p.kubernetesVersion = "v1.29.1";
    p.network.emplace().cni.emplace();  // the Pelvo conversion always writes both
  } else {
    FillProxy(spec.proxyConfig.emplace());
    spec.blueprintConfig = infrapb::BlueprintConfig{"bp", "v1"};
  }
  if (type == "aws-eks") spec.eks.emplace().raw = std::string("{\"a\":\0\"}", 8);
  if (type == "imported") spec.imported = infrapb::ImportedV3ConfigObject{"onprem", "k3s", "eu"};
  if (type == "aks") {
    auto r = record::UnmarshalJSON(infrapb::AksV3ConfigObject::kTable, &spec.aks.emplace(),
                                   R"({"kind": "aksClusterConfig", "metadata": {"name": "c1"},
                                       "spec": {"managedCluster": {"location": "westeurope",
                                                                   "properties": {"dnsPrefix": "c1"}},
                                                "resourceGroupName": "rg1", "subscriptionID": "sub"}})");
    EXPECT_TRUE(r) << r.error().Text();
  }
  return h;
}

TEST(Cluster, HubToStoredToHubPerType) {
  for (const std::string type : {"aws-eks", "imported", "aks", "pelvo", "custom"}) {
    SCOPED_TRACE(type);
    Fixture fx;
    const Rec in = HubPerType(type);
    Rec got = RoundTrip(fx, in, [&] {
      const auto& s = fx.object;
      EXPECT_EQ(s.typeMeta.kind, in.kind);
      EXPECT_EQ(s.metadata.annotations.at("corvane/description"), "edge site");
      EXPECT_EQ(s.spec.type, type);
      ASSERT_TRUE(s.spec.proxyConfig);
      EXPECT_EQ(s.spec.proxyConfig->httpProxy, "http://h:1");
      EXPECT_EQ(s.spec.proxyConfig->httpsProxy, "https://s:2");
      ASSERT_TRUE(s.spec.sharing);
      EXPECT_EQ(s.spec.sharing->projects.size(), 2u);
      EXPECT_EQ(s.spec.eksConfig.get() != nullptr, type == "aws-eks");
      EXPECT_EQ(s.spec.importedConfig.get() != nullptr, type == "imported");
      EXPECT_EQ(s.spec.aksConfig.get() != nullptr, type == "aks");
      EXPECT_EQ(s.spec.pelvoConfig.get() != nullptr, type == "pelvo");
      // What the platform adds before the record is read back.
      fx.object.metadata.ID = "cid";
      fx.object.metadata.requestMeta.projectID = 5;
      fx.object.metadata.modifiedAt = record::Time::Unix(1700000000, 5);
    });
    // Not carried: the id and the modification time come from the platform.
    EXPECT_EQ(got.metadata->id, "cid");
    ASSERT_TRUE(got.metadata->modifiedAt);
    EXPECT_EQ(got.metadata->modifiedAt->seconds, 1700000000);
    got.metadata.emplace().id.clear();
    got.metadata.emplace().modifiedAt.reset();
    if (type == "aks") got.spec.emplace().aks.emplace().apiVersion = in.spec->aks->apiVersion;
    EXPECT_EQ(got, in) << got.String() << "\n----\n" << in.String();
  }
}

TEST(Cluster, PelvoProxyRepeatsTheWinningProxy) {
  Fixture fx;
  Rec in = HubPerType("pelvo");
  auto& other = in.spec.emplace().proxyConfig.emplace();
  other.httpProxy = "http://loser";
  fx.rec() = in;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  const auto& s = fx.object.spec;
  EXPECT_EQ(s.proxyConfig->httpProxy, "http://h:1");
  EXPECT_EQ(s.proxyConfig->httpsProxy, "https://s:2");
  ASSERT_TRUE(s.pelvoConfig->proxy);
  const auto& px = *s.pelvoConfig->proxy;
  EXPECT_TRUE(px.enabled);
  EXPECT_EQ(px.httpProxy, "http://h:1");
  EXPECT_EQ(px.httpsProxy, "https://s:2");
  EXPECT_EQ(px.noProxy, "10.0.0.0/8");
  EXPECT_EQ(px.proxyRootCA, "CA");
  EXPECT_TRUE(px.tlsTerminate);
  EXPECT_EQ(s.pelvoConfig->location, "dc1");
}

TEST(Cluster, BlueprintAloneIsStoredAsBlueprintConfigAndShownByType) {
  for (const std::string type : {"pelvo", "aws-eks"}) {
    SCOPED_TRACE(type);
    Fixture fx;
    Rec in = HubPerType(type);
    auto& spec = in.spec.emplace();
    spec.blueprintConfig.reset();
    spec.blueprint = infrapb::ClusterBlueprint{"only", "v9"};
    fx.rec() = in;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    ASSERT_TRUE(fx.object.spec.blueprintConfig);
    EXPECT_EQ(fx.object.spec.blueprintConfig->name, "only");
    EXPECT_EQ(fx.object.spec.blueprintConfig->version, "v9");
    auto out = fx.FreshHub();
    ASSERT_TRUE(fx.conv->ConvertTo(*out));
    const auto& back = *dynamic_cast<Rec&>(*out).spec;
    EXPECT_EQ(back.blueprint.get() != nullptr, type == "pelvo");
    EXPECT_EQ(back.blueprintConfig.get() != nullptr, type != "pelvo");
    EXPECT_EQ(type == "pelvo" ? back.blueprint->name : back.blueprintConfig->name, "only");
  }
}

v1::Cluster StoredOf(const std::string& type) {
  v1::Cluster s;
  s.typeMeta.kind = "Cluster";
  s.metadata = StoredMetadata(
      "c1", "cid",
      {{"corvane/published", "true"}, {"corvane/pspPolicyType", "x"}, {"corvane/clusterName", "c1"}, {"team", "t"}},
      {{"corvane/description", "d"}, {"corvane/resource-hash", "h"}, {"a", "b"}}, 5, record::Time::Unix(100, 0),
      record::Time::Unix(200, 0));
  s.spec.type = type;
  auto& px = s.spec.proxyConfig.emplace();
  px.httpProxy = "http://h";
  px.httpsProxy = "https://s";
  s.spec.sharing.emplace().projects.emplace_back().name = "p1";
  if (type == "aws-eks") s.spec.eksConfig.emplace().raw = "{}";
  if (type == "imported") s.spec.importedConfig.emplace().location = "eu";
  return s;
}

TEST(Cluster, MetadataKeysAndKind) {
  Fixture fx;
  fx.rec().status.emplace().id = "kept";
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, StoredOf("aws-eks")));
  const auto& md = *fx.rec().metadata;
  EXPECT_EQ(md.description, "d");
  EXPECT_EQ(md.annotations, (std::map<std::string, std::string>{{"a", "b"}}));
  // The v1 road keeps the cluster labels the v2 road removes.
  EXPECT_EQ(md.labels, (std::map<std::string, std::string>{{"corvane/clusterName", "c1"}, {"team", "t"}}));
  EXPECT_EQ(md.projectID, ProjectIDText(5));
  EXPECT_EQ(fx.rec().kind, "Cluster");
  EXPECT_EQ(fx.rec().apiVersion, "infra.plexora/v3");
  // No stored status: the hub status is left as it was.
  EXPECT_EQ(fx.rec().status->id, "kept");
  EXPECT_EQ(fx.rec().spec->eks->raw, "{}");

  // An empty stored kind (the type header is not a database column) empties the hub kind.
  fx.object.typeMeta.kind.clear();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().kind, "");
}

TEST(Cluster, ModificationTimeKeepsTheLaterOne) {
  struct Case {
    int64_t hub_seconds;
    int64_t want;
  } cases[] = {{300, 300}, {150, 200}};
  for (const auto& c : cases) {
    Fixture fx;
    fx.object = StoredOf("custom");
    fx.rec().metadata.emplace().modifiedAt = record::Timestamp{c.hub_seconds, 0};
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, c.want);
  }
}

TEST(Cluster, UpperCaseAksSetsNoMemberAndGkeIsRefused) {
  Fixture fx;
  fx.object = StoredOf("AKS");
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& spec = *fx.rec().spec;
  EXPECT_EQ(spec.type, "AKS");
  EXPECT_FALSE(spec.aks);
  EXPECT_EQ(spec.proxyConfig->httpsProxy, "https://s");
  EXPECT_EQ(spec.sharing->projects.size(), 1u);
  EXPECT_EQ(fx.rec().metadata->name, "c1");

  for (const std::string type : {"gke", "GKE", "Gke"}) {
    Fixture g;
    g.object = StoredOf(type);
    auto r = g.conv->ConvertTo(*g.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "invalid hub convertor invoked for GKE cluster type");
    EXPECT_TRUE(g.Logged("In ConvertTo: Found GKE Config. We should not be here... ConvertToGke should have been "
                         "called for GKE already. "));
    // Metadata and kind are written, the spec is not.
    EXPECT_EQ(g.rec().metadata->name, "c1");
    EXPECT_EQ(g.rec().kind, "Cluster");
    EXPECT_EQ(g.rec().spec->type, "");
  }
}

TEST(Cluster, StatusDigestByInfraStatus) {
  struct Case {
    v1::InfraStatus infra;
    const char* type;
    HS status;
    const char* reason;
  } cases[] = {
      {v1::InfraStatus::ClusterOperationNone, "ClusterOperationSubmitted", HS::StatusNotSet, "clusterOperation not applied"},
      {v1::InfraStatus::ClusterOperationSubmitted, "ClusterOperationSubmitted", HS::StatusSubmitted,
       "clusterOperation is being applied"},
      {v1::InfraStatus::ClusterOperationApplied, "ClusterOperationApplied", HS::StatusOK, "clusterOperation is applied"},
      {v1::InfraStatus::ClusterOperationFailed, "ClusterOperationFailed", HS::StatusFailed, "clusterOperation failed"},
      {static_cast<v1::InfraStatus>(9), "ClusterOperationSubmitted", HS::StatusNotSet, "clusterOperation not applied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    Fixture fx;
    fx.object = StoredOf("aws-eks");
    fx.object.status.emplace().infraStatus = c.infra;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    ASSERT_TRUE(fx.rec().status);
    const auto& st = *fx.rec().status;
    // Without clusterStatus: only the digest and an empty task-set list.
    infrapb::ClusterStatus want;
    auto& cs = want.commonStatus.emplace();
    cs.conditionType = c.type;
    cs.conditionStatus = c.status;
    cs.reason = c.reason;
    cs.lastUpdated = record::Timestamp{200, 0};
    EXPECT_EQ(st, want);
  }
}

TEST(Cluster, FailedReasonComesFromTheFirstTaskSetOnly) {
  for (int failed_at : {0, 1}) {
    Fixture fx;
    fx.object = StoredOf("aws-eks");
    fx.object.status.emplace().infraStatus = v1::InfraStatus::ClusterOperationFailed;
    auto& cs = fx.object.clusterStatus.emplace();
    for (int i = 0; i < 2; ++i) {
      auto& t = cs.lastTasksets.emplace_back();
      t.tasksetId = "t" + std::to_string(i);
      t.tasksetStatus = i == failed_at ? "PROVISION_TASKSET_STATUS_FAILED" : "PROVISION_TASKSET_STATUS_COMPLETE";
      t.errorSummary = "quota exceeded " + std::to_string(i);
    }
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().status->commonStatus->reason, failed_at == 0 ? "quota exceeded 0" : "clusterOperation failed");
  }
}

v1::ClusterStatus FullClusterStatus() {
  v1::ClusterStatus cs;
  cs.id = "sid";
  cs.name = "c1";
  cs.displayName = "C One";
  cs.createdAt = record::Time::Unix(1000, 7);
  cs.ProvisionStatus = "CLUSTER_PROVISION_COMPLETE";
  cs.provisionStatusReason = "done";
  auto& vault = cs.extra.emplace().vaultIntegration.emplace();
  vault.enabled = true;
  vault.secretStore = "ss";
  vault.auxiliaryTask = "aux";
  cs.blueprint = v1::BlueprintStatus{"bp", "v1"};
  cs.controPlane.emplace().kubeVersion = "v1.29";
  auto& aks = cs.aks.emplace();
  aks.identityProfile.emplace().clusterIdentity = v1::ClusterIdentityStatus{"pid", "tid"};
  auto& pool = aks.nodepools.emplace_back();
  pool.name = "np1";
  pool.id = "npid";
  pool.kubeVersion = "1.29";
  pool.nodeImageVersion = "AKSUbuntu-2204";
  pool.createdAt = record::Time::Unix(2000, 0);
  pool.provisionStatus = "OK";
  aks.latestK8sVersion = "1.30";
  aks.oidcIssuerUrl = "https://oidc";
  aks.workloadIdentityProfile.emplace().workload_identity_enabled = true;
  auto& wi = aks.edgeResources.emplace_back();
  wi.id = "e1";
  wi.name = "wi1";
  wi.edgeResourceType = "AksWorkloadIdentity";
  wi.createdAt = record::Time::Unix(3000, 0);
  auto& wis = wi.aksWorkloadIdentityStatus.emplace();
  wis.workloadIdentityProfileStatus = v1::AksWorkloadIdentityProfileStatus{"wi1", "client", "principal"};
  auto& ra = wis.roleAssignmentsStatus.emplace_back();
  ra.name = "ra1";
  ra.roleDefinitionId = "rd";
  ra.roleAssignmentUuid = "uuid";
  ra.createdAt = record::Time::Unix(4000, 0);
  auto& sa = wis.serviceAccountsStatus.emplace_back();
  sa.name = "sa1";
  sa.namespace_ = "ns";
  sa.federatedIdentityCredentialName = "fic";
  sa.createdAt = record::Time::Unix(5000, 0);
  auto& other = aks.edgeResources.emplace_back();
  other.name = "lb";
  other.edgeResourceType = "LoadBalancer";
  other.aksWorkloadIdentityStatus.emplace().workloadIdentityProfileStatus.emplace().name = "not carried";
  cs.pelvo.emplace().nodes.push_back(v1::PelvoNodeStatus{"n1", "Ready"});
  auto& c1 = cs.conditions.emplace_back();
  c1.type = v1::ClusterConditionType::ClusterReady;
  c1.status = v1::ConditionStatus::True;
  c1.lastUpdated = record::Time::Unix(6000, 0);
  c1.reason = "ready";
  auto& c2 = cs.conditions.emplace_back();
  c2.type = v1::ClusterConditionType::ClusterCheckInSucceeded;
  c2.status = v1::ConditionStatus::Unknown;
  auto& task = cs.lastTasksets.emplace_back();
  task.tasksetId = "ts1";
  task.tasksetStatus = "PROVISION_TASKSET_STATUS_COMPLETE";
  task.comments = "c";
  auto& op = task.tasksetOperations.emplace_back();
  op.operationName = "create";
  op.resourceName = "stack";
  op.operationStatus = "FAILED";
  op.subOperations = {"s1", "s2"};
  auto& cf = op.cloudErrorMessage.emplace().AwsCloudFormationErrors.emplace();
  cf.component = "cfn";
  cf.errors.emplace_back().reason = "limit";
  return cs;
}

infrapb::StatusTime At(int64_t seconds, int32_t nanos = 0) {
  infrapb::StatusTime t;
  t.value = record::Timestamp{seconds, nanos};
  return t;
}

TEST(Cluster, StatusFromClusterStatus) {
  Fixture fx;
  v1::Cluster stored = StoredOf("aks");
  stored.spec.type = "custom";
  stored.status.emplace().infraStatus = v1::InfraStatus::ClusterOperationApplied;
  stored.clusterStatus = FullClusterStatus();
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, stored));
  const auto& st = *fx.rec().status;
  EXPECT_EQ(st.id, "sid");
  EXPECT_EQ(st.displayName, "C One");
  EXPECT_EQ(st.provisionStatus, "CLUSTER_PROVISION_COMPLETE");
  EXPECT_EQ(st.provisionStatusReason, "done");
  EXPECT_EQ(*st.createdAt, At(1000, 7));
  EXPECT_EQ(st.extra->vaultIntegration->secretStore, "ss");
  EXPECT_EQ(st.extra->vaultIntegration->auxiliaryTask, "aux");
  EXPECT_EQ(st.blueprint->version, "v1");
  EXPECT_FALSE(st.controPlane);
  EXPECT_FALSE(st.gke);
  EXPECT_FALSE(st.imported);

  const auto& aks = *st.aks;
  EXPECT_EQ(aks.identityProfile->clusterIdentity->tenantId, "tid");
  EXPECT_FALSE(aks.identityProfile->kubeletIdentity);
  ASSERT_EQ(aks.nodepools.size(), 1u);
  EXPECT_EQ(aks.nodepools[0].kubeVersion, "1.29");
  EXPECT_EQ(aks.nodepools[0].nodeImageVersion, "") << "not carried";
  EXPECT_EQ(*aks.nodepools[0].createdAt, At(2000));
  EXPECT_EQ(aks.latestK8sVersion, "1.30");
  EXPECT_EQ(aks.OidcIssuerUrl, "https://oidc");
  EXPECT_FALSE(aks.workloadIdentityProfile) << "not carried";
  ASSERT_EQ(aks.edgeResources.size(), 2u);
  const auto& wi = aks.edgeResources[0];
  EXPECT_EQ(*wi.createdAt, At(3000));
  const auto& wis = *wi.aksWorkloadIdentityStatus;
  EXPECT_EQ(wis.workloadIdentityProfileStatus->clientId, "client");
  ASSERT_EQ(wis.roleAssignmentsStatus.size(), 1u);
  EXPECT_EQ(wis.roleAssignmentsStatus[0].roleAssignmentUuid, "uuid");
  EXPECT_EQ(*wis.roleAssignmentsStatus[0].createdAt, At(4000));
  ASSERT_EQ(wis.serviceAccountsStatus.size(), 1u);
  EXPECT_EQ(wis.serviceAccountsStatus[0].namespace_, "ns");
  EXPECT_EQ(*wis.serviceAccountsStatus[0].createdAt, At(5000));
  EXPECT_EQ(aks.edgeResources[1].name, "lb");
  EXPECT_FALSE(aks.edgeResources[1].aksWorkloadIdentityStatus) << "only for AksWorkloadIdentity";
  EXPECT_EQ(*aks.edgeResources[1].createdAt, At(-62135596800)) << "always set";

  ASSERT_EQ(st.pelvo->nodes.size(), 1u);
  EXPECT_EQ(st.pelvo->nodes[0].status, "Ready");
  EXPECT_TRUE(st.pelvo->conditions.empty());

  ASSERT_EQ(st.conditions.size(), 2u);
  EXPECT_EQ(st.conditions[0].type, infrapb::ClusterConditionType::ClusterReady);
  EXPECT_EQ(st.conditions[0].status, infrapb::V3ConditionStatus::True);
  EXPECT_EQ(*st.conditions[0].lastUpdated, At(6000));
  EXPECT_EQ(st.conditions[0].reason, "ready");
  EXPECT_EQ(st.conditions[1].type, infrapb::ClusterConditionType::ClusterCheckInSucceeded);
  EXPECT_EQ(st.conditions[1].status, infrapb::V3ConditionStatus::Unknown);
  EXPECT_FALSE(st.conditions[1].lastUpdated);

  EXPECT_EQ(st.commonStatus->conditionType, "ClusterOperationApplied");
  ASSERT_EQ(st.lastTasksets.size(), 1u);
  const auto& task = st.lastTasksets[0];
  EXPECT_EQ(task.tasksetId, "ts1");
  EXPECT_EQ(task.comments, "c");
  ASSERT_EQ(task.tasksetOperations.size(), 1u);
  const auto& op = task.tasksetOperations[0];
  EXPECT_EQ(op.operationName, "create");
  EXPECT_EQ(op.resourceName, "stack");
  EXPECT_EQ(op.operationStatus, "FAILED");
  EXPECT_EQ(op.subOperations, (std::vector<std::string>{"s1", "s2"}));
  // The cloud errors travel whole through their JSON form.
  ASSERT_TRUE(op.cloudErrorMessage);
  EXPECT_EQ(op.cloudErrorMessage->AwsCloudFormationErrors->component, "cfn");
  ASSERT_EQ(op.cloudErrorMessage->AwsCloudFormationErrors->errors.size(), 1u);
  EXPECT_EQ(op.cloudErrorMessage->AwsCloudFormationErrors->errors[0].reason, "limit");
  EXPECT_FALSE(op.cloudErrorMessage->AwsHealthIssueErrors);
}

TEST(Cluster, TaskSetOperationsWithoutAnyStored) {
  EXPECT_TRUE(fetchStorageTaskSetOperations({}).empty());
  v1::ProvisionTaskOperation op;
  op.errorSummary = "e";
  auto out = fetchStorageTaskSetOperations({op});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].errorSummary, "e");
  EXPECT_FALSE(out[0].cloudErrorMessage);
}

TEST(Cluster, ImportedBootstrapURLKeepsItsPlaceholderAndTheNameAsText) {
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {
      {"edge-1", "/apis/infra.plexora/v3/projects/%s/clusters/edge-1/bootstrap"},
      // A name is never read as a format: its '%' stays as it is.
      {"edge-%d%s%n", "/apis/infra.plexora/v3/projects/%s/clusters/edge-%d%s%n/bootstrap"},
  };
  for (const auto& c : cases) {
    Fixture fx;
    fx.object = StoredOf("imported");
    fx.object.metadata.name = c.name;
    fx.object.status.emplace();
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().status->imported->bootstrapURL, c.want);
    EXPECT_EQ(fx.rec().spec->imported->location, "eu");
    EXPECT_TRUE(fx.rec().status->lastTasksets.empty());
  }
}

// An absent sub-record that the mapping reads: an error naming it, and what stays written.
TEST(Cluster, AbsentMembersAreNamed) {
  struct Case {
    const char* what;
    std::function<void(v1::Cluster&)> stored;
    const char* want;
  } cases[] = {
      {"vault", [](v1::Cluster& s) { s.clusterStatus.emplace().extra.emplace(); },
       "clusterStatus.extra.vaultIntegration is not set"},
      {"workload identity status",
       [](v1::Cluster& s) {
         auto& aks = s.clusterStatus.emplace().aks.emplace();
         aks.edgeResources.emplace_back();
         aks.edgeResources.emplace_back().edgeResourceType = "AksWorkloadIdentity";
       },
       "clusterStatus.aks.edgeResources[1].aksWorkloadIdentityStatus is not set"},
      {"workload identity profile",
       [](v1::Cluster& s) {
         auto& e = s.clusterStatus.emplace().aks.emplace().edgeResources.emplace_back();
         e.edgeResourceType = "AksWorkloadIdentity";
         e.aksWorkloadIdentityStatus.emplace();
       },
       "clusterStatus.aks.edgeResources[0].aksWorkloadIdentityStatus.workloadIdentityProfileStatus is not set"},
      {"eks config", [](v1::Cluster& s) { s.spec.eksConfig.reset(); }, "spec.eksConfig is not set"},
      {"imported config",
       [](v1::Cluster& s) {
         s.spec.type = "imported";
         s.spec.eksConfig.reset();
       },
       "spec.importedConfig is not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fx;
    fx.object = StoredOf("aws-eks");
    fx.object.status.emplace();
    c.stored(fx.object);
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.want);
    EXPECT_EQ(fx.rec().metadata->name, "c1");
    EXPECT_EQ(fx.rec().spec->cloudCredentials, "");
    EXPECT_EQ(fx.rec().spec->sharing->projects.size(), 1u);
  }

  struct FromCase {
    const char* type;
    std::function<void(infrapb::ClusterSpec&)> hub;
    const char* want;
  } from_cases[] = {
      {"aws-eks", [](infrapb::ClusterSpec&) {}, "spec.eks is not set"},
      {"aws-eks", [](infrapb::ClusterSpec& s) { s.imported.emplace(); }, "spec.eks is not set"},
      {"imported", [](infrapb::ClusterSpec&) {}, "spec.imported is not set"},
      {"imported", [](infrapb::ClusterSpec& s) { s.eks.emplace(); }, "spec.imported is not set"},
      {"aks", [](infrapb::ClusterSpec&) {}, "aks is not set"},
  };
  for (const auto& c : from_cases) {
    SCOPED_TRACE(c.want);
    Fixture fx;
    Rec in = HubOf(c.type);
    c.hub(in.spec.emplace());
    fx.rec() = in;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.want);
    EXPECT_EQ(fx.rec(), in);
    // Metadata and spec are written up to the configuration member.
    EXPECT_EQ(fx.object.metadata.name, "c1");
    EXPECT_EQ(fx.object.spec.type, c.type);
    EXPECT_EQ(fx.object.spec.crossAccountRoleArn, "arn:role");
  }
}

TEST(Cluster, HubWithoutSpecKeepsTheMetadataWritten) {
  Fixture fx;
  fx.object.spec.type = "old";
  Rec in = HubOf("aws-eks");
  in.kind = "Cluster";
  in.spec.reset();
  fx.rec() = in;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "no spec found");
  EXPECT_TRUE(fx.Logged("no config found in the hub view"));
  EXPECT_TRUE(fx.Logged("\"cluster\":\"c1\""));
  EXPECT_EQ(fx.object.typeMeta.kind, "Cluster");
  EXPECT_EQ(fx.object.metadata.name, "c1");
  EXPECT_EQ(fx.object.metadata.labels, in.metadata->labels);
  EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "edge site");
  EXPECT_EQ(fx.object.spec.type, "old") << "the spec is left";
  // The hub's own annotations are left without the description key.
  EXPECT_EQ(fx.rec().metadata->annotations, in.metadata->annotations);
}

TEST(Cluster, WhichRoad) {
  // A hub type of the infrastructure API (any case) never touches the v1 record.
  for (const std::string type : {"Vmware_vsphere", "vmware_vsphere", "GKE", "eksa_BM"}) {
    SCOPED_TRACE(type);
    Fixture fx;
    fx.object.metadata.name = "kept";
    fx.rec() = HubOf(type);
    (void)fx.conv->ConvertFrom(*fx.hub);
    EXPECT_EQ(fx.object.metadata.name, "kept");
    EXPECT_TRUE(fx.Logged("ConvertFrom: " + type + " cluster: Invoking ConvertFromHubInfraApiserverCluster"));
  }
  // "imported" always takes the v1 road, even with a v2 record in the wrapper.
  {
    Fixture fx;
    v2::Cluster v2rec;
    v2rec.metadata.name = "v2";
    fx.wrapper.InfraApisrvObject = &v2rec;
    const v2::Cluster v2before = v2rec;
    Rec in = HubOf("imported");
    in.spec.emplace().imported.emplace();
    fx.rec() = in;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.metadata.name, "c1");
    EXPECT_EQ(v2rec, v2before);
  }
  // With both records, ConvertTo reads the v2 one only.
  {
    Fixture fx;
    fx.object = StoredOf("aws-eks");
    v2::Cluster v2rec;
    fx.wrapper.InfraApisrvObject = &v2rec;
    auto r = fx.conv->ConvertTo(*fx.hub);
    EXPECT_EQ(fx.rec().metadata->name, "") << "the v1 record is not read";
    ASSERT_FALSE(r) << "a v2 record of no cluster type";
    EXPECT_EQ(r.error().Text(), "unsupported cluster type");
    EXPECT_TRUE(fx.Logged("ConvertToHubInfraApiserverCluster returned error"));
  }
  // Bound to a v2 record only, a hub cluster of a v1 type has no record to go to.
  {
    Fixture fx;
    v2::Cluster v2rec;
    StorageCluster only{nullptr, &v2rec};
    ASSERT_TRUE(fx.conv->Init(StorageCluster::StaticType(), &only));
    fx.rec() = HubOf("imported");
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "storage cluster object is not set");
  }
}

}  // namespace cluster_test
}  // namespace tkctl::hub::storage::infra
