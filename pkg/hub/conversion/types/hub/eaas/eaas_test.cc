// The environment-manager kinds on the hub road: registered in the schemes, documents through
// the YAML and JSON codecs, their companion operations, and the secret walks over documents
// with secrets in every kind of place.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/hub/eaas/recorder_testing.h"
#include "pkg/hub/conversion/types/hub/testing/audit_scope.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::eaas {
namespace {

using hub::testing::RecordingHydrator;
using hub::testing::Scope;

TEST(EaasScheme, KindsRegisteredPerProject) {
  hub::testing::ExpectRegisteredKinds({"eaas", "zenthal", "v1"},
                                      {{"ConfigContext", false}, {"Driver", true}, {"WorkflowHandler", true}});
}

const hub::testing::KindDocument kDocuments[] = {
    {"ConfigContext", R"(apiVersion: eaas.zenthal/v1
kind: ConfigContext
metadata:
  name: cc
  project: p1
spec:
  envs:
  - key: REGION
    value: eu-west-1
    options:
      sensitive: true
  files:
  - name: creds.json
    data: e30=
  variables:
  - name: size
    valueType: text
    value: small
  sharing:
    enabled: true
    projects:
    - name: p2
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext","metadata":{"name":"cc","project":"p1"},)"
     R"("spec":{"envs":[{"key":"REGION","value":"eu-west-1","options":{"sensitive":true}}],)"
     R"("files":[{"name":"creds.json","data":"e30="}],"variables":[{"name":"size","valueType":"text","value":"small"}],)"
     R"("sharing":{"enabled":true,"projects":[{"name":"p2"}]}}})"},
    {"WorkflowHandler", R"(apiVersion: eaas.zenthal/v1
kind: WorkflowHandler
metadata:
  name: wh
  project: p1
spec:
  config:
    type: container
    timeoutSeconds: 300
    container:
      image: alpine
      envVars:
        TOKEN: t
  inputs:
  - name: shared-context
  iconURL: https://icon.invalid/x.png
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"WorkflowHandler","metadata":{"name":"wh","project":"p1"},)"
     R"("spec":{"config":{"type":"container","timeoutSeconds":300,"container":{"image":"alpine",)"
     R"("envVars":{"TOKEN":"t"}}},"inputs":[{"name":"shared-context"}],"iconURL":"https://icon.invalid/x.png"}})"},
    {"Driver", R"(apiVersion: eaas.zenthal/v1
kind: Driver
metadata:
  name: drv
  project: p1
spec:
  config:
    type: http
    http:
      endpoint: https://hooks.invalid/run
      headers:
        Authorization: Bearer x
  outputs:
    url: https://out.invalid
status:
  condition: ready
  version: 3
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"Driver","metadata":{"name":"drv","project":"p1"},)"
     R"("spec":{"config":{"type":"http","http":{"endpoint":"https://hooks.invalid/run",)"
     R"("headers":{"Authorization":"Bearer x"}}},"outputs":{"url":"https://out.invalid"}},)"
     R"("status":{"condition":"ready","version":3}})"},
};

TEST(EaasCodec, DocumentsThroughYamlAndJson) {
  for (const auto& d : kDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

TEST(EaasCodec, ConfigContextWithoutSpecHasAnEmptyOneAndBadFileDataIsRefused) {
  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto decoded = json->Decode(R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext","metadata":{"name":"x"}})");
  ASSERT_TRUE(decoded) << decoded.error().Text();
  auto* cc = dynamic_cast<ConfigContext*>(decoded->get());
  ASSERT_NE(cc, nullptr);
  EXPECT_TRUE(cc->spec);
  int visits = 0;
  ASSERT_TRUE(cc->VisitSecretField([&](SecretField&) -> utils::Result<void> {
    ++visits;
    return {};
  }));
  EXPECT_EQ(visits, 0);
  EXPECT_FALSE(json->Decode(
      R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext","spec":{"files":[{"name":"f","data":"%%%"}]}})"));
}

// A config context's status is the shared status, kept as the platform reports it, but the kind
// has no status operations: nothing digests or clears it.
TEST(EaasCodec, ConfigContextStatusIsOnlyAField) {
  auto json = codec::NewJSONLCodec(types::AllScheme());
  const char* doc = R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext","metadata":{"name":"cc"},)"
                    R"("spec":{},"status":{"conditionType":"Ready","reason":"synced"}})";
  auto decoded = json->Decode(doc);
  ASSERT_TRUE(decoded) << decoded.error().Text();
  EXPECT_EQ(dynamic_cast<HubStatus*>(decoded->get()), nullptr);
  auto* cc = dynamic_cast<ConfigContext*>(decoded->get());
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->status->reason, "synced");
  EXPECT_EQ(*json->Encode(**decoded, {}), doc);
}

using testing::AddSensitive;
using testing::Seen;

// Records every secret with its value and leaves "sealed:<path>" in its place.
struct SealingRecorder : testing::Recorder {
  SealingRecorder() {
    replace = [](const SecretField& f) { return "sealed:" + f.FieldName; };
  }
};

// A context's lists with secrets in each kind of place, and items that are not secret.
template <class Lists>
void FillLists(Lists& l) {
  auto& plain_var = l.variables.emplace_back();
  plain_var.value = "not secret, no options";
  auto& var = AddSensitive(l.variables);
  var.valueType = "json";
  var.value = R"({"password":"p"})";
  AddSensitive(l.variables);  // sensitive, without a value

  auto& by_flag = l.envs.emplace_back();
  by_flag.key = "TOKEN";
  by_flag.value = "t0k";
  by_flag.sensitive = true;
  auto& plain_env = l.envs.emplace_back();
  plain_env.key = "ZONE";
  plain_env.value = "a";
  auto& dotted = AddSensitive(l.envs);
  dotted.key = "a.b";
  dotted.value = "v";

  auto& file_flag = l.files.emplace_back();
  file_flag.name = "key.pem";
  file_flag.data = "PEM";
  file_flag.sensitive = true;
  l.files.emplace_back().data = "plain file";
  auto& file_opts = l.files.emplace_back();
  file_opts.options.emplace().sensitive = true;  // no data: reported empty, not masked
}

const Seen kContextPaths = {
    {"variables.1.", R"({"password":"p"})"}, {"variables.2.", ""}, {"TOKEN.", "t0k"},
    {"a.b.", "v"},                            {"files.0", "PEM"},   {"files.2", ""},
};

template <class Lists>
void ExpectSealedAndMasked(const Lists& l) {
  EXPECT_EQ(l.variables[0].value, "not secret, no options");
  EXPECT_FALSE(l.variables[0].options);
  EXPECT_EQ(l.variables[1].value, "sealed:variables.1.");
  EXPECT_TRUE(l.variables[1].options->mask);
  EXPECT_EQ(l.variables[2].value, "sealed:variables.2.");
  EXPECT_FALSE(l.variables[2].options->mask);
  EXPECT_EQ(l.envs[0].value, "sealed:TOKEN.");
  ASSERT_TRUE(l.envs[0].options);
  EXPECT_TRUE(l.envs[0].options->mask);
  EXPECT_FALSE(l.envs[0].options->sensitive);
  EXPECT_EQ(l.envs[1].value, "a");
  EXPECT_FALSE(l.envs[1].options);
  EXPECT_EQ(l.envs[2].value, "sealed:a.b.");
  EXPECT_EQ(l.files[0].data, "sealed:files.0");
  EXPECT_TRUE(l.files[0].options->mask);
  EXPECT_EQ(l.files[1].data, "plain file");
  EXPECT_EQ(l.files[2].data, "sealed:files.2");
  EXPECT_FALSE(l.files[2].options->mask);
}

TEST(EaasSecrets, ConfigContextListsVisitedByPathMaskedAndWrittenBack) {
  ConfigContext cc;
  FillLists(*cc.spec.mutable_get());
  cc.spec.get()->secret.emplace().data = "already sealed";
  SealingRecorder r;
  ASSERT_TRUE(cc.VisitSecretField(r.Fn()));
  EXPECT_EQ(r.seen, kContextPaths);
  ExpectSealedAndMasked(*cc.spec);
  EXPECT_EQ(cc.GetSealedSecret(), "already sealed");

  // A second walk reports the same paths with the values the first one left.
  SealingRecorder again;
  ASSERT_TRUE(cc.VisitSecretField(again.Fn()));
  ASSERT_EQ(again.seen.size(), kContextPaths.size());
  EXPECT_EQ(again.seen[0].second, "sealed:variables.1.");
}

TEST(EaasSecrets, InlineDataOfACompoundReferenceUnderItsOwnPaths) {
  eaaspb::ConfigContextCompoundRef ref;
  ref.name = "named-only";
  SealingRecorder none;
  ASSERT_TRUE(VisitSecretField(&ref, none.Fn()));
  EXPECT_TRUE(none.seen.empty());
  ASSERT_TRUE(VisitSecretField(static_cast<eaaspb::ConfigContextCompoundRef*>(nullptr), none.Fn()));

  FillLists(ref.data.emplace());
  SealingRecorder r;
  ASSERT_TRUE(VisitSecretField(&ref, r.Fn()));
  EXPECT_EQ(r.seen, kContextPaths);
  ExpectSealedAndMasked(*ref.data);

  // Embedded under a prefix, the paths compose.
  eaaspb::ConfigContextInline inline_data;
  FillLists(inline_data);
  SealingRecorder prefixed;
  ASSERT_TRUE(VisitSecretField(&inline_data, Prefixed(prefixed.Fn(), {"actions", "2"})));
  EXPECT_EQ(prefixed.seen.front().first, "actions.2.variables.1.");
  EXPECT_EQ(prefixed.seen.back().first, "actions.2.files.2");
}

TEST(EaasSecrets, FirstErrorEndsTheWalkUnchangedWithEarlierValuesKept) {
  ConfigContext cc;
  FillLists(*cc.spec.mutable_get());
  int calls = 0;
  auto r = cc.VisitSecretField([&](SecretField& f) -> utils::Result<void> {
    if (++calls == 2) return std::unexpected(utils::Error("sealer down"));
    f.Secret = "sealed";
    return {};
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "sealer down");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(cc.spec->variables[1].value, "sealed");
  EXPECT_EQ(cc.spec->variables[2].value, "");
  EXPECT_EQ(cc.spec->envs[0].value, "t0k");
}

TEST(EaasSecrets, LeafWalksReportAnEmptyPath) {
  eaaspb::EnvData env;
  env.value = "x";
  env.sensitive = true;
  SealingRecorder r;
  ASSERT_TRUE(VisitEnvData(&env, r.Fn()));
  eaaspb::Variable var;
  var.value = "y";
  ASSERT_TRUE(VisitVariable(&var, r.Fn()));  // no options: not secret
  var.options.emplace().sensitive = true;
  ASSERT_TRUE(VisitVariable(&var, r.Fn()));
  EXPECT_EQ(r.seen, (Seen{{"", "x"}, {"", "y"}}));
  EXPECT_EQ(env.value, "sealed:");
}

TEST(ConfigContextCompanions, SealedSecretIsTheOneArtifact) {
  ConfigContext cc;
  EXPECT_TRUE(cc.ArtifactList()->empty());
  cc.spec.mutable_get()->files.emplace_back().name = "not-an-artifact";
  EXPECT_TRUE(cc.ArtifactList()->empty());
  ASSERT_TRUE(cc.SetSealedSecret("", "x"));
  EXPECT_EQ(*cc.ArtifactList(), std::vector<std::string>{""});
  ASSERT_TRUE(cc.SetSealedSecret("Sealed", "bytes"));
  auto wrong_case = cc.ArtifactGet("sealed");
  ASSERT_FALSE(wrong_case);
  EXPECT_EQ(wrong_case.error().Text(), "artifact not found 'sealed'");
  ASSERT_TRUE(cc.ArtifactResetName("Sealed", "renamed"));
  EXPECT_EQ(*cc.ArtifactGet("renamed"), "bytes");
  ASSERT_TRUE(cc.ArtifactSet("renamed", "new"));
  EXPECT_EQ(cc.GetSealedSecret(), "new");
}

// The four apply and delete details of a kind, for the scope's name prod-env.
template <class K>
void ExpectAuditDetails(const char* event, const char* title) {
  SCOPED_TRACE(event);
  Scope s;
  s.name = "prod-env";
  s.project = "team";
  utils::Error failed("boom");
  struct Case {
    bool apply;
    const utils::Error* error;
    std::string event;
    std::string message;
  };
  const std::string e(event), t(title);
  const Case cases[] = {
      {true, nullptr, e + ".apply.success", t + " prod-env applied"},
      {true, &failed, e + ".apply.failure", t + " prod-env apply failed"},
      {false, nullptr, e + ".delete.success", t + " prod-env deleted"},
      {false, &failed, e + ".delete.failure", t + " prod-env delete failed"},
  };
  for (const Case& c : cases) {
    auto d = c.apply ? K::GetAuditApplyDetails(s, c.error) : K::GetAuditDeleteDetails(s, c.error);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].EventType, c.event);
    EXPECT_EQ(d[0].Detail.Message, c.message);
    EXPECT_EQ(d[0].Detail.Meta, (std::map<std::string, std::string>{{"name", "prod-env"}, {"project", "team"}}));
  }
  EXPECT_TRUE(K::GetAuditExtDetails("/event/{last_event_id}/build/stdout", "GET", s, nullptr).empty());
}

TEST(EaasCompanions, AuditDetailsFromTheScope) {
  ExpectAuditDetails<ConfigContext>("configcontext", "Config Context");
  ExpectAuditDetails<Driver>("driver", "Driver");
  ExpectAuditDetails<WorkflowHandler>("workflowhandler", "WorkflowHandler");
}

// A status is reported by the platform, never digested, and dropped whole.
template <class K>
void ExpectUndigestedStatus() {
  K kind;
  kind.status.emplace().condition = "ready";
  EXPECT_EQ(kind.DigestedStatus(), nullptr);
  kind.ResetStatus();
  EXPECT_FALSE(kind.status);
}

// The executor's one sub-endpoint, described afresh on every call.
template <class K>
void ExpectBuildStdOut(const std::string& word) {
  SCOPED_TRACE(word);
  auto apis = K::GetExtApis();
  ASSERT_EQ(apis.size(), 1u);
  const ExtApi& api = *apis[0];
  EXPECT_EQ(api.Name(), word + "BuildStdOut");
  EXPECT_EQ(api.Method(), "GET");
  EXPECT_EQ(api.PathSuffix(), "/event/{last_event_id}/build/stdout");
  auto item = api.OpenAPI3Spec();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item, api.OpenAPI3Spec());
  EXPECT_EQ(item->method, "get");
  ASSERT_EQ(item->parameters.size(), 1u);
  EXPECT_EQ(item->parameters[0]->name, "last_event_id");
  EXPECT_EQ(item->parameters[0]->in, "path");
  EXPECT_TRUE(item->parameters[0]->required);
  EXPECT_EQ(item->parameters[0]->description, "Last Event Identifier");
  EXPECT_TRUE(item->operation.parameters.empty());
  EXPECT_EQ(item->operation.tags, std::vector<std::string>{word + " Ext API"});
  EXPECT_EQ(item->operation.description, word + " Build StdOut");
  ASSERT_EQ(item->operation.responses.size(), 2u);
  for (const char* key : {"200", "default"}) {
    const OpenAPIResponse& r = item->operation.responses.at(key);
    EXPECT_EQ(r.description, word + " Build StdOut");
    EXPECT_EQ(r.media_type, "text/plain");
    EXPECT_EQ(r.schema_ref, "");
    EXPECT_EQ(r.schema_type, "string");
    EXPECT_EQ(r.schema_title, word + " Build StdOut");
  }
}

TEST(EaasCompanions, ExecutorsBuildOutputSubEndpoint) {
  ExpectBuildStdOut<Driver>("Driver");
  ExpectBuildStdOut<WorkflowHandler>("WorkflowHandler");
}

TEST(EaasCompanions, ExecutorsStatusAndSealedSecret) {
  ExpectUndigestedStatus<Driver>();
  ExpectUndigestedStatus<WorkflowHandler>();
  Driver driver;
  auto& secret = driver.spec.mutable_get()->secret.emplace();
  secret.name = "old";
  secret.mountPath = "/m";
  secret.options.emplace().sensitive = true;
  ASSERT_TRUE(driver.SetSealedSecret("sealed", "data"));
  EXPECT_EQ(driver.spec->secret->mountPath, "");
  EXPECT_FALSE(driver.spec->secret->options);
  EXPECT_EQ(*driver.ArtifactList(), std::vector<std::string>{"sealed"});
  EXPECT_EQ(driver.GetSealedSecret(), "data");
  Driver bare;
  auto refused = bare.SetSealedSecret("s", "d");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "spec is nil");
}

TEST(ConfigContextCompanions, HydrationResolvesOnlyTheOwnProject) {
  ConfigContext cc;
  cc.metadata.mutable_get()->project = "p1";
  auto& sharing = cc.spec.mutable_get()->sharing.emplace();
  sharing.projects.emplace_back().name = "p2";
  RecordingHydrator h;
  ASSERT_TRUE(cc.HydrateProject(h.Fn()));
  EXPECT_EQ(h.calls, std::vector<std::string>{"p1"});
  EXPECT_EQ(cc.metadata->projectID, "id-p1");
  EXPECT_EQ(cc.spec->sharing->projects[0].id, "");

  ConfigContext failing;
  failing.metadata.mutable_get()->project = "gone";
  hub::testing::ExpectProjectNotFound(failing, "gone", "no gone");
  EXPECT_EQ(failing.metadata->projectID, "");
}

}  // namespace
}  // namespace tkctl::hub::eaas
