// Documents of every kind of the project-scoped governance groups through the hub codecs:
// YAML read, JSON written (declared field names, empty values left out), JSON read back to the
// same record and YAML written and read again; keys that differ from a field name only in letter
// case; the kinds' registration per project.
#include <gtest/gtest.h>

#include <string>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"
#include "pkg/hub/conversion/types/schemes.h"

namespace tkctl::hub::types {
namespace {

// A macro and not a constant, because only literals can be joined to their neighbours at compile
// time. It starts at the left margin and ends with a newline, so the literal before it must end
// its own line and the one after it can open directly with spec:.
#define META "metadata:\n  name: n1\n  project: p1\n"
// The same metadata as META, in the JSON form the codec writes, so a change to one must be made in
// the other. It has no comma at either end: the literal before it ends in one, and the literal
// after it begins with one ahead of "spec". Without them the expected text would not be valid
// JSON.
#define JMETA R"("metadata":{"name":"n1","project":"p1"})"

// Each entry holds a kind, its YAML and the exact JSON expected for it. The JSON shows what counts
// as empty: published: false and group: "" vanish, yet a sharing block holding just enabled: false
// stays as "sharing":{}, because the block itself was given. Key order is the codec's and not the
// YAML's, so CostProfile's providerType comes after installationParams. A bare memory: 0.004 comes
// out as the string "0.004", like the quoted cpu. List entries keep their order and their repeats,
// as the two team tags show, and text such as Cost and cost keeps its letter case.
const testing::KindDocument kDocs[] = {
    {"CostProfile",
     "apiVersion: cost.plexora/v3\nkind: CostProfile\n" META "spec:\n  version: v1\n  providerType: aws\n"
     "  installationParams:\n    aws:\n      awsCredentials:\n        awsServiceKeyName: AKIA\n"
     "        awsServiceKeySecret: SECRET\n      spotIntegration:\n        spotLabel: spot\n    other:\n"
     "      cpu: \"0.031\"\n      memory: 0.004\n  sharing:\n    enabled: true\n    projects:\n    - name: \"*\"\n",
     R"({"apiVersion":"cost.plexora/v3","kind":"CostProfile",)" JMETA
     R"(,"spec":{"version":"v1","installationParams":{"aws":{"spotIntegration":{"spotLabel":"spot"},)"
     R"("awsCredentials":{"awsServiceKeyName":"AKIA","awsServiceKeySecret":"SECRET"}},)"
     R"("other":{"cpu":"0.031","memory":"0.004"}},"providerType":"aws",)"
     R"("sharing":{"enabled":true,"projects":[{"name":"*"}]}}})"},
    {"OPAConstraint",
     "apiVersion: opa.plexora/v3\nkind: OPAConstraint\n" META "spec:\n  templateName: k8srequiredlabels\n"
     "  version: v1\n  published: false\n  artifact:\n    type: Yaml\n    artifact:\n      repository: policies\n"
     "      revision: main\n      paths:\n      - name: constraint.yaml\n",
     R"({"apiVersion":"opa.plexora/v3","kind":"OPAConstraint",)" JMETA
     R"(,"spec":{"templateName":"k8srequiredlabels","artifact":{"type":"Yaml","artifact":{"repository":"policies",)"
     R"("revision":"main","paths":[{"name":"constraint.yaml"}]}},"version":"v1"}})"},
    {"OPAConstraintTemplate",
     "apiVersion: opa.plexora/v3\nkind: OPAConstraintTemplate\n" META "spec:\n  artifact:\n    type: Yaml\n"
     "    artifact:\n      paths:\n      - name: file://template.yaml\n",
     R"({"apiVersion":"opa.plexora/v3","kind":"OPAConstraintTemplate",)" JMETA
     R"(,"spec":{"artifact":{"type":"Yaml","artifact":{"paths":[{"name":"file://template.yaml"}]}}}})"},
    {"OPAProfile",
     "apiVersion: opa.plexora/v3\nkind: OPAProfile\n" META "spec:\n  version: v1\n  opaVersion: 3.7.1\n"
     "  installationParams:\n    auditInterval: 60\n    constraintViolationsLimit: 20\n    auditFromCache: false\n"
     "  syncObjects:\n  - group: \"\"\n    version: v1\n    kind: Namespace\n  excludedNamespaces:\n"
     "  - namespaces:\n    - name: kube-system\n    processes: [\"*\"]\n",
     R"({"apiVersion":"opa.plexora/v3","kind":"OPAProfile",)" JMETA
     R"(,"spec":{"version":"v1","installationParams":{"auditInterval":60,"constraintViolationsLimit":20},)"
     R"("syncObjects":[{"version":"v1","kind":"Namespace"}],)"
     R"("excludedNamespaces":[{"namespaces":[{"name":"kube-system"}],"processes":["*"]}],"opaVersion":"3.7.1"}})"},
    {"OPAPolicy",
     "apiVersion: opa.plexora/v3\nkind: OPAPolicy\n" META "spec:\n  version: v2\n  constraintList:\n"
     "  - name: c1\n    version: v1\n  - name: c2\n",
     R"({"apiVersion":"opa.plexora/v3","kind":"OPAPolicy",)" JMETA
     R"(,"spec":{"version":"v2","constraintList":[{"name":"c1","version":"v1"},{"name":"c2"}]}})"},
    {"NetworkPolicyProfile",
     "apiVersion: security.plexora/v3\nkind: NetworkPolicyProfile\n" META "spec:\n  version: v1\n"
     "  installationParams:\n    policyEnforcementMode: default\n",
     R"({"apiVersion":"security.plexora/v3","kind":"NetworkPolicyProfile",)" JMETA
     R"(,"spec":{"version":"v1","installationParams":{"policyEnforcementMode":"default"}}})"},
    {"ClusterNetworkPolicy",
     "apiVersion: security.plexora/v3\nkind: ClusterNetworkPolicy\n" META "spec:\n  version: v1\n  rules:\n"
     "  - name: deny-all\n    version: v1\n  sharing:\n    enabled: true\n    projects:\n    - name: p2\n",
     R"({"apiVersion":"security.plexora/v3","kind":"ClusterNetworkPolicy",)" JMETA
     R"(,"spec":{"version":"v1","rules":[{"name":"deny-all","version":"v1"}],)"
     R"("sharing":{"enabled":true,"projects":[{"name":"p2"}]}}})"},
    {"NamespaceNetworkPolicy",
     "apiVersion: security.plexora/v3\nkind: NamespaceNetworkPolicy\n" META "spec:\n  version: v1\n  rules:\n"
     "  - name: allow-dns\n",
     R"({"apiVersion":"security.plexora/v3","kind":"NamespaceNetworkPolicy",)" JMETA
     R"(,"spec":{"version":"v1","rules":[{"name":"allow-dns"}]}})"},
    {"ClusterNetworkPolicyRule",
     "apiVersion: security.plexora/v3\nkind: ClusterNetworkPolicyRule\n" META "spec:\n  version: v1\n"
     "  artifact:\n    type: Yaml\n    artifact:\n      paths:\n      - name: file://deny.yaml\n",
     R"({"apiVersion":"security.plexora/v3","kind":"ClusterNetworkPolicyRule",)" JMETA
     R"(,"spec":{"version":"v1","artifact":{"type":"Yaml","artifact":{"paths":[{"name":"file://deny.yaml"}]}}}})"},
    {"NamespaceNetworkPolicyRule",
     "apiVersion: security.plexora/v3\nkind: NamespaceNetworkPolicyRule\n" META "spec:\n  version: v2\n"
     "  sharing:\n    enabled: false\n",
     R"({"apiVersion":"security.plexora/v3","kind":"NamespaceNetworkPolicyRule",)" JMETA
     R"(,"spec":{"version":"v2","sharing":{}}})"},
    {"MeshProfile",
     "apiVersion: servicemesh.plexora/v3\nkind: MeshProfile\n" META "spec:\n  version: v1\n  installationParams:\n"
     "    certType: SelfSigned\n    enableIngress: true\n    enableNamespacesByDefault: false\n    resourceQuota:\n"
     "      cpuRequests: 500m\n      memoryRequests: 2048Mi\n      cpuLimits: 1000m\n      memoryLimits: 4096Mi\n",
     R"({"apiVersion":"servicemesh.plexora/v3","kind":"MeshProfile",)" JMETA
     R"(,"spec":{"version":"v1","installationParams":{"certType":"SelfSigned","enableIngress":true,)"
     R"("resourceQuota":{"cpuRequests":"500m","memoryRequests":"2048Mi","cpuLimits":"1000m","memoryLimits":"4096Mi"}}}})"},
    {"ClusterMeshPolicy",
     "apiVersion: servicemesh.plexora/v3\nkind: ClusterMeshPolicy\n" META "spec:\n  version: v1\n  rules:\n"
     "  - name: mtls\n    version: v1\n",
     R"({"apiVersion":"servicemesh.plexora/v3","kind":"ClusterMeshPolicy",)" JMETA
     R"(,"spec":{"version":"v1","rules":[{"name":"mtls","version":"v1"}]}})"},
    {"NamespaceMeshPolicy",
     "apiVersion: servicemesh.plexora/v3\nkind: NamespaceMeshPolicy\n" META "spec:\n  version: v3\n",
     R"({"apiVersion":"servicemesh.plexora/v3","kind":"NamespaceMeshPolicy",)" JMETA R"(,"spec":{"version":"v3"}})"},
    {"ClusterMeshRule",
     "apiVersion: servicemesh.plexora/v3\nkind: ClusterMeshRule\n" META "spec:\n  version: v1\n  artifact:\n"
     "    type: Yaml\n    artifact:\n      paths:\n      - name: peer.yaml\n        data: YWJj\n",
     R"({"apiVersion":"servicemesh.plexora/v3","kind":"ClusterMeshRule",)" JMETA
     R"(,"spec":{"version":"v1","artifact":{"type":"Yaml","artifact":{"paths":[{"name":"peer.yaml","data":"YWJj"}]}}}})"},
    {"NamespaceMeshRule",
     "apiVersion: servicemesh.plexora/v3\nkind: NamespaceMeshRule\n" META "spec:\n  version: v1\n  sharing:\n"
     "    enabled: true\n    projects:\n    - name: p2\n    - name: p3\n",
     R"({"apiVersion":"servicemesh.plexora/v3","kind":"NamespaceMeshRule",)" JMETA
     R"(,"spec":{"version":"v1","sharing":{"enabled":true,"projects":[{"name":"p2"},{"name":"p3"}]}}})"},
    {"TagGroup",
     "apiVersion: tags.plexora/v3\nkind: TagGroup\n" META "spec:\n  tags:\n  - key: team\n    value: a\n"
     "  - key: team\n  - key: env\n    value: prod\n",
     R"({"apiVersion":"tags.plexora/v3","kind":"TagGroup",)" JMETA
     R"(,"spec":{"tags":[{"key":"team","value":"a"},{"key":"team"},{"key":"env","value":"prod"}]}})"},
    {"ProjectTagsAssociation",
     "apiVersion: tags.plexora/v3\nkind: ProjectTagsAssociation\n" META "spec:\n  associations:\n"
     "  - tagType: Cost\n    tagKey: team\n  - tagType: cost\n    tagKey: env\n    tagValue: prod\n"
     "  - tagType: namespacelabel\n    tagKey: owner\n    resource: payments\n",
     R"({"apiVersion":"tags.plexora/v3","kind":"ProjectTagsAssociation",)" JMETA
     R"(,"spec":{"associations":[{"tagType":"Cost","tagKey":"team"},{"tagType":"cost","tagKey":"env","tagValue":"prod"},)"
     R"({"tagType":"namespacelabel","tagKey":"owner","resource":"payments"}]}})"},
    {"AlertConfiguration",
     "apiVersion: settings.plexora/v3\nkind: AlertConfiguration\n" META "spec:\n  emails: [ops@example.com]\n"
     "  alerts:\n    cluster: true\n    node: true\n",
     R"({"apiVersion":"settings.plexora/v3","kind":"AlertConfiguration",)" JMETA
     R"(,"spec":{"alerts":{"cluster":true,"node":true},"emails":["ops@example.com"]}})"},
};

// The table covers the same 18 kinds that KindsAddressedPerProject looks up below, so a kind added
// to one of these groups needs an entry in both places.
TEST(PolicyDocuments, ThroughYamlAndJson) {
  // The helper gets the whole entry, since it needs the kind's name as well as both texts. The
  // comparison is with exact JSON, so a reordered field or a newly written empty value shows up
  // here as a failure.
  for (const auto& d : kDocs) testing::ExpectDocumentThroughCodecs(d);
}

TEST(PolicyDocuments, KeysIgnoringLetterCase) {
  // Each pair is a JSON input and the JSON expected after it is read and written again. VERSION,
  // TAGS and auditinterval come back in their declared spelling, while values such as "other" are
  // left as they are. The inputs have no metadata, yet the output has "metadata":{}, so that block
  // is written even when empty. In the MeshProfile pair ENABLEINGRESS is matched, but
  // enableNamespaceByDefault lacks the s of the enableNamespacesByDefault used in kDocs: it
  // differs by more than letter case, so its true is dropped and the rest of the document is still
  // read.
  testing::ExpectRewritten({
      {R"({"apiVersion":"cost.plexora/v3","kind":"CostProfile","Spec":{"VERSION":"v1","ProviderType":"other"}})",
       R"({"apiVersion":"cost.plexora/v3","kind":"CostProfile","metadata":{},"spec":{"version":"v1","providerType":"other"}})"},
      {R"({"apiVersion":"tags.plexora/v3","kind":"TagGroup","spec":{"TAGS":[{"KEY":"a","Value":"b"}]}})",
       R"({"apiVersion":"tags.plexora/v3","kind":"TagGroup","metadata":{},"spec":{"tags":[{"key":"a","value":"b"}]}})"},
      {R"({"apiVersion":"servicemesh.plexora/v3","kind":"MeshProfile","spec":{"installationParams":)"
       R"({"enableNamespaceByDefault":true,"ENABLEINGRESS":true}}})",
       R"({"apiVersion":"servicemesh.plexora/v3","kind":"MeshProfile","metadata":{},)"
       R"("spec":{"installationParams":{"enableIngress":true}}})"},
      {R"({"apiVersion":"opa.plexora/v3","kind":"OPAProfile","spec":{"installationparams":{"auditinterval":5}}})",
       R"({"apiVersion":"opa.plexora/v3","kind":"OPAProfile","metadata":{},)"
       R"("spec":{"installationParams":{"auditInterval":5}}})"},
  });
}

TEST(PolicyScheme, KindsAddressedPerProject) {
  // One API group with the kinds expected in it. The group is the short name, such as cost, which
  // the checks below join with ".plexora/v3" to get the full apiVersion.
  struct Group {
    const char* group;
    std::vector<const char*> kinds;
  };
  // These lists must be complete for their group, because their lengths are compared with what is
  // registered. The order of the kinds within a group does not matter, as each one is looked up by
  // name.
  const Group groups[] = {
      {"cost", {"CostProfile"}},
      {"opa", {"OPAConstraint", "OPAConstraintTemplate", "OPAPolicy", "OPAProfile"}},
      {"security",
       {"ClusterNetworkPolicy", "ClusterNetworkPolicyRule", "NamespaceNetworkPolicy", "NamespaceNetworkPolicyRule",
        "NetworkPolicyProfile"}},
      {"servicemesh", {"MeshProfile", "ClusterMeshRule", "ClusterMeshPolicy", "NamespaceMeshRule", "NamespaceMeshPolicy"}},
      {"tags", {"TagGroup", "ProjectTagsAssociation"}},
      {"settings", {"AlertConfiguration"}},
  };
  for (const auto& g : groups) {
    // The count catches a kind that was registered but not listed above, which the lookups by name
    // could not notice. For opa four hubs are expected. A fifth one registered there would fail
    // here, though each of the four listed kinds would still be found.
    EXPECT_EQ(AllScheme().KnownHubs(g.group, "plexora", "v3").size(), g.kinds.size()) << g.group;
    for (const char* kind : g.kinds) {
      SCOPED_TRACE(kind);
      // The parts are given separately, in the order group, domain, version and kind. For cost
      // they are later seen joined as "cost.plexora/v3".
      schema::APIGroupVersionKind gvk{g.group, "plexora", "v3", kind};
      // Both the full scheme and the project scheme must know the kind. The list holds pointers
      // because references cannot be elements of an initializer list.
      for (const Scheme* s : {&AllScheme(), &ProjectScheme()}) {
        auto made = s->New(gvk);
        // The result must hold a value before it is opened on the next lines. A failed ASSERT
        // leaves the whole test, so the kinds after this one are then not checked.
        ASSERT_TRUE(made) << made.error().Text();
        // The object has not been given an apiVersion or a kind here, so New itself must have
        // filled both from the requested names.
        EXPECT_EQ((*made)->GetApiVersion(), std::string(g.group) + ".plexora/v3");
        EXPECT_EQ((*made)->GetKind(), kind);
        // The list is asked for with the kind of its items, not with its own. The scheme adds the
        // suffix, so asking for CostProfile gives an object whose kind is CostProfileList.
        auto list = s->NewList(gvk);
        ASSERT_TRUE(list) << list.error().Text();
        EXPECT_EQ((*list)->GetKind(), std::string(kind) + "List");
      }
      // The other half of the rule: these kinds belong to a project, so the system scheme must
      // refuse them. Registering one at both levels would pass the checks above and fail here.
      EXPECT_FALSE(SystemScheme().New(gvk));
    }
  }
  // A defaulted alert configuration: empty metadata and spec, no status (a plain field: the
  // kind has no status operations).
  auto made = AllScheme().New({"settings", "plexora", "v3", "AlertConfiguration"});
  ASSERT_TRUE(made);
  // A dynamic_cast of a pointer gives null when the object has no such base, where a cast of a
  // reference would throw. Null here therefore means that the class does not implement HubStatus.
  EXPECT_EQ(dynamic_cast<HubStatus*>(made->get()), nullptr);
  // The first star opens the result and the second the owning pointer inside it, so the codec is
  // handed the object itself.
  auto text = codec::NewJSONLCodec(AllScheme())->Encode(**made, {});
  ASSERT_TRUE(text);
  // The spec is written as {} although nothing in it was set, so the default object already
  // carries one. The billing Metric in reporting_test.cc differs: its default form has no spec key
  // at all.
  EXPECT_EQ(*text, R"({"apiVersion":"settings.plexora/v3","kind":"AlertConfiguration","metadata":{},"spec":{}})");
}

}  // namespace
}  // namespace tkctl::hub::types
