// Documents of every kind of the system group through the hub codecs: YAML read, JSON written
// (declared field names, empty values left out), JSON read back to the same record and YAML
// written and read again; keys that differ from a field name only in letter case, and the kinds'
// registration at system level.
#include <gtest/gtest.h>

#include <string>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/schemes.h"

namespace tkctl::hub::types {
namespace {

const testing::KindDocument kSystemDocs[] = {
    {"BreakGlassAccess",
     "apiVersion: system.plexora/v3\nkind: BreakGlassAccess\nmetadata:\n  name: jane@example.com\nspec:\n  groups:\n"
     "  - userType: sso\n    groupExpiry:\n    - name: admins\n      expiry: 3.5\n      startTime: \"2024-01-02T03:04:05Z\"\n"
     "      timezone: UTC\nstatus:\n  groups:\n  - group: admins\n    userType: sso\n    status: schedules\n",
     R"({"apiVersion":"system.plexora/v3","kind":"BreakGlassAccess","metadata":{"name":"jane@example.com"},)"
     R"("spec":{"groups":[{"userType":"sso","groupExpiry":[{"name":"admins","expiry":3.5,)"
     R"("startTime":"2024-01-02T03:04:05Z","timezone":"UTC"}]}]},)"
     R"("status":{"groups":[{"group":"admins","userType":"sso","status":"schedules"}]}})"},
    {"CustomRole",
     "apiVersion: system.plexora/v3\nkind: CustomRole\nmetadata:\n  name: auditor\nspec:\n  baseRole: READ_ONLY\n"
     "  abacPolicyList: []\n",
     R"({"apiVersion":"system.plexora/v3","kind":"CustomRole","metadata":{"name":"auditor"},)"
     R"("spec":{"baseRole":"READ_ONLY"}})"},
    {"Role",
     "apiVersion: system.plexora/v3\nkind: Role\nmetadata:\n  name: viewer\nspec:\n  permissions: [a.read, b.read]\n",
     R"({"apiVersion":"system.plexora/v3","kind":"Role","metadata":{"name":"viewer"},)"
     R"("spec":{"permissions":["a.read","b.read"]}})"},
    {"HOVUPolicy",
     "apiVersion: system.plexora/v3\nkind: HOVUPolicy\nmetadata:\n  name: ops\nspec:\n  version: v2\n"
     "  hovuRuleList:\n  - name: r1\n    version: v1\nstatus:\n  versions:\n    items:\n    - name: v1\n"
     "      created_at: \"2024-05-06T07:08:09Z\"\n",
     R"({"apiVersion":"system.plexora/v3","kind":"HOVUPolicy","metadata":{"name":"ops"},)"
     R"("spec":{"version":"v2","hovuRuleList":[{"name":"r1","version":"v1"}]},)"
     R"("status":{"versions":{"items":[{"name":"v1","created_at":"2024-05-06T07:08:09Z"}]}}})"},
    {"HOVURule",
     "apiVersion: system.plexora/v3\nkind: HOVURule\nmetadata:\n  name: r1\nspec:\n  version: v1\n"
     "  artifact:\n    type: Yaml\n    artifact:\n      paths:\n      - name: file://rbac.yaml\n"
     "  clusterSelector:\n    matchLabels:\n      type: eks\n    selectAll: false\n  projectSelector:\n"
     "    selectAll: true\n",
     R"({"apiVersion":"system.plexora/v3","kind":"HOVURule","metadata":{"name":"r1"},)"
     R"("spec":{"artifact":{"type":"Yaml","artifact":{"paths":[{"name":"file://rbac.yaml"}]}},)"
     R"("clusterSelector":{"matchLabels":{"type":"eks"}},"projectSelector":{"selectAll":true},"version":"v1"}})"},
    {"ChargebackGroup",
     "apiVersion: system.plexora/v3\nkind: ChargebackGroup\nmetadata:\n  name: team-a\nspec:\n  type: quarterly\n"
     "  aggregate: {}\n  inclusions:\n  - project: p1\n    label: [env=prod]\n",
     R"({"apiVersion":"system.plexora/v3","kind":"ChargebackGroup","metadata":{"name":"team-a"},)"
     R"("spec":{"inclusions":[{"project":"p1","label":["env=prod"]}],"aggregate":{},"type":"quarterly"}})"},
    {"ChargebackCommonServicesPolicy",
     "apiVersion: system.plexora/v3\nkind: ChargebackCommonServicesPolicy\nmetadata:\n  name: shared\nspec:\n"
     "  selectionType: clusterLabels\n  clusterLabels:\n  - key: tier\n    value: shared\n"
     "  namespaces: [kube-system]\n  commonServicesNamespaces: [monitoring]\n",
     R"({"apiVersion":"system.plexora/v3","kind":"ChargebackCommonServicesPolicy","metadata":{"name":"shared"},)"
     R"("spec":{"selectionType":"clusterLabels","clusterLabels":[{"key":"tier","value":"shared"}],)"
     R"("commonServicesNamespaces":["monitoring"]}})"},
    {"ChargebackGroupReport",
     "apiVersion: system.plexora/v3\nkind: ChargebackGroupReport\nmetadata:\n  name: q1\nspec:\n  groupName: team-a\n"
     "  startDate:\n    seconds: 1668176085\n  endDate: {}\n",
     R"({"apiVersion":"system.plexora/v3","kind":"ChargebackGroupReport","metadata":{"name":"q1"},)"
     R"("spec":{"startDate":{"seconds":1668176085},"endDate":{},"groupName":"team-a"}})"},
    {"ChargebackShare",
     "apiVersion: system.plexora/v3\nkind: ChargebackShare\nmetadata:\n  name: s\nspec:\n  shareUnallocatedCost: false\n"
     "  shareType: allocation\n",
     R"({"apiVersion":"system.plexora/v3","kind":"ChargebackShare","metadata":{"name":"s"},)"
     R"("spec":{"shareType":"allocation"}})"},
    {"Project",
     "apiVersion: system.plexora/v3\nkind: Project\nmetadata:\n  name: p1\nspec:\n  default: true\n"
     "  clusterResourceQuota:\n    cpuRequests: 1000m\n    memoryRequests: 1Gi\n    configMaps: 5\n"
     "  defaultClusterNamespaceQuota: {}\n  driftWebhook:\n    enabled: true\n  syncExcludedNamespaces: [kube-system]\n"
     "  profileQuota:\n    small:\n      maxInstances: 10\n",
     R"({"apiVersion":"system.plexora/v3","kind":"Project","metadata":{"name":"p1"},)"
     R"("spec":{"default":true,"clusterResourceQuota":{"cpuRequests":"1000m","memoryRequests":"1Gi",)"
     R"("configMaps":"5.000000"},"defaultClusterNamespaceQuota":{},"driftWebhook":{"enabled":true},)"
     R"("syncExcludedNamespaces":["kube-system"],"profileQuota":{"small":{"maxInstances":"10"}}}})"},
    {"Organization",
     "apiVersion: system.plexora/v3\nkind: Organization\nmetadata:\n  name: acme\nspec:\n  isTotpEnabled: true\n"
     "  protectedResources:\n    zeta: true\n    alpha: false\n  settings:\n    clusterSettings:\n"
     "      eksClusterSettings:\n        region: us-west-2\n",
     R"({"apiVersion":"system.plexora/v3","kind":"Organization","metadata":{"name":"acme"},)"
     R"("spec":{"isTotpEnabled":true,"settings":{"clusterSettings":{"eksClusterSettings":{"region":"us-west-2"}}},)"
     R"("protectedResources":{"alpha":false,"zeta":true}}})"},
    {"Partner",
     "apiVersion: system.plexora/v3\nkind: Partner\nmetadata:\n  name: reseller\nspec:\n  isTOTPEnabled: true\n"
     "  settings:\n    theme: {dark: true, colours: [1, 2.5]}\n    note: null\n",
     R"({"apiVersion":"system.plexora/v3","kind":"Partner","metadata":{"name":"reseller"},)"
     R"("spec":{"isTOTPEnabled":true,"settings":{"note":null,"theme":{"colours":[1,2.5],"dark":true}}}})"},
    {"OrganizationAlertConfiguration",
     "apiVersion: system.plexora/v3\nkind: OrganizationAlertConfiguration\nmetadata:\n  name: alerts\nspec:\n"
     "  emails: [ops@example.com]\n  alerts:\n    pod: true\n    agentHealth: true\n",
     R"({"apiVersion":"system.plexora/v3","kind":"OrganizationAlertConfiguration","metadata":{"name":"alerts"},)"
     R"("spec":{"alerts":{"pod":true,"agentHealth":true},"emails":["ops@example.com"]}})"},
    {"GlobalSettings",
     "apiVersion: system.plexora/v3\nkind: GlobalSettings\nmetadata:\n  name: defaults\nspec:\n  envs:\n"
     "  - key: REGION\n    value: eu\n    sensitive: true\n  files:\n  - name: ca.pem\n    data: YWJj\n"
     "  variables:\n  - name: size\n    valueType: text\n    value: small\n    options:\n"
     "      description: node size\n      sensitive: false\n  sharing:\n    enabled: false\n",
     R"({"apiVersion":"system.plexora/v3","kind":"GlobalSettings","metadata":{"name":"defaults"},)"
     R"("spec":{"envs":[{"key":"REGION","value":"eu","sensitive":true}],"files":[{"name":"ca.pem","data":"YWJj"}],)"
     R"("variables":[{"name":"size","valueType":"text","value":"small","options":{"description":"node size"}}],)"
     R"("sharing":{}}})"},
    {"AIConversation",
     "apiVersion: system.plexora/v3\nkind: AIConversation\nmetadata:\n  name: c1\nspec:\n  conversation:\n"
     "    title: help\n    messages:\n    - id: m1\n      authorRole: user\n      content: hi\n      childIds: [m2]\n"
     "      metadata:\n        context: [clusters]\nstatus:\n  conversation:\n    tokenCount: 0\n    messages:\n"
     "    - id: m1\n      createdAt:\n        seconds: 1\n        nanos: 500000000\n",
     R"({"apiVersion":"system.plexora/v3","kind":"AIConversation","metadata":{"name":"c1"},)"
     R"("spec":{"conversation":{"title":"help","messages":[{"id":"m1","authorRole":"user","content":"hi",)"
     R"("childIds":["m2"],"metadata":{"context":["clusters"]}}]}},)"
     R"("status":{"conversation":{"messages":[{"id":"m1","createdAt":{"seconds":1,"nanos":500000000}}]}}})"},
    {"PaasInventory",
     "apiVersion: system.plexora/v3\nkind: PaasInventory\nmetadata:\n  name: racks\nspec:\n  type: Nodes\n"
     "  sshConfig:\n    sshUser: root\n    port: 22\n    sshKey: KEY\n    passphrase: PASS\n"
     "  providerInfo:\n    zone: {rack: [1, null]}\n  config:\n    fileType: CSV\n    data: YWJj\n"
     "status:\n  hostClusters:\n    items:\n    - name: h1\n      kubeConfig: KUBE\n",
     R"({"apiVersion":"system.plexora/v3","kind":"PaasInventory","metadata":{"name":"racks"},)"
     R"("spec":{"sshConfig":{"sshKey":"KEY","sshUser":"root","port":"22","passphrase":"PASS"},)"
     R"("providerInfo":{"zone":{"rack":[1,null]}},"config":{"fileType":"CSV","data":"YWJj"},"type":"Nodes"},)"
     R"("status":{"hostClusters":{"items":[{"name":"h1","kubeConfig":"KUBE"}]}}})"},
};

TEST(SystemDocuments, ThroughYamlAndJson) {
  for (const auto& d : kSystemDocs) testing::ExpectDocumentThroughCodecs(d);
}

// A key that matches no field name exactly fills the field whose name it equals ignoring letter
// case; an exact match wins over it; keys that match nothing are dropped.
TEST(SystemDocuments, KeysIgnoringLetterCase) {
  testing::ExpectRewritten({
      {R"({"apiVersion":"system.plexora/v3","kind":"Organization","spec":{"ISTOTPENABLED":true}})",
       R"({"apiVersion":"system.plexora/v3","kind":"Organization","metadata":{},"spec":{"isTotpEnabled":true}})"},
      {R"({"apiVersion":"system.plexora/v3","kind":"Partner","spec":{"isTotpEnabled":true}})",
       R"({"apiVersion":"system.plexora/v3","kind":"Partner","metadata":{},"spec":{"isTOTPEnabled":true}})"},
      {R"({"apiVersion":"system.plexora/v3","kind":"Role","SPEC":{"Permissions":["x"]}})",
       R"({"apiVersion":"system.plexora/v3","kind":"Role","metadata":{},"spec":{"permissions":["x"]}})"},
      {R"({"apiVersion":"system.plexora/v3","kind":"CustomRole","spec":{"BASEROLE":"a","baseRole":"b"}})",
       R"({"apiVersion":"system.plexora/v3","kind":"CustomRole","metadata":{},"spec":{"baseRole":"b"}})"},
      {R"({"apiVersion":"system.plexora/v3","kind":"ChargebackShare","spec":{"shareKind":"x","SHARETYPE":"tenancy"}})",
       R"({"apiVersion":"system.plexora/v3","kind":"ChargebackShare","metadata":{},"spec":{"shareType":"tenancy"}})"},
  });
}

TEST(SystemDocuments, WrongValueTypesAndUnknownKinds) {
  struct Case {
    const char* doc;
    const char* error_part;
  };
  const Case cases[] = {
      // Texts stay texts in JSON documents; a YAML document's unquoted number becomes text.
      {R"({"apiVersion":"system.plexora/v3","kind":"PaasInventory","spec":{"sshConfig":{"port":22}}})", "port"},
      {R"({"apiVersion":"system.plexora/v3","kind":"Project","spec":{"profileQuota":{"s":{"maxInstances":10}}}})",
       "maxInstances"},
      {R"({"apiVersion":"system.plexora/v3","kind":"Inventory"})", "apiversion or kind not registered"},
      {R"({"apiVersion":"system.plexora/v3","kind":"ConfigContext"})", "apiversion or kind not registered"},
      {R"({"apiVersion":"system.plexora/v2","kind":"Role"})", "apiversion or kind not registered"},
  };
  auto json = codec::NewJSONLCodec(AllScheme());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    auto decoded = json->Decode(c.doc);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error().Text().find(c.error_part), std::string::npos) << decoded.error().Text();
  }
}

TEST(SystemScheme, KindsAddressedAtSystemLevel) {
  const char* kinds[] = {"Role",  "ChargebackGroup", "ChargebackGroupReport", "ChargebackShare",
                         "ChargebackCommonServicesPolicy", "HOVURule", "HOVUPolicy", "CustomRole",
                         "BreakGlassAccess", "Partner", "Organization", "Project",
                         "OrganizationAlertConfiguration", "AIConversation", "PaasInventory", "GlobalSettings"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    schema::APIGroupVersionKind gvk{"system", "plexora", "v3", kind};
    for (const Scheme* s : {&AllScheme(), &SystemScheme()}) {
      auto made = s->New(gvk);
      ASSERT_TRUE(made) << made.error().Text();
      EXPECT_EQ((*made)->GetApiVersion(), "system.plexora/v3");
      EXPECT_EQ((*made)->GetKind(), kind);
      EXPECT_NE((*made)->GetMetadata(), nullptr);
      auto list = s->NewList(gvk);
      ASSERT_TRUE(list) << list.error().Text();
      EXPECT_EQ((*list)->GetKind(), std::string(kind) + "List");
      EXPECT_EQ((*list)->GetApiVersion(), "system.plexora/v3");
    }
    EXPECT_FALSE(ProjectScheme().New(gvk));
  }
}

}  // namespace
}  // namespace tkctl::hub::types
