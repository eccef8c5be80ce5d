// Our codec and protoc agree on a filled sample of every record family: protoc decodes the
// bytes we write, encodes its text back to the very same bytes, and our decoder reads those
// bytes back into an equal record.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_agreement_test {

using record::testutil::RunProtocDecode;
using record::testutil::RunProtocEncode;
using record::testutil::Hex;

// The checks on the record's table, once; each record type only adds its own comparison
// (as one template per type the checks were compiled again for every record).
void ExpectAgreementOf(std::string_view message, const record::MessageTable& t, const void* sample, void* back,
                       bool (*same)(const void*, const void*)) {
  std::string name(message);
  SCOPED_TRACE(name);
  auto ours = record::Marshal(t, sample);
  ASSERT_TRUE(ours.has_value()) << ours.error().Text();
  auto text = RunProtocDecode("types/config/config.proto", name, *ours);
  ASSERT_EQ(text.exit_code, 0) << text.err;
  auto again = RunProtocEncode("types/config/config.proto", name, text.out);
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(Hex(again.out), Hex(*ours)) << text.out;
  ASSERT_TRUE(record::Unmarshal(t, back, again.out).has_value());
  EXPECT_TRUE(same(back, sample)) << text.out;
}

template <class Record>
void ExpectAgreement(const Record& sample) {
  Record back;
  ExpectAgreementOf(Record::XXX_MessageName(), Record::kTable, &sample, &back, [](const void* a, const void* b) {
    return *static_cast<const Record*>(a) == *static_cast<const Record*>(b);
  });
}

record::Time At(int64_t seconds, int32_t nanos = 0) { return record::Time::Unix(seconds, nanos); }

File SampleFile() {
  File f;
  f.name = "values.yaml";
  f.payload = std::string("a: 1\n\0\xff", 7);
  f.fileType = FileType::HelmValuesFile;
  f.ordinal = -3;
  f.original_path = "charts/values.yaml";
  return f;
}

ArtifactExtra SampleExtra() {
  ArtifactExtra e;
  HelmExtra& h = e.helm.emplace();
  h.atomic = h.wait = h.force = h.noHooks = true;
  h.maxHistory = -7;
  h.renderSubChartNotes = h.resetValues = h.reuseValues = h.skipCRDs = true;
  h.set = {"a=1", "", "b=2"};
  h.timeout = 90000000000;
  h.cleanUpOnFail = h.disableOpenAPIValidation = h.keepHistory = true;
  h.description = "upgrade";
  h.waitForJobs = h.waitForUninstall = true;
  e.maxHistory = 4;
  RepoArtifactMeta& repo = e.repo.emplace();
  GitOptions& git = repo.git.emplace();
  git.revision = "main";
  RepoFile rf;
  rf.name = "app.yaml";
  rf.relPath = "deploy/app.yaml";
  rf.fileType = FileType::K8sYAMLFile;
  git.repoArtifactFiles = {rf, RepoFile{}};
  HelmOptions& ho = repo.helm.emplace();
  ho.chartName = "nginx";
  ho.tag = "1.2.3";
  repo.timeout = -1;
  PipelineMeta& p = e.pipeline.emplace();
  p.pipelineID = "pipe1";
  p.instanceID = -12;
  p.stageName = "deploy";
  e.usePlacementName = true;
  YamlExtra& y = e.yaml.emplace();
  y.force = true;
  y.disableOpenAPIValidation = true;
  return e;
}

DeploymentPlanSpec SamplePlan() {
  DeploymentPlanSpec plan;
  plan.planType = DeploymentPlanType::DependencyDeploymentPlan;
  plan.parallelSpec.emplace().maxParallel = -2147483647 - 1;
  plan.canarySpec.emplace();
  plan.blueGreenSpec.emplace();
  DependencyPlanSpec& dep = plan.dependencySpec.emplace();
  dep.maxParallel = 2;
  Dependency d;
  d.dependent = "b";
  d.dependencies = {"a", ""};
  dep.dependencies = {d, Dependency{}};
  dep.deleted = {d};
  return plan;
}

WorkloadSnapshotCondition SampleCondition() {
  WorkloadSnapshotCondition c;
  c.type = WorkloadSnapshotConditionType::WorkloadSnapshotClusterReady;
  c.status = common::TovikConditionStatus::Retry;
  c.lastUpdated = At(1700000000, 123456789);
  c.reason = "waiting";
  c.retryCount = -1;
  return c;
}

ClusterMeta SampleCluster(const std::string& name) {
  ClusterMeta m;
  m.clusterID = "id-" + name;
  m.clusterName = name;
  m.reason = "r";
  m.deleted = true;
  m.ingressIPs = {"10.0.0.1", ""};
  return m;
}

WorkloadSnapshotStatus SampleSnapshotStatus() {
  WorkloadSnapshotStatus s;
  s.revision = -5;
  s.workloadID = "w1";
  s.conditions = {SampleCondition(), WorkloadSnapshotCondition{}};
  s.assignedClusters = {SampleCluster("a"), ClusterMeta{}};
  s.deployedClusters = {SampleCluster("b")};
  s.failedClusters = {SampleCluster("c")};
  s.readyClusters = {SampleCluster("d")};
  s.driftedClusters = {SampleCluster("e")};
  s.repoSourceVersion = "abc123";
  WorkloadClusterSummary sum;
  sum.cluster = SampleCluster("f");
  common::ClusterWorkloadCondition cwc;
  cwc.status = common::TovikConditionStatus::Success;
  sum.conditions = {cwc};
  sum.overridesApplied.lastUpdated = At(0);
  OverridesMeta om;
  om.name = "o";
  om.type = "t";
  om.revision = -1;
  sum.overridesApplied.overridesMetadata = {om, OverridesMeta{}};
  s.clusters = {sum, WorkloadClusterSummary{}};
  EnvironmentTrigger trig;
  trig.name = "env";
  trig.eventId = "ev";
  trig.type = EnvironmentTriggerType::Unpublish;
  s.environmentTriggers = {trig, EnvironmentTrigger{}};
  return s;
}

WorkloadSnapshotSpec SampleSnapshotSpec() {
  WorkloadSnapshotSpec s;
  s.namespace_ = "ns";
  s.placement.clusterSelector = "env=prod";
  s.placement.fleets = {"f1"};
  s.deploymentPlan = SamplePlan();
  s.artifactType = ArtifactType::HelmRepo;
  s.snapshotType = WorkloadSnapshotType::ZipArchive;
  s.snapshot = std::string("PK\0\x03", 4);
  FileMeta fm;
  fm.name = "a";
  fm.fileType = FileType::JSONFile;
  fm.fileSize = -1;
  fm.originalPath = "x/a";
  s.snapshotFiles = {fm, FileMeta{}};
  s.extra = SampleExtra();
  s.authMeta.accountID = -9;
  s.authMeta.isSSOUser = true;
  s.authMeta.userName = "me";
  s.workloadName = "web";
  s.repositoryRef = "repo";
  s.valueRepositoryRef = "values";
  s.additionalReference.emplace().timeout = 30;
  s.catalogRef = "cat";
  s.lastModifiedBy.userName = "you";
  s.versionState = "active";
  return s;
}

TEST(ConfigAgreement, ArtifactRecords) {
  ExpectAgreement(SampleFile());
  FileMeta fm;
  fm.name = "n";
  fm.fileType = FileType::HelmChartFile;
  fm.fileSize = 1 << 20;
  fm.originalPath = "p";
  ExpectAgreement(fm);
  ExpectAgreement(SampleExtra());
  ExpectAgreement(ArtifactExtra{});
}

TEST(ConfigAgreement, DeploymentPlans) {
  ExpectAgreement(SamplePlan());
  ExpectAgreement(DeploymentPlanSpec{});
}

TEST(ConfigAgreement, Workloads) {
  Workload w;
  w.typeMeta.apiVersion = "config.corvane/v2";
  w.typeMeta.kind = "Workload";
  w.metadata.name = "web";
  w.spec.namespace_ = "ns";
  w.spec.placement.placementType = PlacementType::ClusterSpecific;
  w.spec.deploymentPlan = SamplePlan();
  w.spec.artifactType = ArtifactType::HelmChart;
  w.spec.artifactFiles = {SampleFile(), File{}};
  w.spec.extra = SampleExtra();
  w.spec.repositoryRef = "r";
  w.spec.templateID = "tmpl";
  w.spec.shareMode = ShareMode::CUSTOM;
  w.spec.valueRepositoryRef = "v";
  w.spec.additionalReference.emplace();
  w.spec.catalogRef = "c";
  w.status.publishPending = true;
  w.status.lastPublishedRevision = 5;
  ProjectWorkload pw;
  pw.workloadID = "w";
  pw.projectID = "p";
  w.status.projects = {pw, ProjectWorkload{}};
  ClusterContainersInfo cci;
  cci.clusterName = "c1";
  ContainerInfo ci;
  ci.controllerKind = "Deployment";
  ci.controllerName = "web";
  ci.containerName = "nginx";
  ci.containerImage = "nginx:1";
  cci.containerInfoList = {ci, ContainerInfo{}};
  w.status.clusterContainersInfoList = {cci};
  WorkloadSnapshot& snap = w.status.snapshot.emplace();
  snap.spec = SampleSnapshotSpec();
  ExpectAgreement(w);

  WorkloadList list;
  list.metadata.count = 2;
  list.metadata.offset = -1;
  list.items = {w, Workload{}};
  ExpectAgreement(list);

  V2Workload v2;
  v2.workloadType = WorkloadType::HelmInCatalog;
  v2.isSystemWorkload = true;
  v2.workloadName = "sys";
  v2.payload = std::string("\0\1", 2);
  ExpectAgreement(v2);
}

TEST(ConfigAgreement, WorkloadSnapshots) {
  ExpectAgreement(SampleSnapshotStatus());
  WorkloadSnapshot snap;
  snap.metadata.name = "web-v1";
  snap.spec = SampleSnapshotSpec();
  snap.status = SampleSnapshotStatus();
  ExpectAgreement(snap);
  WorkloadSnapshotList list;
  list.items = {snap, WorkloadSnapshot{}};
  ExpectAgreement(list);
  FleetClusterMetas fleet;
  fleet.fleet = "edge";
  fleet.clusters = {SampleCluster("a"), ClusterMeta{}};
  ExpectAgreement(fleet);
}

TEST(ConfigAgreement, ManagedAddons) {
  ManagedAddon addon;
  addon.typeMeta.kind = "ManagedAddon";
  addon.metadata.name = "mon";
  addon.spec.type = "monitoring";
  ManagedAddonComponent comp;
  comp.metadata.name = "c";
  comp.content = "x";
  comp.ContentType = "yaml";
  comp.templateId = -1;
  comp.templateType = "t";
  comp.templateName = "n";
  comp.managedAddonName = "mon";
  comp.version = "v1";
  comp.versionState = "active";
  addon.spec.managedAddonComponents = {comp, ManagedAddonComponent{}};
  common::TovikMeta ref;
  ref.name = "snap";
  ref.displayName = "v1";
  addon.spec.snapshotRefs = {ref};
  addon.spec.shareMode = ShareMode::ALL;
  addon.status.publishedGeneration = "3";
  addon.status.publishPending = true;
  ProjectManagedAddon share;
  share.projectID = "abc";
  share.managedAddonID = "xyz";
  addon.status.projects = {share, ProjectManagedAddon{}};
  ExpectAgreement(addon);
  ManagedAddonList list;
  list.metadata.limit = 10;
  list.Items = {addon, ManagedAddon{}, addon};
  ExpectAgreement(list);

  ManagedAddonSummaryView view;
  view.metadata.name = "mon";
  view.spec = addon.spec;
  view.status = addon.status;
  ManagedAddonSummaryViewList views;
  views.items = {view};
  ExpectAgreement(views);

  ManagedAddonComponentTemplate tmpl;
  tmpl.metadata.name = "t";
  tmpl.type = "helm";
  tmpl.content = "c";
  tmpl.template_content_type = "yaml";
  tmpl.tasksetRef = "ts";
  tmpl.k8sApiVersion = "v1";
  tmpl.k8sKind = "ConfigMap";
  tmpl.k8sObjectName = "cm";
  tmpl.k8sJsonPath = ".data";
  tmpl.k8sContentType = "text";
  ExpectAgreement(tmpl);
}

TEST(ConfigAgreement, PodSecurityPolicies) {
  PSP psp;
  psp.typeMeta.kind = "PSP";
  psp.metadata.name = "restricted";
  auto& meta = psp.spec.template_.pspMeta;
  meta.name = "restricted";
  meta.namespace_ = "kube-system";
  meta.labels = {{"a", "1"}};
  meta.finalizers = {"f"};
  ExpectAgreement(psp);
  PSPList list;
  list.items = {psp, PSP{}};
  ExpectAgreement(list);
  PSPSetting setting;
  setting.metadata.name = "s";
  setting.spec.pspSpec.name = "restricted";
  setting.spec.customizationAllowed = true;
  setting.spec.pspPolicyType = "ClusterScoped";
  ExpectAgreement(setting);
}

TEST(ConfigAgreement, ConditionRecords) {
  AgentCondition agent;
  agent.type = AgentConditionType::AgentUpdateSync;
  agent.status = common::TovikConditionStatus::Pending;
  agent.lastUpdated = At(-1, 5);
  agent.reason = "r";
  agent.retryCount = -3;
  agent.payload.emplace().skipVersionUpgrade = true;
  ExpectAgreement(agent);
  CatalogAppCondition app;
  app.retryCount = 9;
  ExpectAgreement(app);
  SecretStoreCondition store;
  store.type = SecretStoreConditionType::SecretStoreDeleted;
  ExpectAgreement(store);
}

}  // namespace config_agreement_test
}  // namespace tkctl::types::config
