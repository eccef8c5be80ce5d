// The PaaS kinds on the hub road: registration, their documents through the codecs, and their
// companions (sub-endpoint descriptors, extra list parameters, audit texts, hydration, status
// forms, secret walks and the masked text form).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/hub/eaas/recorder_testing.h"
#include "pkg/hub/conversion/types/hub/paas/inventory.h"
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/hub/testing/audit_scope.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"
#include "pkg/hub/conversion/types/hub/testing/inventory.h"
#include "pkg/hub/paas_ext.h"
#include "utils/strings.h"

namespace tkctl::hub::paas {
namespace {

using eaas::testing::FailingAt;
using eaas::testing::Recorder;
using eaas::testing::Seen;

// The parts join into the apiVersion text the documents carry: "paas" and "zenthal" with a dot,
// then "/v1", giving "paas.zenthal/v1". List kinds go through the same helper, with names such as
// "WarmpoolList".
schema::APIGroupVersionKind PaasKind(const char* kind) { return {"paas", "zenthal", "v1", kind}; }

// Registration is checked through the schemes rather than by constructing the classes, so a kind
// that compiles but is left out of the scheme fails here. PaasUtility is the one kind handed to
// the shared helper with false instead of true.
TEST(PaasKinds, RegisteredPerProjectWithTheirLists) {
  for (const char* kind : {"Workspace", "WorkspaceComputeInstance", "ComputeInstance", "Service", "WorkspaceService",
                           "ComputeProfile", "ServiceProfile", "WorkspaceCollaborator"})
    hub::testing::ExpectRegisteredKind(PaasKind(kind), true);
  hub::testing::ExpectRegisteredKind(PaasKind("PaasUtility"), false);
  // The warm pool's list has no apiVersion or kind to set; the collaborator kinds share the
  // collaborator list.
  const Scheme& s = types::ProjectScheme();
  auto pool = s.NewList(PaasKind("Warmpool"));
  // This has to be an assertion and not an expectation: the next lines dereference the result,
  // which holds no list when the scheme refuses the kind.
  ASSERT_TRUE(pool) << pool.error().Text();
  EXPECT_EQ((*pool)->GetApiVersion(), "");
  EXPECT_EQ((*pool)->GetKind(), "");
  // Both bulk kinds are made by name through the scheme and must report their own kind, even
  // though the list made for them is the one that holds collaborators.
  for (const char* kind : {"WorkspaceAddCollaborators", "WorkspaceDeleteCollaborators"}) {
    SCOPED_TRACE(kind);
    auto made = s.New(PaasKind(kind));
    ASSERT_TRUE(made) << made.error().Text();
    EXPECT_EQ((*made)->GetKind(), kind);
    // The null cast shows that these two kinds do not offer the status interface at all. Code that
    // reaches status through a HubStatus cast therefore has to handle a null pointer for them.
    EXPECT_EQ(dynamic_cast<HubStatus*>(made->get()), nullptr);
    auto list = s.NewList(PaasKind(kind));
    ASSERT_TRUE(list) << list.error().Text();
    WorkspaceCollaborator item;
    item.metadata.emplace().name = "ann";
    // A hub of a second type is added along with the collaborator to show that the list filters by
    // record type. It drops the foreign hub without an error, so callers cannot take the number of
    // hubs passed in as the number stored.
    WorkspaceAddCollaborators other;
    (*list)->AddHubs({&item, &other});
    auto hubs = (*list)->GetHubs();
    ASSERT_EQ(hubs.size(), 1u);  // only collaborators join the list
    EXPECT_EQ(hubs[0]->GetMetadata()->name, "ann");
  }
  // The inventory kind is not registered.
  EXPECT_FALSE(types::AllScheme().New(PaasKind("Inventory")));
}

// Each row gives a kind, an input document and the exact JSON expected from it. The key order of
// the JSON is that of the record and not of the input: extraConfig comes last in the
// ComputeInstance spec as written, yet stands before envVars in the output. The utility's input is
// itself JSON, which a YAML reader accepts too. Values keep their type, so the quoted "2" of
// replicas stays a string.
const hub::testing::KindDocument kKindDocuments[] = {
    {"ComputeInstance", R"(apiVersion: paas.zenthal/v1
kind: ComputeInstance
metadata:
  name: gpu-box
  project: p1
spec:
  computeProfile:
    name: gpu
    systemCatalog: true
  variables:
  - name: size
    valueType: text
    value: large
    options:
      sensitive: true
      required: true
      override:
        type: restricted
        restrictedValues: [small, large]
  envVars:
  - key: TOKEN
    value: t0
    options:
      sensitive: true
  files:
  - name: id.pem
    content: a2V5
    mountPath: /etc/id.pem
    options:
      sensitive: true
      override:
        type: allowed
  extraConfig:
    zone: a
status:
  status: destroyed
  actions:
  - name: restart
    type: workflows
    context:
      data: {}
  services:
  - name: web
    version: v1
    workspace: ws
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"ComputeInstance","metadata":{"name":"gpu-box","project":"p1"},)"
     R"("spec":{"computeProfile":{"name":"gpu","systemCatalog":true},"variables":[{"name":"size","valueType":"text",)"
     R"("value":"large","options":{"sensitive":true,"required":true,"override":{"type":"restricted",)"
     R"("restrictedValues":["small","large"]}}}],"extraConfig":{"zone":"a"},"envVars":[{"key":"TOKEN","value":"t0",)"
     R"("options":{"sensitive":true}}],"files":[{"name":"id.pem","content":"a2V5","mountPath":"/etc/id.pem",)"
     R"("options":{"sensitive":true,"override":{"type":"allowed"}}}]},"status":{"status":"destroyed",)"
     R"("actions":[{"name":"restart","type":"workflows","context":{"data":{}}}],)"
     R"("services":[{"name":"web","version":"v1","workspace":"ws"}]}})"},
    {"ComputeProfile", R"(apiVersion: paas.zenthal/v1
kind: ComputeProfile
metadata:
  name: gpu
  project: p1
spec:
  type: vm
  allocationType: dedicated
  scalabilityType: fixed
  environmentTemplate:
    name: vm-et
    version: v2
  sharing:
    shareMode: CUSTOM
    projectNames: [p2]
  inventory:
    name: racks
  output:
  - name: ip
    options:
      resourceName: vm
  systemCatalog: true
status:
  globalSettings:
    agents: [a1]
    overrides: {}
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"ComputeProfile","metadata":{"name":"gpu","project":"p1"},)"
     R"("spec":{"type":"vm","allocationType":"dedicated","scalabilityType":"fixed","environmentTemplate":)"
     R"({"name":"vm-et","version":"v2"},"sharing":{"shareMode":"CUSTOM","projectNames":["p2"]},"inventory":)"
     R"({"name":"racks"},"output":[{"name":"ip","options":{"resourceName":"vm"}}],"systemCatalog":true},)"
     R"("status":{"globalSettings":{"agents":["a1"],"overrides":{}}}})"},
    {"Service", R"(apiVersion: paas.zenthal/v1
kind: Service
metadata:
  name: web
  project: p1
spec:
  computeInstance:
    name: gpu-box
    workspace: ws
  serviceProfile:
    name: nginx
    version: v1
  sharing:
    shareMode: CUSTOM
    workspaces: [ws2]
    projects:
    - name: p2
      workspaces: [ws3]
  serviceType: http
status:
  status: success
  environmentName: env-web
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"Service","metadata":{"name":"web","project":"p1"},)"
     R"("spec":{"computeInstance":{"name":"gpu-box","workspace":"ws"},"serviceProfile":{"name":"nginx",)"
     R"("version":"v1"},"sharing":{"shareMode":"CUSTOM","workspaces":["ws2"],"projects":[{"name":"p2",)"
     R"("workspaces":["ws3"]}]},"serviceType":"http"},"status":{"status":"success","environmentName":"env-web"}})"},
    {"ServiceProfile", R"(apiVersion: paas.zenthal/v1
kind: ServiceProfile
metadata:
  name: nginx
  project: p1
spec:
  isComputeRequired: true
  environmentTemplate:
    name: web-et
    version: v1
  variables:
  - name: replicas
    value: "2"
  serviceType: http
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"ServiceProfile","metadata":{"name":"nginx","project":"p1"},)"
     R"("spec":{"isComputeRequired":true,"environmentTemplate":{"name":"web-et","version":"v1"},)"
     R"("variables":[{"name":"replicas","value":"2"}],"serviceType":"http"}})"},
    // The published example of the utility.
    {"PaasUtility", R"({"apiVersion": "paas.zenthal/v1","kind": "PaasUtility","metadata": {"name": "some-name","project": "defaultproject"}})",
     R"({"apiVersion":"paas.zenthal/v1","kind":"PaasUtility","metadata":{"name":"some-name","project":"defaultproject"}})"},
    {"Warmpool", R"(apiVersion: paas.zenthal/v1
kind: Warmpool
metadata:
  name: pool
  project: p1
spec:
  computeProfile:
    name: gpu
  optimisationMode: cost
  warmpoolType: cluster
  instanceCount: 3
status:
  condition: 1
  computeInstances: [ci-1]
  warmpoolComputeRequestsLists:
    activeCancelCreationRequestsIDs: [r9]
  deleting: true
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"Warmpool","metadata":{"name":"pool","project":"p1"},)"
     R"("spec":{"computeProfile":{"name":"gpu"},"optimisationMode":"cost","warmpoolType":"cluster",)"
     R"("instanceCount":3},"status":{"condition":1,"computeInstances":["ci-1"],"warmpoolComputeRequestsLists":)"
     R"({"activeCancelCreationRequestsIDs":["r9"]},"deleting":true}})"},
    {"Workspace", R"(apiVersion: paas.zenthal/v1
kind: Workspace
metadata:
  name: ws
  project: p1
spec:
  iconURL: https://icons.invalid/ws.png
  readme: start here
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"Workspace","metadata":{"name":"ws","project":"p1"},)"
     R"("spec":{"iconURL":"https://icons.invalid/ws.png","readme":"start here"}})"},
    {"WorkspaceCollaborator", R"(apiVersion: paas.zenthal/v1
kind: WorkspaceCollaborator
metadata:
  name: ws
  project: p1
spec:
  email: ann@example.invalid
  firstName: Ann
  userType: Console
  role: Workspace Admin
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"WorkspaceCollaborator","metadata":{"name":"ws","project":"p1"},)"
     R"("spec":{"email":"ann@example.invalid","firstName":"Ann","userType":"Console","role":"Workspace Admin"}})"},
    // The user names travel under "Usernames", with a capital U.
    {"WorkspaceAddCollaborators", R"(apiVersion: paas.zenthal/v1
kind: WorkspaceAddCollaborators
metadata:
  name: ws
  project: p1
spec:
  Usernames: [ann, bob]
  role: Workspace Collaborator
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"WorkspaceAddCollaborators","metadata":{"name":"ws","project":"p1"},)"
     R"("spec":{"Usernames":["ann","bob"],"role":"Workspace Collaborator"}})"},
    {"WorkspaceDeleteCollaborators", R"(apiVersion: paas.zenthal/v1
kind: WorkspaceDeleteCollaborators
metadata:
  name: ws
  project: p1
spec:
  Usernames: [bob]
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"WorkspaceDeleteCollaborators","metadata":{"name":"ws","project":"p1"},)"
     R"("spec":{"Usernames":["bob"]}})"},
    {"WorkspaceComputeInstance", R"(apiVersion: paas.zenthal/v1
kind: WorkspaceComputeInstance
metadata:
  name: box
  project: p1
  workspace: ws
spec:
  computeProfile:
    name: gpu
  readme: hi
status:
  status: inprogress
  services:
  - name: web
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"WorkspaceComputeInstance","metadata":{"name":"box","project":"p1",)"
     R"("workspace":"ws"},"spec":{"computeProfile":{"name":"gpu"},"readme":"hi"},"status":{"status":"inprogress",)"
     R"("services":[{"name":"web"}]}})"},
    {"WorkspaceService", R"(apiVersion: paas.zenthal/v1
kind: WorkspaceService
metadata:
  name: web
  project: p1
spec:
  workspaceComputeInstance:
    name: box
  serviceProfile:
    name: nginx
    version: v1
  serviceType: http
status:
  status: pending
  triggerId: t1
)",
     R"({"apiVersion":"paas.zenthal/v1","kind":"WorkspaceService","metadata":{"name":"web","project":"p1"},)"
     R"("spec":{"workspaceComputeInstance":{"name":"box"},"serviceProfile":{"name":"nginx","version":"v1"},)"
     R"("serviceType":"http"},"status":{"status":"pending","triggerId":"t1"}})"},
};

// The rows share no state, so a new kind is covered by adding one row to the table. The expected
// text is compared as a whole, which makes a renamed, reordered or lost field show up.
TEST(PaasKinds, DocumentsThroughYamlAndJson) {
  for (const auto& d : kKindDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

// The records the scheme does not register keep their forms: the inventory list has only
// metadata and items, an empty config file is absent from JSON but present in the binary form,
// and the shared records keep their field numbers.
TEST(PaasRecords, InventoryAndSharedRecordForms) {
  // The list is filled directly as a record, since no scheme can make it. Its expected JSON begins
  // with metadata because there is no apiVersion or kind field that could come before it.
  paaspb::InventoryList list;
  list.metadata.emplace().count = 1;
  auto& inv = list.items.emplace_back();
  inv.apiVersion = "paas.zenthal/v1";
  inv.kind = "Inventory";
  // The data is set to an empty string and not left unset. The two states differ in the binary
  // form, so this line must keep the emplace for the checks below to mean anything.
  inv.spec.emplace().config.emplace().data = std::string();
  EXPECT_EQ(list.MarshalJSON().value(),
            R"({"metadata":{"count":1},"items":[{"apiVersion":"paas.zenthal/v1","kind":"Inventory",)"
            R"("spec":{"config":{}}}]})");
  // A present but empty field still writes its tag and a zero length, so the bytes are not empty,
  // while the JSON above shows only "config":{}. Reading the JSON form back therefore cannot tell
  // an empty file from an absent one.
  EXPECT_NE(inv.spec->config->Marshal().value(), "");  // field 3, empty

  paaspb::PaasVariableOptions vo;
  vo.required = true;
  // The first byte is the field number times eight plus the wire type: 3 * 8 + 0 = 24, which is
  // 0x18, followed by 1 for true.
  EXPECT_EQ(vo.Marshal().value(), std::string("\x18\x01", 2));  // required is field 3
  paaspb::PaasEnvVarOptions eo;
  eo.required = true;
  // The same arithmetic with field 4 gives 4 * 8 + 0 = 32, or 0x20. The two option records look
  // alike but number this field differently, so their bytes cannot be exchanged.
  EXPECT_EQ(eo.Marshal().value(), std::string("\x20\x01", 2));  // ... field 4 here
  paaspb::PaasFileData file;
  file.mountPath = "/m";
  // Here the wire type is 2, for length-delimited data: 4 * 8 + 2 = 34, or 0x22, then the length 2
  // and the two characters of "/m". The name and the content are empty and leave no bytes.
  EXPECT_EQ(file.Marshal().value(), "\x22\x02/m");  // mountPath is field 4, 3 is unused
  file.content.clear();
  EXPECT_EQ(file.MarshalJSON().value(), R"({"mountPath":"/m"})");
  // A record with nothing set still gives an object and not null or an empty text.
  paaspb::PaasConfigContextInline empty;
  EXPECT_EQ(empty.MarshalJSON().value(), "{}");
  // The published example of a resource reference inside a workspace.
  paaspb::ResourceNameAndWorkspaceRef ref;
  // The input has spaces after its colons and the output has none, so the text is really parsed
  // and written again.
  ASSERT_TRUE(ref.UnmarshalJSON(R"({"name": "example_name","version": "version_name"})"));
  EXPECT_EQ(ref.MarshalJSON().value(), R"({"name":"example_name","version":"version_name"})");
  paaspb::ComputeInstanceStatus status;
  status.commonStatus.emplace().reason = "r";
  // Only the first byte is compared, as it alone carries the field number: 7 * 8 + 2 = 58, or
  // 0x3a. The bytes after it belong to the nested status and may change with it.
  EXPECT_EQ(status.Marshal().value().at(0), '\x3a');  // commonStatus is field 7
}

// A variable, environment variable or file of a spec: its name, its value, and whether its
// options mark it sensitive.
template <class Entry, std::string Entry::*Name, std::string Entry::*Value>
Entry SpecEntry(const char* name, const char* value, bool sensitive) {
  // The member pointers are template arguments, so one body serves three record types whose fields
  // have different names. The caller names the pair once, in the constants below.
  Entry e;
  e.*Name = name;
  e.*Value = value;
  // Options are created only for a sensitive entry. A plain entry has no options record at all, so
  // a test must not look at the mask of an entry built with false.
  if (sensitive) e.options.emplace().sensitive = true;
  return e;
}

// The three constants are plain function pointers, which keeps the entry lists in the tests short.
// They differ in which fields they fill: an environment variable is named by its key, and a file's
// value is its content.
constexpr auto Var = &SpecEntry<paaspb::PaasVariable, &paaspb::PaasVariable::name, &paaspb::PaasVariable::value>;
constexpr auto Env = &SpecEntry<paaspb::PaasEnvData, &paaspb::PaasEnvData::key, &paaspb::PaasEnvData::value>;
constexpr auto File = &SpecEntry<paaspb::PaasFileData, &paaspb::PaasFileData::name, &paaspb::PaasFileData::content>;

// Credentials and every value a secret walk may visit travel in the JSON and binary forms but
// are masked in the one-line text form that logs use.
TEST(PaasRecords, SecretsMaskedInTextForm) {
  const auto inv = hub::testing::InventoryWithCredentials<paaspb::Inventory>();
  paaspb::ComputeInstance ci;
  // The reference points into the record held by ci, so filling spec fills ci itself. This has to
  // happen before the cases are built, because they store finished texts and not the record.
  auto& spec = ci.spec.emplace();
  spec.variables = {Var("db_password", "VARIABLE-SECRET", true)};
  spec.envVars = {Env("TOKEN", "ENV-SECRET", true)};
  spec.files = {File("id.pem", "FILE-SECRET", true)};
  // One record in its three forms, with the secrets that must be missing from the text and present
  // in the other two. The shown word is not a secret; it must be in the text, so that an empty or
  // fully masked text does not pass.
  struct Case {
    std::string text, json, binary;
    std::vector<const char*> secrets;
    const char* shown;
  };
  const Case cases[] = {
      {inv.String(), inv.MarshalJSON().value(), inv.Marshal().value(),
       {"PRIVATE-KEY-TEXT", "PASSPHRASE-TEXT", "KUBECONFIG-TEXT", "NODE-KEY-TEXT"}, "root"},
      {ci.String(), ci.MarshalJSON().value(), ci.Marshal().value(), {"VARIABLE-SECRET", "ENV-SECRET", "FILE-SECRET"},
       "db_password"},
  };
  // Each secret is looked for in all three forms. Checking only the text would also pass for a
  // record that had lost its values, and such a loss would reach storage and the wire.
  for (const Case& c : cases) {
    EXPECT_NE(c.text.find(c.shown), std::string::npos) << c.text;
    // The special case for the file inside this loop compares through a string_view, since
    // comparing two const char pointers would compare addresses and not characters.
    for (const char* secret : c.secrets) {
      EXPECT_EQ(c.text.find(secret), std::string::npos) << secret << " in " << c.text;
      // A file's content is base64 text in JSON.
      const std::string in_json = std::string_view(secret) == "FILE-SECRET" ? "RklMRS1TRUNSRVQ=" : secret;
      EXPECT_NE(c.json.find(in_json), std::string::npos) << secret;
      // The binary form carries the file's content as raw bytes, so here even the file's secret is
      // searched for as it was written, without base64.
      EXPECT_NE(c.binary.find(secret), std::string::npos) << secret;
    }
  }
}

// One sub-endpoint as the descriptor must present it. The schema is only the bare name; the check
// puts "#/components/schemas/" in front of it.
struct ApiRow {
  const char* name;
  const char* method;
  const char* suffix;
  const char* schema;  // of the responses
};

// Compares a kind's descriptors with the expected rows position by position, so the order is part
// of what is tested. The kind is passed as a type for its static functions and as text for the
// client's table, and the two have to name the same kind.
template <class K>
void ExpectExtApis(const char* kind, const std::vector<ApiRow>& rows, const char* tag) {
  SCOPED_TRACE(kind);
  auto apis = K::GetExtApis();
  // The sizes are asserted before the loop because the loop indexes the descriptors and the
  // client's rows with one index. With unequal lengths it would read past the end of one of them.
  ASSERT_EQ(apis.size(), rows.size());
  // The group client sends exactly these calls.
  ASSERT_EQ(PaasExtRows(kind).size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(apis[i]->Name(), rows[i].name);
    EXPECT_EQ(apis[i]->Method(), rows[i].method);
    EXPECT_EQ(apis[i]->PathSuffix(), rows[i].suffix);
    // The client's row and the descriptor at the same index must have the same name. Adding,
    // removing or moving an endpoint therefore means changing both tables together.
    EXPECT_EQ(PaasExtRows(kind)[i].name, apis[i]->Name());
    auto item = apis[i]->OpenAPI3Spec();
    ASSERT_NE(item, nullptr);
    // The first item is still held while the second is made, so the two cannot end up at the same
    // address by reuse of freed memory. A caller may then change the item it got without touching
    // what another caller sees.
    auto other_item = apis[i]->OpenAPI3Spec();
    EXPECT_NE(item, other_item);  // built afresh on every call
    // The descriptor gives its method in capitals and the path item in lower case: "POST" here
    // becomes "post".
    EXPECT_EQ(item->method, utils::ToLowerAscii(rows[i].method));
    EXPECT_EQ(item->operation.tags, std::vector<std::string>{tag});
    // There are exactly two responses, one for 200 and one for everything else, and both point to
    // the same schema. Asserting the count first also catches a third response that the loop below
    // would not look at.
    ASSERT_EQ(item->operation.responses.size(), 2u);
    for (const char* status : {"200", "default"}) {
      const OpenAPIResponse& r = item->operation.responses.at(status);
      EXPECT_EQ(r.media_type, "application/json");
      EXPECT_EQ(r.schema_ref, std::string("#/components/schemas/") + rows[i].schema);
    }
    // The two responses share one description text, so a change to one has to be made to the other
    // as well.
    EXPECT_EQ(item->operation.responses.at("200").description, item->operation.responses.at("default").description);
  }
}

// The positions fixed here are relied on further down: the parameter and body checks pick an
// endpoint by its index. A row put in the middle of a kind shifts those indexes, for example 2 for
// the action endpoint of ComputeInstance.
TEST(PaasKinds, SubEndpointDescriptorsInTheirOrder) {
  ExpectExtApis<ComputeInstance>("ComputeInstance",
                                 {{"ComputeInstancePublish", "POST", "/publish", "ComputeInstance"},
                                  {"ComputeInstanceDestroy", "POST", "/destroy", "ComputeInstance"},
                                  {"ComputeInstanceExecuteAction", "POST", "/action/{action}", "ComputeInstance"},
                                  {"ComputeInstanceRemove", "POST", "/remove", "ComputeInstance"}},
                                 "Compute Instance Ext ApI");
  ExpectExtApis<ComputeProfile>("ComputeProfile",
                                {{"ComputeProfileVariables", "GET", "/variables", "PaasEntityOverrides"},
                                 {"ComputeProfileClone", "POST", "/clone", "ComputeProfile"}},
                                "Compute Profile Ext ApI");
  ExpectExtApis<Service>("Service",
                         {{"ServicePublish", "POST", "/publish", "Service"},
                          {"ServiceDestroy", "POST", "/destroy", "Service"},
                          {"ServiceRemove", "POST", "/remove", "Service"}},
                         "Service Instance Ext ApI");
  ExpectExtApis<ServiceProfile>("ServiceProfile",
                                {{"ServiceProfileVariables", "GET", "/variables", "PaasEntityOverrides"},
                                 {"ServiceProfileClone", "POST", "/clone", "PaasEntityOverrides"}},
                                "Service Profile Ext ApI");
  ExpectExtApis<PaasUtility>("PaasUtility", {{"Overrides", "GET", "/overrides", "EntityOverrides"}},
                             "PaasUtility Ext API");
  // The two kind names are shortened because they are the response schema of 13 of the 19
  // workspace rows.
  const char* wci = "WorkspaceComputeInstance";
  const char* wsvc = "WorkspaceService";
  // Several rows share a path and differ only in the method: "/services" is listed with GET and
  // applied with POST. The suffix alone therefore does not identify a workspace endpoint; suffix
  // and method do so together.
  ExpectExtApis<Workspace>(
      "Workspace",
      {{"WorkspaceComputePublish", "POST", "/computeinstances/{computeinstance}/publish", wci},
       {"WorkspaceServicePublish", "POST", "/services/{service}/publish", wsvc},
       {"WorkspaceComputeDestroy", "POST", "/computeinstances/{computeinstance}/destroy", wci},
       {"WorkspaceServiceDestroy", "POST", "/services/{service}/destroy", wsvc},
       {"ListWorkspaceCollaborators", "GET", "/collaborators", "WorkspaceCollaboratorList"},
       {"ApplyWorkspaceCollaborator", "POST", "/collaborators", "WorkspaceCollaborator"},
       {"AddWorkspaceCollaborators", "POST", "/assigncollaborators", "WorkspaceAddCollaborators"},
       {"DeleteWorkspaceCollaborators", "POST", "/unassigncollaborators", "WorkspaceDeleteCollaborators"},
       {"ListWorkspaceComputes", "GET", "/computeinstances", "WorkspaceComputeInstanceList"},
       {"ApplyWorkspaceComputeInstance", "POST", "/computeinstances", wci},
       {"GetWorkspaceCompute", "GET", "/computeinstances/{computeinstance}", wci},
       {"DeleteWorkspaceCompute", "DELETE", "/computeinstances/{computeinstance}", wci},
       {"WorkspaceComputeInstanceExecuteAction", "POST", "/computeinstances/{computeinstance}/action/{action}", wci},
       {"ListWorkspaceServices", "GET", "/services", "WorkspaceServiceList"},
       {"ApplyWorkspaceService", "POST", "/services", wsvc},
       {"GetWorkspaceService", "GET", "/services/{service}", wsvc},
       {"DeleteWorkspaceService", "DELETE", "/services/{service}", wsvc},
       {"WorkspaceComputeRemove", "POST", "/computeinstances/{computeinstance}/remove", wci},
       {"WorkspaceServiceRemove", "POST", "/services/{service}/remove", wsvc}},
      "Workspace Ext ApI");
}

// One parameter as the path item documents it.
struct ParamCase {
  // A plain function pointer is enough since GetExtApis is static and has the same signature in
  // each kind. That lets one table mix endpoints of different classes.
  std::vector<std::unique_ptr<ExtApi>> (*apis)();
  // The position of the endpoint in the vector that GetExtApis returns, counted from zero in the
  // order checked by the test above.
  size_t index;
  bool on_operation;  // listed on the operation rather than the path item
  // The position within the one parameter list that on_operation selects, not within both lists
  // taken together.
  size_t position;
  const char* name;
  const char* in;
  bool required;
  const char* description;
  std::vector<std::string> enumeration;
  // Absent means that the parameter documents no default, which is different from a default that
  // is an empty text.
  std::optional<std::string> default_text;
};

TEST(PaasKinds, SubEndpointParametersAndBodies) {
  // The values are texts and not booleans, because flags are documented as string parameters with
  // an enumeration, and their defaults are likewise "true" or "false" as text.
  const std::vector<std::string> flag = {"true", "false"};
  // The rows are a selection. They cover path and query parameters, both places where a parameter
  // can be listed, later positions in a list, and parameters with and without a default.
  const ParamCase cases[] = {
      {&ComputeInstance::GetExtApis, 2, false, 0, "action", "path", true, "Action Name", {}, {}},
      {&ComputeProfile::GetExtApis, 0, true, 0, "et_name", "query", true, "Environment template name", {}, {}},
      {&ComputeProfile::GetExtApis, 0, true, 1, "et_version", "query", true, "Environment template version", {}, {}},
      {&ComputeProfile::GetExtApis, 1, true, 0, "target_project", "query", true,
       "Target project name to clone the compute profile", {}, {}},
      {&ComputeProfile::GetExtApis, 1, true, 1, "target_profile", "query", true,
       "Target compute profile name to clone the compute profile", {}, {}},
      {&ComputeProfile::GetExtApis, 1, true, 2, "with_sensitive", "query", false,
       "Clone the compute profile with sensitive data", flag, "true"},
      {&ServiceProfile::GetExtApis, 1, true, 0, "target_project", "query", true, "Target project", {}, {}},
      {&ServiceProfile::GetExtApis, 1, true, 2, "with_sensitive", "query", false, "With sensitive", flag, "true"},
      {&PaasUtility::GetExtApis, 0, false, 0, "et_name", "query", true, "Environment template name", {}, {}},
      {&PaasUtility::GetExtApis, 0, false, 1, "et_version", "query", false, "Environment template version", {}, {}},
      {&Workspace::GetExtApis, 0, false, 0, "computeinstance", "path", true, "Workspace Compute name", {}, {}},
      {&Workspace::GetExtApis, 9, false, 0, "fail-on-exists", "query", false,
       "Fail if the compute instance already exists", flag, "false"},
      {&Workspace::GetExtApis, 12, false, 1, "action", "path", true, "Action Name", {}, {}},
      {&Workspace::GetExtApis, 14, false, 0, "fail-on-exists", "query", false,
       "Fail if the service instance already exists", flag, "false"},
      {&Workspace::GetExtApis, 16, false, 0, "service", "path", true, "Workspace Service name", {}, {}},
  };
  for (const ParamCase& c : cases) {
    auto apis = c.apis();
    auto item = apis.at(c.index)->OpenAPI3Spec();
    SCOPED_TRACE(apis.at(c.index)->Name() + " " + c.name);
    // An endpoint puts its parameters either on the operation or on the path item. The flag of the
    // row picks the list to read, and the next check demands that the other list is empty, so a
    // parameter documented in both places fails.
    const auto& params = c.on_operation ? item->operation.parameters : item->parameters;
    EXPECT_TRUE((c.on_operation ? item->parameters : item->operation.parameters).empty());
    // Guards the index below, so that a missing parameter ends the test with a message and not
    // with a read past the end.
    ASSERT_LT(c.position, params.size());
    const OpenAPIParameter& p = *params[c.position];
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.in, c.in);
    EXPECT_EQ(p.required, c.required);
    EXPECT_EQ(p.description, c.description);
    // Not a column of the table, because it holds for each row: flags, versions and path names are
    // all documented as strings.
    EXPECT_EQ(p.schema_type, "string");
    EXPECT_EQ(p.enumeration, c.enumeration);
    EXPECT_EQ(p.default_text, c.default_text);
  }
  // Texts of one member each; the workspace's bodies and the members without parameters.
  auto ci = ComputeInstance::GetExtApis();
  auto publish = ci[0]->OpenAPI3Spec();
  EXPECT_EQ(publish->operation.description, "Publish Compute");
  EXPECT_EQ(publish->operation.responses.at("default").description, "ComputeInstance Publish Trigger Event");
  // Publishing takes nothing beyond the path of the instance itself. The action endpoint differs,
  // as its path has an {action} part to fill in.
  EXPECT_TRUE(publish->parameters.empty());
  auto ws = Workspace::GetExtApis();
  auto destroy = ws[2]->OpenAPI3Spec();
  EXPECT_EQ(destroy->operation.description, "Workspace Compute Destroy Trigger");
  EXPECT_EQ(destroy->operation.responses.at("200").description, "Destory Workspace Compute");
  const std::vector<std::string> json_yaml = {"application/json", "application/yaml"};
  // Keyed by the index in the workspace's descriptors, with the body's description and schema as
  // the value. Index 9, for example, is ApplyWorkspaceComputeInstance, whose body is a
  // WorkspaceComputeInstance.
  const std::map<size_t, std::pair<const char*, const char*>> bodies = {
      {5, {"Workspace Collaborator Apply", "WorkspaceCollaborator"}},
      {6, {"Add Workspace Collaborators", "WorkspaceAddCollaborators"}},
      {7, {"Delete Workspace Collaborators", "WorkspaceDeleteCollaborators"}},
      {9, {"Workspace Compute Apply", "WorkspaceComputeInstance"}},
      {14, {"Workspace Service Apply", "WorkspaceService"}}};
  // All 19 endpoints are visited and not just the five with a body. The other 14 must have neither
  // a schema nor a media type, so a body added to one of them by mistake is found.
  for (size_t i = 0; i < ws.size(); ++i) {
    auto item = ws[i]->OpenAPI3Spec();
    SCOPED_TRACE(ws[i]->Name());
    auto it = bodies.find(i);
    if (it == bodies.end()) {
      // An empty reference is how an operation says that it takes no request body.
      EXPECT_EQ(item->operation.request_ref, "");
      EXPECT_TRUE(item->operation.request_media_types.empty());
      continue;
    }
    EXPECT_EQ(item->operation.request_description, it->second.first);
    EXPECT_EQ(item->operation.request_ref, std::string("#/components/schemas/") + it->second.second);
    EXPECT_EQ(item->operation.request_media_types, json_yaml);
  }
  EXPECT_TRUE(ws[4]->OpenAPI3Spec()->parameters.empty());  // the collaborator list takes none
}

TEST(PaasKinds, ExtendedSchemasByMethod) {
  // The order matters as well as the members, since the enumeration is compared as a vector. A new
  // state has to be added at the same position here and in the schemas of the four kinds.
  const std::vector<std::string> states = {"success",       "failed",      "pending",    "inprogress",
                                           "notdeployed",   "destroypending", "destroying", "destroyed",
                                           "destroyfailed", "cancelpending", "cancelling", "cancelled"};
  for (const ExtendedSchema& s : {ComputeInstance::ExtendedOpenAPISchema(), Service::ExtendedOpenAPISchema(),
                                  WorkspaceComputeInstance::ExtendedOpenAPISchema(),
                                  WorkspaceService::ExtendedOpenAPISchema()}) {
    // Only GET is extended for these kinds: the filter applies to reading and adds nothing to the
    // other methods.
    ASSERT_EQ(s.size(), 1u);
    const OpenAPIPathItem& get = *s.at("GET");
    EXPECT_EQ(get.method, "");  // parameters only, no operation
    ASSERT_EQ(get.parameters.size(), 1u);
    EXPECT_EQ(get.parameters[0]->name, "filterStatus");
    EXPECT_EQ(get.parameters[0]->in, "query");
    EXPECT_EQ(get.parameters[0]->description, "filter by status");
    EXPECT_FALSE(get.parameters[0]->required);
    EXPECT_EQ(get.parameters[0]->enumeration, states);
    // Without a default the document promises no filtering by itself. The systemCatalog parameter
    // below, in contrast, states "false".
    EXPECT_FALSE(get.parameters[0]->default_text);
  }
  // The two profile kinds extend both GET and POST with the same parameter. Each method is checked
  // fully, as the items are separate and could drift apart.
  for (const ExtendedSchema& s : {ComputeProfile::ExtendedOpenAPISchema(), ServiceProfile::ExtendedOpenAPISchema()}) {
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NE(s.at("GET"), s.at("POST"));  // each its own path item
    for (const char* method : {"GET", "POST"}) {
      const OpenAPIParameter& p = *s.at(method)->parameters.at(0);
      EXPECT_EQ(p.name, "systemCatalog");
      EXPECT_EQ(p.description, "from system catalog");
      EXPECT_EQ(p.enumeration, (std::vector<std::string>{"true", "false"}));
      EXPECT_EQ(p.default_text, "false");
    }
  }
}

// Selects which of a kind's three audit functions a case calls. The suffix and method of a case
// are used only for kExt.
enum class Op { kApply, kDelete, kExt };

// One audited request and the single detail expected from it. The failed flag becomes the error
// argument: a null pointer stands for success.
struct AuditCase {
  const char* kind;
  Op op;
  const char* suffix;
  const char* method;
  bool failed;
  const char* event;    // empty: no detail
  const char* message;
  // The name in the metadata is kept apart from the message because the two can differ. Applying a
  // compute instance through a workspace gives the message "ComputeInstance c applied", while the
  // metadata has "vm-1", read from the body.
  const char* meta_name;
  // The defaults here and on the next field let most rows end after the metadata name. Parameters
  // stand for the filled path parts: with service set to "web", deleting "/services/{service}"
  // gives "service web deleted" and the name "web".
  std::map<std::string, std::string> params = {};
  std::string body = "";
};

// Turns the kind's name and the operation of a case into a call of the matching static function.
// The functions have no common base to call through, which is why their addresses are kept in a
// table.
std::vector<AuditEventDetail> Details(const AuditCase& c, const AuditScope& scope, const utils::Error* error) {
  using ApplyFn = std::vector<AuditEventDetail> (*)(const AuditScope&, const utils::Error*);
  using ExtFn = std::vector<AuditEventDetail> (*)(std::string_view, std::string_view, const AuditScope&,
                                                  const utils::Error*);
  struct Fns {
    ApplyFn apply, del;
    ExtFn ext;
  };
  // Built once and shared by all cases. Only the five kinds that the cases use are listed, so a
  // case for a further kind needs a row here first.
  static const std::map<std::string_view, Fns> kinds = {
      {"ComputeInstance", {&ComputeInstance::GetAuditApplyDetails, &ComputeInstance::GetAuditDeleteDetails,
                           &ComputeInstance::GetAuditExtDetails}},
      {"ComputeProfile", {&ComputeProfile::GetAuditApplyDetails, &ComputeProfile::GetAuditDeleteDetails,
                          &ComputeProfile::GetAuditExtDetails}},
      {"Service", {&Service::GetAuditApplyDetails, &Service::GetAuditDeleteDetails, &Service::GetAuditExtDetails}},
      {"ServiceProfile", {&ServiceProfile::GetAuditApplyDetails, &ServiceProfile::GetAuditDeleteDetails,
                          &ServiceProfile::GetAuditExtDetails}},
      {"Workspace",
       {&Workspace::GetAuditApplyDetails, &Workspace::GetAuditDeleteDetails, &Workspace::GetAuditExtDetails}},
  };
  // A kind that is not in the table throws here, so a misspelt name ends the test and does not
  // pass as a case without details.
  const Fns& f = kinds.at(c.kind);
  switch (c.op) {
    case Op::kApply: return f.apply(scope, error);
    case Op::kDelete: return f.del(scope, error);
    case Op::kExt: return f.ext(c.suffix, c.method, scope, error);
  }
  // Reached only for a value outside the enumeration, since each of the three operations returns
  // above.
  return {};
}

TEST(PaasKinds, AuditTexts) {
  const std::map<std::string, std::string> web_service = {{"service", "web"}};
  const std::map<std::string, std::string> box = {{"computeinstance", "box"}};
  // Many rows are near misses that must give no event. The suffix is compared exactly and in its
  // template form, so "/publish/", "/Publish" and "/services/web/publish" match nothing, nor does
  // the method "post". ComputeInstance reports "/publish" even for GET, whereas the workspace
  // looks at the method: DELETE on "/services/{service}" gives an event and POST gives none.
  const AuditCase cases[] = {
      {"ComputeInstance", Op::kApply, "", "", false, "computeInstance.apply.success", "ComputeInstance c applied", "c"},
      {"ComputeInstance", Op::kDelete, "", "", true, "computeInstance.delete.failure", "ComputeInstance c delete failed",
       "c"},
      {"ComputeInstance", Op::kExt, "/publish", "GET", false, "computeinstance.publish.success",
       "ComputeInstance c published", "c"},
      {"ComputeInstance", Op::kExt, "/remove", "POST", true, "computeinstance.remove.failure",
       "ComputeInstance c force remove failed", "c"},
      {"ComputeInstance", Op::kExt, "/destroy", "POST", false, "computeinstance.destroy.success",
       "ComputeInstance c destroyed", "c"},
      {"ComputeInstance", Op::kExt, "/action/{action}", "POST", true, "", "", ""},
      {"ComputeInstance", Op::kExt, "/publish/", "POST", false, "", "", ""},
      {"ComputeProfile", Op::kApply, "", "", false, "computeprofile.apply.success", "ComputeProfile c applied", "c"},
      {"ComputeProfile", Op::kDelete, "", "", false, "computeprofile.delete.success", "Computeprofile c deleted", "c"},
      {"ComputeProfile", Op::kDelete, "", "", true, "computeprofile.delete.failure", "Computeprofile c delete failed",
       "c"},
      {"ComputeProfile", Op::kExt, "/clone", "POST", false, "", "", ""},
      {"Service", Op::kExt, "/remove", "POST", false, "service.remove.success", "Service c force remove successful",
       "c"},
      {"Service", Op::kExt, "/Publish", "POST", false, "", "", ""},
      {"Service", Op::kApply, "", "", true, "service.apply.failure", "Service c apply failed", "c"},
      {"ServiceProfile", Op::kApply, "", "", false, "seviceprofile.apply.success", "ServiceProfile c applied", "c"},
      {"ServiceProfile", Op::kDelete, "", "", true, "seviceprofile.delete.failure", "ServiceProfile c delete failed",
       "c"},
      {"ServiceProfile", Op::kExt, "/variables", "GET", false, "", "", ""},
      {"Workspace", Op::kApply, "", "", false, "workspace.apply.success", "Workspace c applied", "c"},
      {"Workspace", Op::kDelete, "", "", false, "workspace.delete.success", "workspace c deleted", "c"},
      {"Workspace", Op::kExt, "/services/{service}", "DELETE", false, "workspace.service.delete.success",
       "service web deleted", "web", web_service},
      {"Workspace", Op::kExt, "/services/{service}", "POST", false, "", "", "", web_service},
      {"Workspace", Op::kExt, "/services/web/publish", "POST", false, "", "", "", web_service},
      {"Workspace", Op::kExt, "/services/{service}/publish", "post", false, "", "", "", web_service},
      {"Workspace", Op::kExt, "/computeinstances", "GET", false, "", "", ""},
      {"Workspace", Op::kExt, "/computeinstances/{computeinstance}/action/{action}", "POST", false, "", "", "", box},
      {"Workspace", Op::kExt, "/assigncollaborators", "POST", true, "workspace.collaborators.add.failure",
       "collaborators c add failed", "c"},
      {"Workspace", Op::kExt, "/collaborators", "POST", true, "workspace.collaborators.apply.failure",
       "collaborators c apply failed", "c"},
      {"Workspace", Op::kExt, "/computeinstances/{computeinstance}/destroy", "POST", false,
       "workspace.computeinstance.destroy.success", "ComputeInstance box destroy triggered", "box", box},
      {"Workspace", Op::kExt, "/computeinstances/{computeinstance}", "DELETE", true,
       "workspace.computeinstance.delete.failure", "ComputeInstance  delete failed", ""},  // parameter missing
      {"Workspace", Op::kExt, "/computeinstances", "POST", false, "workspace.computeinstance.apply.success",
       "ComputeInstance c applied", "vm-1", {}, R"({"kind":"ComputeInstance","metadata":{"name":"vm-1"}})"},
      {"Workspace", Op::kExt, "/services", "POST", true, "workspace.service.apply.failure", "Service c apply failed",
       "api", {}, R"({"metadata":{"name":"api"},"spec":{"serviceType":"http"}})"},
      {"Workspace", Op::kExt, "/services/{service}/remove", "POST", false, "workspace.service.remove.success",
       "service web force remove successful", "web", web_service},
  };
  // One error serves all failing cases. Its text "boom" is in none of the expected messages, so
  // the error decides between success and failure wording without being quoted.
  const utils::Error failure("boom");
  for (const AuditCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.suffix + " " + c.method);
    // A fresh scope for each case keeps the parameters and the body of one row from reaching the
    // next.
    hub::testing::Scope scope;
    scope.params = c.params;
    scope.body = c.body;
    auto details = Details(c, scope, c.failed ? &failure : nullptr);
    // An empty event marks a request that is not audited. The loop moves on before the checks that
    // would index into the empty vector.
    if (*c.event == '\0') {
      EXPECT_TRUE(details.empty());
      continue;
    }
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].EventType, c.event);
    EXPECT_EQ(details[0].Detail.Message, c.message);
    // The whole map is compared, so a key beyond name and project would fail too. The project is
    // "p" for each case, whether the name came from the scope, a parameter or the body.
    EXPECT_EQ(details[0].Detail.Meta,
              (std::map<std::string, std::string>{{"name", c.meta_name}, {"project", "p"}}));
  }
}

// A body that cannot be read still gives its event, with the name it could read, and one
// diagnostic line.
TEST(PaasKinds, AuditOfAnUnreadableBody) {
  // The body is cut off and is not JSON, so the name of the applied service cannot be read from
  // it.
  hub::testing::Scope scope;
  scope.body = "{not json";
  ::testing::internal::CaptureStderr();
  // The null error says that the request itself succeeded. An unreadable body affects only the
  // name in the event and does not turn the event into a failure, hence the success type expected
  // below.
  auto details = Workspace::GetAuditExtDetails("/services", "POST", scope, nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // the scope's stream, not the process's
  // The scope has its own diagnostic stream, which makes the message readable here and keeps it
  // out of the standard error captured above.
  std::string err = scope.diagnostics.str();
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].EventType, "workspace.service.apply.success");
  EXPECT_EQ(details[0].Detail.Meta.at("name"), "");
  // Only the beginning is fixed, because the rest is the parser's own wording.
  EXPECT_TRUE(err.starts_with("Error unmarshalling body: ")) << err;
  // One newline in total means that the message is a single complete line, even if the parser's
  // text is long.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(PaasKinds, HydrationOfTheOwnProject) {
  // The profiles of the system catalog (project id "-") are left as they are.
  ComputeProfile catalog;
  // The project is the very name the hydrator is set to refuse. If the catalog profile were looked
  // up after all, the call would fail and not just be recorded, so the skip is shown in two ways.
  catalog.metadata.emplace().project = "gone";
  catalog.metadata.get()->projectID = "-";
  hub::testing::RecordingHydrator refusing;
  refusing.fail_on = "gone";
  ASSERT_TRUE(catalog.HydrateProject(refusing.Fn()));
  ServiceProfile sp;
  sp.metadata.emplace().project = "gone";
  sp.metadata.get()->projectID = "-";
  ASSERT_TRUE(sp.HydrateProject(refusing.Fn()));
  // Neither profile kind asked the callback, so the catalog rule is applied before any lookup and
  // not by ignoring its result.
  EXPECT_TRUE(refusing.calls.empty());
  EXPECT_EQ(sp.metadata->project, "gone");
  // Any other id, and every other kind whatever its id, is hydrated.
  ServiceProfile dashes;
  dashes.metadata.emplace().project = "p1";
  // Only the exact id "-" means the catalog. This id starts the same way but is treated as a stale
  // one and overwritten.
  dashes.metadata.get()->projectID = "--";
  hub::testing::RecordingHydrator h;
  ASSERT_TRUE(dashes.HydrateProject(h.Fn()));
  EXPECT_EQ(dashes.metadata->projectID, "id-p1");
  ComputeInstance ci;
  ci.metadata.emplace().project = "p2";
  // The catalog rule belongs to the profile kinds alone. A compute instance with the same id is
  // looked up, and its "-" is replaced by "id-p2".
  ci.metadata.get()->projectID = "-";
  ASSERT_TRUE(ci.HydrateProject(h.Fn()));
  EXPECT_EQ(ci.metadata->projectID, "id-p2");
  Warmpool pool;
  pool.metadata.emplace().project = "p3";
  ASSERT_TRUE(pool.HydrateProject(h.Fn()));
  // The three kinds share one hydrator, so the list shows one call for each object, in order, with
  // the project's name as the argument.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"p1", "p2", "p3"}));
  // A failing callback: a status error with its code, the metadata unchanged.
  ComputeProfile failing;
  failing.metadata.emplace().project = "gone";
  // The refusing hydrator is used again, this time without the catalog id, so the lookup does take
  // place and fails.
  auto r = failing.HydrateProject(refusing.Fn());
  ASSERT_FALSE(r);
  EXPECT_EQ(commonpb::CodeOf(r.error()), commonpb::RpcStatus::Unknown);
  // Only the end of the text is compared: the part that wraps the callback's own message, "no such
  // project".
  EXPECT_TRUE(r.error().Text().ends_with("unable to hydrate project no such project")) << r.error().Text();
  // The id is written only after a successful lookup, so a failure leaves no half-hydrated
  // metadata behind.
  EXPECT_EQ(failing.metadata->projectID, "");
}

TEST(PaasKinds, StatusForms) {
  commonpb::Status ready;
  ready.reason = "ready";
  // The common form: stored only into a status record that exists.
  ComputeInstance ci;
  // With no status record there is nowhere to store the common status. The call does nothing and
  // reports nothing, so a caller that needs the status kept must create the record first.
  ci.SetStatus(ready);
  EXPECT_FALSE(ci.status);
  EXPECT_EQ(ci.DigestedStatus(), nullptr);
  // Creating the record by setting one of its own fields is enough; the same SetStatus call now
  // takes effect.
  ci.status.emplace().status = "destroyed";
  ci.SetStatus(ready);
  ASSERT_NE(ci.DigestedStatus(), nullptr);
  EXPECT_EQ(ci.DigestedStatus()->reason, "ready");
  // The common status lies beside the instance's own state and does not replace it: "destroyed" is
  // still there after "ready" was stored.
  EXPECT_EQ(ci.MarshalJSON().value(),
            R"({"status":{"status":"destroyed","commonStatus":{"reason":"ready"}}})");
  ci.ResetStatus();
  // Resetting drops the entire status record and not just its common part, so the "destroyed"
  // state is gone too. A later SetStatus would again store nothing.
  EXPECT_FALSE(ci.status);
  // A warm pool digests nothing and stores nothing.
  Warmpool pool;
  pool.status.emplace().deleting = true;
  pool.SetStatus(ready);
  EXPECT_EQ(pool.DigestedStatus(), nullptr);
  // The record exists, so the ignored SetStatus is a property of the kind and not of a missing
  // record. Its own deleting field is untouched.
  EXPECT_EQ(pool.MarshalJSON().value(), R"({"status":{"deleting":true}})");
  pool.ResetStatus();
  // Although the pool ignores SetStatus, ResetStatus does act on it and removes the record with
  // all its fields.
  EXPECT_FALSE(pool.status);
  // A collaborator's status is the shared status: stored even when absent before.
  WorkspaceCollaborator collaborator;
  // Here the status field is itself the shared record, so there is no outer record that would have
  // to exist first and the call creates it.
  collaborator.SetStatus(ready);
  ASSERT_NE(collaborator.DigestedStatus(), nullptr);
  EXPECT_EQ(collaborator.DigestedStatus()->reason, "ready");
  collaborator.ResetStatus();
  EXPECT_EQ(collaborator.DigestedStatus(), nullptr);
  // No kind has a sealed secret.
  EXPECT_EQ(ci.GetSealedSecret().value(), "");
  // The call reports success but keeps nothing. The empty object on the next line proves it, as
  // the status had been reset before and no other field was set.
  ASSERT_TRUE(ci.SetSealedSecret("s", "data"));
  EXPECT_EQ(ci.MarshalJSON().value(), "{}");
  // Lists without apiVersion or kind answer empty texts; SetMetadata copies the page.
  WarmpoolList pools;
  // Setting the group, version and kind on a list that has no fields for them is accepted and
  // ignored, so generic code can call it on each list without asking first.
  pools.SetAPIGroupVersionKind(PaasKind("WarmpoolList"));
  EXPECT_EQ(pools.GetApiVersion(), "");
  EXPECT_EQ(pools.GetKind(), "");
  commonpb::ListMetadata page;
  page.count = 3;
  page.limit = 2;
  pools.SetMetadata(page);
  // The page is changed after it was handed over. The list still prints a count of 3, so it holds
  // a copy and the caller may reuse its own record.
  page.count = 9;
  EXPECT_EQ(pools.MarshalJSON().value(), R"({"metadata":{"count":3,"limit":2}})");
  // The counterpart to the warm pool list: this list has both fields, so the same call fills them,
  // with the group and version joined into one text.
  PaasUtilityList utilities;
  utilities.SetAPIGroupVersionKind(PaasKind("PaasUtilityList"));
  EXPECT_EQ(utilities.apiVersion, "paas.zenthal/v1");
  EXPECT_EQ(utilities.kind, "PaasUtilityList");
}

// The unregistered inventory kind: its own project, the common status of its status record,
// and a list that has neither apiVersion nor kind.
TEST(PaasKinds, InventoryCompanions) {
  Inventory inv;
  inv.metadata.emplace().project = "p1";
  hub::testing::RecordingHydrator h;
  ASSERT_TRUE(inv.HydrateProject(h.Fn()));
  EXPECT_EQ(inv.metadata->projectID, "id-p1");
  commonpb::Status ready;
  ready.reason = "ready";
  // Called before any status record exists, so it must store nothing, as for the registered kinds
  // with the common form. The order of the two SetStatus calls is the point of this part.
  inv.SetStatus(ready);
  EXPECT_EQ(inv.DigestedStatus(), nullptr);
  // Adding a node creates the status record on the way, and that is all the next SetStatus needs.
  // The node itself plays no part in the digest.
  inv.status.emplace().nodes.emplace_back().spec.emplace().hostname = "n1";
  inv.SetStatus(ready);
  ASSERT_NE(inv.DigestedStatus(), nullptr);
  EXPECT_EQ(inv.DigestedStatus()->reason, "ready");
  inv.ResetStatus();
  EXPECT_FALSE(inv.status);
  InventoryList list;
  list.SetAPIGroupVersionKind(PaasKind("InventoryList"));
  EXPECT_EQ(list.GetApiVersion(), "");
  EXPECT_EQ(list.GetKind(), "");
  // The inventory matches the item type of the list and is taken in, although no scheme knows
  // either of them.
  list.AddHubs({&inv});
  ASSERT_EQ(list.GetHubs().size(), 1u);
  // The status was reset above, so only the metadata is left, including the id that the hydration
  // wrote. The missing apiVersion and kind stay missing; the list does not fill them into its
  // items.
  EXPECT_EQ(list.MarshalJSON().value(), R"({"items":[{"metadata":{"project":"p1","projectID":"id-p1"}}]})");
}

// Secrets in every kind of place of a spec: a plain variable, a sensitive one with and one
// without a value, an environment variable marked only by the deprecated flag, a sensitive one,
// a sensitive file, a sensitive file without content and a plain file.
template <class S>
void FillSpec(S& spec) {
  // A template, because specs and override sets are different records that have the same three
  // lists. The order of the entries fixes the positions expected in kSpecSecrets, so neither can
  // be changed alone.
  spec.variables = {Var("plain", "p", false), Var("password", "s1", true), Var("empty", "", true)};
  auto old = Env("OLD", "o", false);
  // The flag is set on the entry itself and the entry has no options. The walk goes by the
  // options, so this one is expected to be passed over.
  old.sensitive = true;
  spec.envVars = {old, Env("TOKEN", "E1", true)};
  // The second file is marked sensitive but has no content and is not visited, whereas the empty
  // sensitive variable above is. The two lists follow different rules for empty values.
  spec.files = {File("key.pem", "F0", true), File("none", "", true), File("readme", "r", false)};
}

// A secret is named by its list and its position among all entries, not among the sensitive ones:
// "password" is variables.1 because "plain" takes position 0. Environment variables appear under
// "env_vars", unlike the field name envVars.
const Seen kSpecSecrets = {{"variables.1", "s1"}, {"variables.2", ""}, {"env_vars.1", "E1"}, {"files.0", "F0"}};

template <class K>
void ExpectSpecWalk(const char* kind) {
  SCOPED_TRACE(kind);
  K k;
  Recorder none;
  // An object without a spec is a success and not an error, so callers need not check for one
  // before the walk.
  ASSERT_TRUE(k.VisitSecretField(none.Fn()));  // no spec: nothing visited
  EXPECT_TRUE(none.seen.empty());
  // The reference stays usable after the walk because the walk changes the values in place. The
  // checks below read the rewritten entries through it.
  auto& spec = k.spec.emplace();
  FillSpec(spec);
  Recorder r;
  ASSERT_TRUE(k.VisitSecretField(r.Fn()));
  EXPECT_EQ(r.seen, kSpecSecrets);
  EXPECT_EQ(spec.variables[0].value, "p");
  // The recorder answers each value with the same text in angle brackets, and the walk writes that
  // answer back into the field. The brackets therefore prove that the result of the callback was
  // stored.
  EXPECT_EQ(spec.variables[1].value, "<s1>");
  EXPECT_TRUE(spec.variables[1].options->mask);
  EXPECT_FALSE(spec.variables[2].options->mask);  // visited, but had no value to mask
  EXPECT_EQ(spec.envVars[0].value, "o");
  EXPECT_EQ(spec.envVars[1].value, "<E1>");
  EXPECT_TRUE(spec.envVars[1].options->mask);
  EXPECT_EQ(spec.files[0].content, "<F0>");
  EXPECT_TRUE(spec.files[0].options->mask);
  // This file was not visited, so it was not marked either, in spite of its sensitive flag.
  EXPECT_FALSE(spec.files[1].options->mask);
  EXPECT_EQ(spec.files[2].content, "r");
}

// The same filled spec goes through the four kinds, so each must use the same names, order and
// marking. A kind that leaves out one of the lists fails against the shared expectation.
TEST(PaasSecrets, SpecWalkOfEveryDeployableKind) {
  ExpectSpecWalk<ComputeInstance>("ComputeInstance");
  ExpectSpecWalk<Service>("Service");
  ExpectSpecWalk<WorkspaceComputeInstance>("WorkspaceComputeInstance");
  ExpectSpecWalk<WorkspaceService>("WorkspaceService");
}

// A profile's status override sets and global settings stand behind their own positions, so
// that no two secrets of the walk share a name.
template <class K>
void ExpectProfileWalk(const char* kind) {
  SCOPED_TRACE(kind);
  K k;
  FillSpec(k.spec.emplace());
  auto& status = k.status.emplace();
  // Two sets made up front: a reference into the list would not outlive a later emplace_back.
  status.entityOverrides.resize(2);
  // The reference stays valid because the list is not resized after this point. It is used again
  // further down to copy the set.
  auto& first = status.entityOverrides[0];
  first.variables = {Var("a", "O0V0", true)};
  first.envVars = {Env("B", "O0E0", true)};
  first.files = {File("c", "O0F0", true)};
  status.entityOverrides[1].variables = {Var("plain", "x", false), Var("d", "O1V1", true)};
  auto& global = status.globalSettings.emplace().overrides.emplace();
  global.variables = {Var("g", "GV0", true)};
  global.files = {File("gf", "GF0", true)};
  Recorder r;
  ASSERT_TRUE(k.VisitSecretField(r.Fn()));
  // The expected order is the order of the walk: the spec first, then each override set in turn,
  // then the global settings. The spec's names have no prefix, and the status ones begin with
  // "status.".
  Seen expected = kSpecSecrets;
  // The prefix holds the set's position and the ending the entry's: O1V1 is variable 1 of set 1,
  // as a plain variable stands before it. Without the prefix, the first variable of set 0 and that
  // of the global settings would both be "variables.0".
  expected.insert(expected.end(), {{"status.entityOverrides.0.variables.0", "O0V0"},
                                   {"status.entityOverrides.0.env_vars.0", "O0E0"},
                                   {"status.entityOverrides.0.files.0", "O0F0"},
                                   {"status.entityOverrides.1.variables.1", "O1V1"},
                                   {"status.globalSettings.overrides.variables.0", "GV0"},
                                   {"status.globalSettings.overrides.files.0", "GF0"}});
  EXPECT_EQ(r.seen, expected);
  EXPECT_EQ(status.entityOverrides[1].variables[1].value, "<O1V1>");
  EXPECT_TRUE(status.globalSettings->overrides->files[0].options->mask);

  // The callback failing inside the first override set: the spec is rewritten already, the
  // second set and the global settings are left alone, and the error comes back as it was.
  K again;
  FillSpec(again.spec.emplace());
  auto& st = again.status.emplace();
  // These are copies of sets that the first walk already rewrote, so their values are in brackets.
  // The next two lines put back the original texts of the variables that are checked afterwards.
  st.entityOverrides = {first, status.entityOverrides[1]};
  st.entityOverrides[0].variables = {Var("a", "O0V0", true)};
  st.entityOverrides[1].variables[1].value = "O1V1";
  st.globalSettings.emplace().overrides.emplace().variables = {Var("g", "GV0", true)};
  Seen seen;
  // The callback records each visit, answers "x" up to the named position and fails there with
  // "stop". Values visited before the failure are thus replaced and later ones are not.
  auto r2 = again.VisitSecretField(FailingAt(seen, "status.entityOverrides.0.variables.0", "stop", "x"));
  ASSERT_FALSE(r2);
  EXPECT_EQ(r2.error().Text(), "stop");
  // The failing visit is recorded too: four secrets of the spec and the one it stopped at make
  // five.
  EXPECT_EQ(seen.size(), kSpecSecrets.size() + 1);
  // Nothing is rolled back on failure. A caller that gets an error holds a partly rewritten object
  // and must not treat it as unchanged.
  EXPECT_EQ(again.spec->variables[1].value, "x");
  // The value at the failing position keeps its text, because a result is written back only when
  // the callback succeeds.
  EXPECT_EQ(st.entityOverrides[0].variables[0].value, "O0V0");
  EXPECT_EQ(st.entityOverrides[1].variables[1].value, "O1V1");
  EXPECT_EQ(st.globalSettings->overrides->variables[0].value, "GV0");

  // Global settings without overrides add nothing.
  K bare;
  // This object has no spec and no override sets either, so the walk has to get past each absent
  // part without failing.
  bare.status.emplace().globalSettings.emplace().agents = {"a1"};
  Recorder none;
  ASSERT_TRUE(bare.VisitSecretField(none.Fn()));
  EXPECT_TRUE(none.seen.empty());
}

TEST(PaasSecrets, ProfileWalkQualifiesStatusPositions) {
  ExpectProfileWalk<ComputeProfile>("ComputeProfile");
  ExpectProfileWalk<ServiceProfile>("ServiceProfile");
}

TEST(PaasSecrets, WalkStopsAtTheFirstError) {
  ComputeInstance ci;
  auto& spec = ci.spec.emplace();
  spec.variables = {Var("a", "A", true), Var("b", "B", true)};
  spec.envVars = {Env("E", "e", true)};
  spec.files = {File("f", "F", true)};
  Seen seen;
  // Stopping at the second variable leaves an entry before it, one after it in each of the other
  // lists, and the failing one itself, so each state can be looked at separately.
  auto r = ci.VisitSecretField(FailingAt(seen, "variables.1", "refused", "new"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "refused");
  // The walk ends with the failing entry: neither the environment variable nor the file was
  // offered to the callback.
  EXPECT_EQ(seen, (Seen{{"variables.0", "A"}, {"variables.1", "B"}}));
  EXPECT_EQ(spec.variables[0].value, "new");
  EXPECT_EQ(spec.variables[1].value, "B");
  // The mark says only that the walk reached the variable, not that its value was replaced: after
  // the failure "B" is still in place although its mask is set.
  EXPECT_TRUE(spec.variables[1].options->mask);  // marked before its visit
  EXPECT_EQ(spec.envVars[0].value, "e");
  EXPECT_FALSE(spec.envVars[0].options->mask);
  EXPECT_FALSE(spec.files[0].options->mask);  // a file is marked only after its visit
}

TEST(PaasSecrets, OverrideSetsAndTheirLists) {
  paaspb::PaasEntityOverrides one;
  FillSpec(one);
  Recorder r;
  // This is the free function and not a member, for override sets that stand alone. The names it
  // gives have no prefix, exactly as for a spec.
  ASSERT_TRUE(VisitSecretField(&one, r.Fn()));
  EXPECT_EQ(r.seen, kSpecSecrets);
  // A null set counts as one without secrets and succeeds. The cast is needed to choose the
  // overload, since a bare nullptr has no type to choose by.
  ASSERT_TRUE(VisitSecretField(static_cast<paaspb::PaasEntityOverrides*>(nullptr), r.Fn()));

  // A list hands out only its items' variables, each behind the item's position, unmarked.
  paaspb::PaasEntityOverridesList list;
  auto& first = list.items.emplace_back();
  // All three lists are filled with sensitive entries, so that the missing environment variable
  // and file in the result show they were left out by the walk and not by the data.
  first.variables = {Var("a", "A", true)};
  first.envVars = {Env("E", "e", true)};
  first.files = {File("f", "F", true)};
  // Growing the list may move its items and leave the reference to the first one dangling. That is
  // why the checks below go through list.items and do not use it again.
  list.items.emplace_back().variables = {Var("plain", "x", false), Var("b", "B", true)};
  Recorder lr;
  ASSERT_TRUE(VisitSecretField(&list, lr.Fn()));
  EXPECT_EQ(lr.seen, (Seen{{"items.0.variables.0", "A"}, {"items.1.variables.1", "B"}}));
  // The value is replaced as in the other walks; only the mask stays unset. Whether an entry was
  // rewritten can therefore not be told from its mask.
  EXPECT_EQ(list.items[0].variables[0].value, "<A>");
  EXPECT_FALSE(list.items[0].variables[0].options->mask);
  EXPECT_FALSE(list.items[1].variables[1].options->mask);
}

}  // namespace
}  // namespace tkctl::hub::paas
