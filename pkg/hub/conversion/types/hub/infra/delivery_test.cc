// The infra group's delivery kinds on the hub road: registered in the schemes, documents
// through the YAML and JSON codecs, and their companion operations (hydration, status,
// version, the artifact files a delivery client fills, the gateway's sub-endpoint).
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::infra {
namespace {

using hub::testing::RecordingHydrator;

// The table lists seven kinds, each with a flag, and Namespace is the one whose flag is true. A
// kind added to the group needs a row here.
TEST(DeliveryScheme, KindsRegisteredPerProject) {
  hub::testing::ExpectRegisteredKinds({"infra", "plexora", "v3"},
                                      {{"Addon", false},
                                       {"AddonOverride", false},
                                       {"Blueprint", false},
                                       {"ClusterQuotaOverride", false},
                                       {"EKSPodIdentity", false},
                                       {"Gateway", false},
                                       {"Namespace", true}});
  // The add-on override's descriptor names the kind "Override"; the scheme knows it as AddonOverride.
  EXPECT_FALSE(types::AllScheme().New({"infra", "plexora", "v3", "Override"}));
}

// One entry holds the kind name, its YAML text and the JSON text for the same document. The JSON
// does not follow the YAML's key order: the add-on override's placement comes last in the YAML but
// ahead of resource in the JSON, and the quota selector's component label comes ahead of system.
// Quoted scalars such as "1.30", "5" and "true" must stay strings. The adjacent raw literals join
// into one JSON text with nothing between them, so a comma or brace lost at a line end breaks the
// document.
const hub::testing::KindDocument kDocuments[] = {
    // The add-on override's published example: scoped by cluster labels, an uploaded values
    // file in the file:// form, applied to add-ons.
    {"AddonOverride", R"(apiVersion: infra.plexora/v3
kind: AddonOverride
metadata:
  name: ingress-values
  labels:
    corvane/overrideScope: clusterLabels
    corvane/overrideType: valuesFile
spec:
  type: Helm
  resource:
    type: Addon
    selector:
      name: ingress
  valuesPath:
    name: file://values.yaml
  placement:
    selector: env=prod
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"AddonOverride","metadata":{"name":"ingress-values",)"
     R"("labels":{"corvane/overrideScope":"clusterLabels","corvane/overrideType":"valuesFile"}},)"
     R"("spec":{"type":"Helm","placement":{"selector":"env=prod"},"resource":{"type":"Addon",)"
     R"("selector":{"name":"ingress"}},"valuesPath":{"name":"file://values.yaml"}}})"},
    // The quota override's published example: a manifest file on the quota component.
    {"ClusterQuotaOverride", R"(apiVersion: infra.plexora/v3
kind: ClusterQuotaOverride
metadata:
  name: quota
  labels:
    corvane/overrideType: manifestsFile
spec:
  type: Yaml
  resource:
    type: ClusterQuota
    selector:
      labels:
        corvane/system: "true"
        corvane/component: cluster-resource-quota
  repo:
    repository: git
    revision: main
    path:
      name: quota.yaml
  sharing:
    enabled: true
    projects:
    - name: "*"
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"ClusterQuotaOverride","metadata":{"name":"quota",)"
     R"("labels":{"corvane/overrideType":"manifestsFile"}},"spec":{"type":"Yaml","resource":{"type":"ClusterQuota",)"
     R"("selector":{"labels":{"corvane/component":"cluster-resource-quota","corvane/system":"true"}}},)"
     R"("repo":{"repository":"git","revision":"main","path":{"name":"quota.yaml"}},)"
     R"("sharing":{"enabled":true,"projects":[{"name":"*"}]}}})"},
    {"Blueprint", R"(apiVersion: infra.plexora/v3
kind: Blueprint
metadata:
  name: base
  project: p1
spec:
  version: v1
  type: custom
  versionState: active
  base:
    name: default
    version: "1.30"
  defaultAddons:
    enableIngress: true
    enableKubeovnChaningCni: true
    monitoring:
      metricsServer:
        enabled: true
        discovery:
          namespace: kube-system
          resource: metrics-server
          labels: {app: metrics}
      resources:
        limits:
          memory: 512Mi
  customAddons:
  - name: logging
    version: v1
    dependsOn: [ingress]
  drift:
    enabled: true
    action: Notify
  placement:
    fleetValues: [prod]
    autoPublish: true
  namespaceConfig:
    enableSync: true
    syncType: Managed
  componentsCriticality:
  - name: logging
    refType: 1
    isCriticalForSync: 1
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Blueprint","metadata":{"name":"base","project":"p1"},)"
     R"("spec":{"version":"v1","defaultAddons":{"enableIngress":true,"monitoring":{"metricsServer":{"enabled":true,)"
     R"("discovery":{"namespace":"kube-system","resource":"metrics-server","labels":{"app":"metrics"}}},)"
     R"("resources":{"limits":{"memory":"512Mi"}}},"enableKubeovnChaningCni":true},)"
     R"("customAddons":[{"name":"logging","version":"v1","dependsOn":["ingress"]}],)"
     R"("drift":{"enabled":true,"action":"Notify"},"base":{"name":"default","version":"1.30"},)"
     R"("placement":{"fleetValues":["prod"],"autoPublish":true},"type":"custom",)"
     R"("namespaceConfig":{"enableSync":true,"syncType":"Managed"},)"
     R"("componentsCriticality":[{"name":"logging","refType":1,"isCriticalForSync":1}],"versionState":"active"}})"},
    {"Namespace", R"(apiVersion: infra.plexora/v3
kind: Namespace
metadata:
  name: team-a
  project: p1
spec:
  psp:
    name: restricted
  drift:
    enabled: true
  placement:
    labels:
    - key: env
      value: prod
  networkPolicyParams:
    networkPolicyEnabled: true
    policies:
    - name: deny-all
      version: v1
  resourceQuotas:
    cpuRequests: 500m
    configMaps: "5"
  limitRange:
    container:
      defaultRequest:
        cpu: 100m
      ratio:
        cpu: 0.5
  artifact:
    path:
      name: file://ns.yaml
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Namespace","metadata":{"name":"team-a","project":"p1"},)"
     R"("spec":{"psp":{"name":"restricted"},"placement":{"labels":[{"key":"env","value":"prod"}]},)"
     R"("drift":{"enabled":true},"resourceQuotas":{"cpuRequests":"500m","configMaps":"5"},)"
     R"("limitRange":{"container":{"defaultRequest":{"cpu":"100m"},"ratio":{"cpu":0.5}}},)"
     R"("networkPolicyParams":{"networkPolicyEnabled":true,"policies":[{"name":"deny-all","version":"v1"}]},)"
     R"("artifact":{"path":{"name":"file://ns.yaml"}}}})"},
    {"EKSPodIdentity", R"(apiVersion: infra.plexora/v3
kind: EKSPodIdentity
metadata:
  name: s3-reader
spec:
  clusterName: eks-1
  namespace: apps
  serviceAccountName: reader
  roleName: s3-reader
  permissionPolicyARNs: [arn:aws:iam::aws:policy/AmazonS3ReadOnlyAccess]
  createServiceAccount: true
  tags: {team: data}
  wellKnownPolicies: {autoScaler: false}
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"EKSPodIdentity","metadata":{"name":"s3-reader"},)"
     R"("spec":{"namespace":"apps","serviceAccountName":"reader","roleName":"s3-reader",)"
     R"("permissionPolicyARNs":["arn:aws:iam::aws:policy/AmazonS3ReadOnlyAccess"],"createServiceAccount":true,)"
     R"("tags":{"team":"data"},"wellKnownPolicies":{"autoScaler":false},"clusterName":"eks-1"}})"},
    {"Gateway", R"(apiVersion: infra.plexora/v3
kind: Gateway
metadata:
  name: gw-1
spec:
  gatewayType: EKSA_BM
)",
     R"({"apiVersion":"infra.plexora/v3","kind":"Gateway","metadata":{"name":"gw-1"},"spec":{"gatewayType":"EKSA_BM"}})"},
};

// A new entry in the table is picked up here without further code. Addon has no entry; the tests
// below read it from short JSON fragments instead.
TEST(DeliveryCodec, DocumentsThroughYamlAndJson) {
  for (const auto& d : kDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

// Each case goes through the same round: read the document, list its files, fill every listed
// file, read every one back, then ask for a name that is not there. The list decides which names
// the other accessors are tried with.
TEST(DeliveryArtifacts, AddonListsEveryUploadedFileAndTheAlertManagersFour) {
  struct Case {
    const char* name;
    // This is the value of spec.artifact, which carries a type and a nested artifact record of its
    // own.
    const char* artifact;
    // The names are in the order ArtifactList must return them, since the vectors are compared
    // element by element.
    std::vector<std::string> files;
  };
  // The order comes from the kind, not from the document: the alert manager case writes cfg, sts,
  // sec, cm and expects cm, sec, sts, cfg. A repository changes what counts as an uploaded file:
  // with one set, chartPath "c" drops out and the list is empty. In the repository case with a
  // chartName, the direct valuesPaths entry "v" is still listed, while "x" under valuesRef is not.
  const Case cases[] = {
      {"chart first", R"({"type":"Helm","artifact":{"chartPath":{"name":"c"},"valuesPaths":[{"name":"a"},{"name":"b"}]}})",
       {"c", "a", "b"}},
      {"alert manager, statefulset before configuration",
       R"({"type":"AlertManager","artifact":{"configuration":{"name":"cfg"},"statefulset":{"name":"sts"},)"
       R"("secret":{"name":"sec"},"configmap":{"name":"cm"}}})",
       {"cm", "sec", "sts", "cfg"}},
      {"alert manager, one file", R"({"type":"AlertManager","artifact":{"secret":{"name":"sec"}}})", {"sec"}},
      {"helm in git", R"({"type":"Helm","artifact":{"repository":"r","chartPath":{"name":"c"}}})", {}},
      {"helm repo", R"({"type":"Helm","artifact":{"repository":"r","chartName":"n","valuesPaths":[{"name":"v"}],)"
                    R"("valuesRef":{"valuesPaths":[{"name":"x"}]}}})",
       {"v"}},
  };
  for (const auto& c : cases) {
    // Puts the case name into any failure message, as the checks below are shared by all the
    // cases.
    SCOPED_TRACE(c.name);
    // A fresh add-on for each case keeps file data set by one case out of the next.
    Addon a;
    // The wrapper opens the document and spec, and the two closing braces end them. For the
    // one-file case the text becomes
    // {"spec":{"artifact":{"type":"AlertManager","artifact":{"secret":{"name":"sec"}}}}}.
    ASSERT_TRUE(a.ReadJson(std::string(R"({"spec":{"artifact":)") + c.artifact + "}}", {}));
    EXPECT_EQ(*a.ArtifactList(), c.files);
    // Every file is written before the first is read back, so data stored under the wrong name
    // would show: in the first case "c" must still hold "data-c" after "a" and "b" have been set.
    for (const auto& f : c.files) EXPECT_TRUE(a.ArtifactSet(f, "data-" + f));
    for (const auto& f : c.files) EXPECT_EQ(*a.ArtifactGet(f), "data-" + f);
    // None of the cases uses this name. For the git case, whose list is empty and whose loops do
    // not run, this is the only accessor check besides the list itself.
    EXPECT_EQ(a.ArtifactGet("c-missing").error().Text(), "artifact not found 'c-missing'");
  }
  // A default add-on with no document read gives an empty list and an empty version, not an error.
  Addon none;
  EXPECT_TRUE(none.ArtifactList()->empty());
  EXPECT_EQ(none.Version(), "");
}

// Documents may hold what the records cannot: a null entry in a list of files, a missing
// metadata record. Neither stops the operations.
TEST(DeliveryArtifacts, NullFileEntriesAndMissingMetadata) {
  Addon a;
  // The first entry of paths is null and the document has no metadata, so one document serves both
  // halves of the test.
  auto read = a.ReadJson(R"({"spec":{"artifact":{"type":"Yaml","artifact":{"paths":[null,{"name":"b"}]}}}})", {});
  ASSERT_TRUE(read) << read.error().Text();
  // The null entry keeps its place and is listed under an empty name, which leaves "b" second.
  EXPECT_EQ(*a.ArtifactList(), (std::vector<std::string>{"", "b"}));
  // The search for "b" has to pass the null entry first without dereferencing it.
  ASSERT_TRUE(a.ArtifactSet("b", "x"));
  RecordingHydrator h;
  // With no project named, the hydrator is still called once, with an empty name. The recorder
  // answers with "id-" followed by the name it was given, hence the bare "id-" below.
  ASSERT_TRUE(a.HydrateProject(h.Fn()));
  EXPECT_EQ(h.calls, std::vector<std::string>{""});
  // This dereference relies on hydration leaving a metadata record in place, although the document
  // had none.
  EXPECT_EQ(a.metadata->projectID, "id-");
}

// An override offers spec.valuesPath and a namespace offers spec.artifact.path. A path inside a
// repository is not a candidate in either, because its content is not uploaded by the client.
TEST(DeliveryArtifacts, OverridesAndNamespacesHaveOneCandidate) {
  AddonOverride o;
  // Both places are filled here, so the list shows which one counts: "git.yaml" must be absent.
  ASSERT_TRUE(o.ReadJson(R"({"spec":{"valuesPath":{"name":"file://v.yaml"},"repo":{"path":{"name":"git.yaml"}}}})", {}));
  EXPECT_EQ(*o.ArtifactList(), std::vector<std::string>{"file://v.yaml"});
  ASSERT_TRUE(o.ArtifactResetName("file://v.yaml", "v.yaml"));
  // Asking again for the old name fails, which proves that the first rename took effect. The error
  // quotes the name searched for, not the new name "w".
  EXPECT_EQ(o.ArtifactResetName("file://v.yaml", "w").error().Text(), "artifact not found 'file://v.yaml'");
  AddonOverride repo_only;
  // Without a valuesPath there is no candidate left, so even the exact repository file name is not
  // found.
  ASSERT_TRUE(repo_only.ReadJson(R"({"spec":{"repo":{"path":{"name":"git.yaml"}}}})", {}));
  EXPECT_EQ(repo_only.ArtifactSet("git.yaml", "x").error().Text(), "artifact not found 'git.yaml'");

  ClusterQuotaOverride q;
  // The quota override has the same single candidate; the check on the field below shows that the
  // content lands in the data of spec.valuesPath.
  ASSERT_TRUE(q.ReadJson(R"({"spec":{"valuesPath":{"name":"q.yaml"}}})", {}));
  ASSERT_TRUE(q.ArtifactSet("q.yaml", "kind: ResourceQuota"));
  EXPECT_EQ(q.spec->valuesPath->data, "kind: ResourceQuota");

  Namespace uploaded;
  // With no repository in the artifact, its path is an uploaded file.
  ASSERT_TRUE(uploaded.ReadJson(R"({"spec":{"artifact":{"path":{"name":"file://ns.yaml"}}}})", {}));
  EXPECT_EQ(*uploaded.ArtifactList(), std::vector<std::string>{"file://ns.yaml"});
  ASSERT_TRUE(uploaded.ArtifactResetName("file://ns.yaml", "ns.yaml"));
  EXPECT_EQ(uploaded.ArtifactSet("other", "x").error().Text(), "artifact not found 'other'");
  Namespace repo;
  // The same path beside a repository and revision is a file in git, so the list is empty.
  ASSERT_TRUE(repo.ReadJson(R"({"spec":{"artifact":{"repository":"r","revision":"m","path":{"name":"ns.yaml"}}}})", {}));
  EXPECT_TRUE(repo.ArtifactList()->empty());

  // Blueprints, pod identities and gateways carry no files.
  for (Hub* h : std::initializer_list<Hub*>{new Blueprint(), new EKSPodIdentity(), new Gateway()}) {
    // An initializer list hands out const elements, which a unique_ptr could not be moved out of.
    // The objects are therefore created as raw pointers, and ownership is taken here, ahead of the
    // check.
    std::unique_ptr<Hub> owned(h);
    // The cast asks the object at run time whether it also implements the accessor interface. A
    // null result means the kind does not have it at all, which differs from an accessor with an
    // empty list.
    EXPECT_EQ(dynamic_cast<ArtifactAccessor*>(h), nullptr) << h->Type().name;
  }
}

// A hydrator is called for the plain project first and then for the sharing projects in document
// order. The recorder keeps the names it was called with, so the vectors below check both the
// order and which names were skipped.
TEST(DeliveryHydration, WalksAsEachKindDoes) {
  // Only the exact name "*" is a wildcard. "**" and " *" look similar but must be looked up as
  // ordinary project names.
  const char* shared = R"({"metadata":{"project":"p1"},"spec":{"sharing":{"enabled":true,"projects":[{"name":"*"},{"name":"**"},{"name":" *"}]}}})";
  RecordingHydrator h1;
  Blueprint b;
  ASSERT_TRUE(b.ReadJson(shared, {}));
  ASSERT_TRUE(b.HydrateProject(h1.Fn()));
  EXPECT_EQ(h1.calls, (std::vector<std::string>{"p1", "**", " *"}));

  RecordingHydrator h2;
  ClusterQuotaOverride q;
  // The sharing record has no enabled field here, yet its projects are still walked: "*" is
  // skipped and "p2" is looked up.
  ASSERT_TRUE(q.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"projects":[{"name":"*"},{"name":"p2"}]}}})", {}));
  ASSERT_TRUE(q.HydrateProject(h2.Fn()));
  EXPECT_EQ(h2.calls, (std::vector<std::string>{"p1", "p2"}));

  RecordingHydrator h3;
  Namespace ns;
  // The namespace is hydrated for its own project, and the returned id is stored in metadata.
  ASSERT_TRUE(ns.ReadJson(R"({"metadata":{"project":"p1"}})", {}));
  ASSERT_TRUE(ns.HydrateProject(h3.Fn()));
  EXPECT_EQ(h3.calls, std::vector<std::string>{"p1"});
  EXPECT_EQ(ns.metadata->projectID, "id-p1");

  // A pod identity, with or without metadata, succeeds without calling the hydrator.
  RecordingHydrator h4;
  EKSPodIdentity pod;
  ASSERT_TRUE(pod.HydrateProject(h4.Fn()));
  EKSPodIdentity bare;
  // Removes the record that a default pod identity starts with, to cover the case without
  // metadata.
  bare.metadata.reset();
  ASSERT_TRUE(bare.HydrateProject(h4.Fn()));
  EXPECT_TRUE(h4.calls.empty());
  // The call must not create a metadata record, unlike the add-on's hydration above.
  EXPECT_FALSE(bare.metadata);

  RecordingHydrator h5;
  // The recorder fails on "p2", the first of two sharing projects, so the walk has succeeded once
  // before it breaks off.
  h5.fail_on = "p2";
  AddonOverride o;
  ASSERT_TRUE(o.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"projects":[{"name":"p2"},{"name":"p3"}]}}})", {}));
  // The recorder's own text, "no such project", is wrapped in a message that says which step
  // failed.
  EXPECT_EQ(o.HydrateProject(h5.Fn()).error().Text(),
            "rpc error: code = Unknown desc = unable to hydrate sharing project no such project");
  // The failing name is recorded, but "p3" is not: the first error ends the walk.
  EXPECT_EQ(h5.calls, (std::vector<std::string>{"p1", "p2"}));
}

TEST(DeliveryVersions, SpecVersionAndAnAlwaysEmptyState) {
  Addon a;
  // The document carries a versionState of "draft", and the accessor must still return an empty
  // string.
  ASSERT_TRUE(a.ReadJson(R"({"spec":{"version":"v1","versionState":"draft"}})", {}));
  EXPECT_EQ(a.Version(), "v1");
  EXPECT_EQ(a.VersionState(), "");
  Blueprint b;
  EXPECT_EQ(b.Version(), "");
  // Version has to cope with a missing spec as well as an empty one, and answers both with an
  // empty string.
  b.spec.reset();
  EXPECT_EQ(b.Version(), "");
  Namespace ns;
  ASSERT_TRUE(ns.ReadJson(R"({"status":{"reason":"published"}})", {}));
  // The status operations are reached through the base interface, the way a caller that does not
  // know the kind would use them.
  HubStatus& s = ns;
  EXPECT_EQ(s.DigestedStatus()->reason, "published");
  s.ResetStatus();
  // After the reset there is no status record, so callers must check the pointer before reading
  // from it.
  EXPECT_EQ(s.DigestedStatus(), nullptr);
}

// The declarations come from a static function, so no gateway instance is needed.
TEST(GatewayExtApis, OneDownloadDescriptorWithAJsonReply) {
  auto apis = Gateway::GetExtApis();
  ASSERT_EQ(apis.size(), 1u);
  // The vector owns the descriptor, so it must stay alive as long as this reference is used.
  const ExtApi& d = *apis[0];
  EXPECT_EQ(d.Name(), "Download");
  EXPECT_EQ(d.Method(), "GET");
  EXPECT_EQ(d.PathSuffix(), "/download");
  auto item = d.OpenAPI3Spec();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item, d.OpenAPI3Spec());  // built anew on every call
  // The declaration gives the method in upper case, while its OpenAPI description gives it in
  // lower case.
  EXPECT_EQ(item->method, "get");
  EXPECT_EQ(item->operation.tags, std::vector<std::string>{"Download gateway information"});
  EXPECT_EQ(item->operation.description, "Download gateway information");
  EXPECT_TRUE(item->operation.parameters.empty());
  ASSERT_EQ(item->operation.responses.size(), 1u);
  // The size check above stops the test on an empty map, where at would throw.
  const auto& ok = item->operation.responses.at("200");
  EXPECT_EQ(ok.description, "success");
  EXPECT_EQ(ok.media_type, "application/json");
  EXPECT_EQ(ok.schema_ref, "#/components/schemas/GatewayDownload");
}

}  // namespace
}  // namespace tkctl::hub::infra
