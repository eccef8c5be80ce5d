// The environment, template, resource and utility kinds on the hub road: registration, their
// documents through the codecs, and their companions (status, versions, sealed secret and
// artifact, sub-endpoint descriptors, audit texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/hub/testing/audit_scope.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::eaas {
namespace {

// Checks the environment-manager kinds from outside, through the scheme, the codecs and the
// companions on their classes. Most tests are tables of cases run through a helper, with
// SCOPED_TRACE naming the case that failed. The scheme tests create objects by the group, version
// and kind built here, and the companion tests mostly use plain objects on the stack.
// Sub-endpoints are compared by position and audit texts by exact string, so a change to a table
// or a wording has to be made here as well.
schema::APIGroupVersionKind EaasKind(const char* kind) { return {"eaas", "zenthal", "v1", kind}; }

// The flag beside each kind is true for the three kinds that have status operations and false for
// the resource and the utility, which have none.
TEST(EaasKinds, RegisteredPerProjectWithStatusWhereTheyHaveOne) {
  hub::testing::ExpectRegisteredKinds({"eaas", "zenthal", "v1"},
                                      {{"EnvironmentTemplate", true}, {"ResourceTemplate", true}, {"Environment", true},
                                       {"Resource", false}, {"EnvironmentUtility", false}});
}

// Each entry holds a kind, a YAML document and the compact JSON expected for it. The JSON follows
// the record's field order, not the document's: `triggerOnChange` stands second in the template's
// YAML spec and last in its JSON. False is not treated alike everywhere: `sensitive: false` of the
// environment's variable is dropped, while `triggerOnChange: false` and `refresh: false` are kept.
const hub::testing::KindDocument kKindDocuments[] = {
    // The published example of an environment.
    {"Environment", R"(apiVersion: eaas.zenthal/v1
kind: Environment
metadata:
  name: some-name
  project: defaultproject
spec:
  template:
    name: some-name
    version: 1.2.3
  variables:
  - name: var1
    valueType: text
    value: val1
    options:
      description: used for computation
      sensitive: false
      required: true
  schedule_optouts:
  - name: nightly
    duration: 8h
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment","metadata":{"name":"some-name","project":"defaultproject"},)"
     R"("spec":{"template":{"name":"some-name","version":"1.2.3"},"variables":[{"name":"var1","valueType":"text",)"
     R"("value":"val1","options":{"description":"used for computation","required":true}}],)"
     R"("schedule_optouts":[{"name":"nightly","duration":"8h"}]}})"},
    {"EnvironmentTemplate", R"(apiVersion: eaas.zenthal/v1
kind: EnvironmentTemplate
metadata:
  name: web
  project: p1
spec:
  version: v1
  triggerOnChange: false
  resources:
  - type: dynamic
    kind: resourcetemplate
    name: db
    overrides:
      values:
        spec.config.image: postgres
  hooks:
    onInit:
    - name: notify
      type: http
      options:
        http:
          endpoint: https://hooks.invalid
  iconURL: https://icon.invalid/web.png
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentTemplate","metadata":{"name":"web","project":"p1"},)"
     R"("spec":{"version":"v1","resources":[{"type":"dynamic","kind":"resourcetemplate","name":"db",)"
     R"("overrides":{"values":{"spec.config.image":"postgres"}}}],"hooks":{"onInit":[{"name":"notify","type":"http",)"
     R"("options":{"http":{"endpoint":"https://hooks.invalid"}}}]},"iconURL":"https://icon.invalid/web.png",)"
     R"("triggerOnChange":false}})"},
    {"ResourceTemplate", R"(apiVersion: eaas.zenthal/v1
kind: ResourceTemplate
metadata:
  name: db
  project: p1
spec:
  version: v2
  provider: terraform
  providerOptions:
    terraform:
      version: 1.5.7
      refresh: false
      timeoutSeconds: -1
  repositoryOptions:
    name: infra
    branch: main
  versionState: draft
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"ResourceTemplate","metadata":{"name":"db","project":"p1"},)"
     R"("spec":{"version":"v2","provider":"terraform","providerOptions":{"terraform":{"version":"1.5.7",)"
     R"("refresh":false,"timeoutSeconds":-1}},"repositoryOptions":{"name":"infra","branch":"main"},)"
     R"("versionState":"draft"}})"},
    {"Resource", R"(apiVersion: eaas.zenthal/v1
kind: Resource
metadata:
  name: vpc
  project: p1
spec:
  variables:
  - name: cidr
    value: 10.0.0.0/16
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"Resource","metadata":{"name":"vpc","project":"p1"},)"
     R"("spec":{"variables":[{"name":"cidr","value":"10.0.0.0/16"}]}})"},
    {"EnvironmentUtility", R"(apiVersion: eaas.zenthal/v1
kind: EnvironmentUtility
metadata:
  name: util
  project: p1
)",
     R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentUtility","metadata":{"name":"util","project":"p1"}})"},
};

TEST(EaasKinds, DocumentsThroughYamlAndJson) {
  for (const auto& d : kKindDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

// What a new object of each kind of the group holds before a document is read into it, from
// the registered defaulter and from the generated one alike, and what a document without spec
// becomes: the two template kinds keep their spec absent, every other kind with a spec starts
// with an empty one.
struct NewObjectCase {
  // Used both to look the kind up in the scheme and to write the test documents, so it must be the
  // exact registered name.
  const char* kind;
  // Run by hand on the object from `make`, to compare its effect with that of the scheme's own
  // New.
  void (*defaulter)(Hub&);
  // Makes the object without the scheme, so that no registered defaulter has touched it.
  std::unique_ptr<Hub> (*make)();
  const char* written;  // the new object in compact JSON
};

// Gives every kind a factory of one function type, so that a plain table can hold it. K must be
// default constructible and derive from Hub.
template <class K>
std::unique_ptr<Hub> Make() {
  return std::make_unique<K>();
}

TEST(EaasKinds, NewObjectsAndDocumentsWithoutSpec) {
  // The expected texts fall into three groups: the template kinds have a spec field but leave it
  // out, the utility has no spec to show, and the other five write "spec":{}.
  const NewObjectCase cases[] = {
      {"EnvironmentTemplate", &defaultEnvironmentTemplate, &Make<EnvironmentTemplate>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentTemplate","metadata":{}})"},
      {"ResourceTemplate", &defaultResourceTemplate, &Make<ResourceTemplate>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"ResourceTemplate","metadata":{}})"},
      {"Environment", &defaultEnvironment, &Make<Environment>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"Environment","metadata":{},"spec":{}})"},
      {"Resource", &defaultResource, &Make<Resource>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"Resource","metadata":{},"spec":{}})"},
      {"ConfigContext", &defaultConfigContext, &Make<ConfigContext>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"ConfigContext","metadata":{},"spec":{}})"},
      {"Driver", &defaultDriver, &Make<Driver>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"Driver","metadata":{},"spec":{}})"},
      {"WorkflowHandler", &defaultWorkflowHandler, &Make<WorkflowHandler>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"WorkflowHandler","metadata":{},"spec":{}})"},
      {"EnvironmentUtility", &defaultEnvironmentUtility, &Make<EnvironmentUtility>,
       R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentUtility","metadata":{}})"},
  };
  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // New has to deliver the object with its defaults already applied, as its JSON is compared
    // before anything else is done to it.
    auto made = types::AllScheme().New(EaasKind(c.kind));
    ASSERT_TRUE(made) << made.error().Text();
    EXPECT_EQ(*(*made)->WriteJson(), c.written);
    auto fresh = c.make();
    // The second way to the same state: a bare object plus the generated defaulter must write the
    // same JSON as the scheme's object. If only one of the two were changed, one of these
    // comparisons would fail.
    c.defaulter(*fresh);
    EXPECT_EQ(*fresh->WriteJson(), c.written);

    // A document without spec: the spec stays as the new object had it, through either codec,
    // and the object is written back in the same form.
    const std::string doc = std::string(R"({"apiVersion":"eaas.zenthal/v1","kind":")") + c.kind +
                            R"(","metadata":{"name":"web","project":"p1"}})";
    std::string expected = c.written;
    // 13 is the length of `"metadata":{}`, so exactly that piece is swapped for the filled
    // metadata and whatever follows stays. For a driver the result ends in
    // `"metadata":{"name":"web","project":"p1"},"spec":{}}`, for a template kind right after the
    // metadata.
    expected.replace(expected.find(R"("metadata":{})"), 13, R"("metadata":{"name":"web","project":"p1"})");
    const std::string yaml_doc = std::string("apiVersion: eaas.zenthal/v1\nkind: ") + c.kind +
                                 "\nmetadata:\n  name: web\n  project: p1\n";
    auto from_json = json->Decode(doc);
    auto from_yaml = yaml->Decode(yaml_doc);
    // Goes over addresses because the results own their objects. The three stars below undo the
    // pointer, the result and the owning pointer in turn.
    for (auto* decoded : {&from_json, &from_yaml}) {
      ASSERT_TRUE(*decoded) << decoded->error().Text();
      // Both objects are written by the JSON codec, also the one read from YAML, so one expected
      // string serves for both roads.
      EXPECT_EQ(*json->Encode(***decoded, {}), expected);
    }
  }
  // The template kinds' records themselves: no spec, and their companions cope with that.
  auto et = json->Decode(R"({"apiVersion":"eaas.zenthal/v1","kind":"EnvironmentTemplate","metadata":{"name":"n"}})");
  ASSERT_TRUE(et) << et.error().Text();
  auto* templ = dynamic_cast<EnvironmentTemplate*>(et->get());
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->spec);
  // With the spec absent, the reading companions answer with empty values instead of an error: no
  // version, and a successful but empty artifact list.
  EXPECT_EQ(templ->Version(), "");
  EXPECT_TRUE(templ->ArtifactList()->empty());
  int visits = 0;
  // The walk must succeed without calling the visitor. The visitor returns success, so a visit
  // would show in the counter and not as an error.
  ASSERT_TRUE(templ->VisitSecretField([&](SecretField&) -> utils::Result<void> {
    ++visits;
    return {};
  }));
  EXPECT_EQ(visits, 0);
  // Checked again after the companions ran, since a walk that created the spec on its way would
  // change what the object writes.
  EXPECT_FALSE(templ->spec);
  // The other template kind takes the YAML road, so that both codecs are seen to leave the spec
  // absent in the record itself and not just in the written text.
  auto rt = yaml->Decode("apiVersion: eaas.zenthal/v1\nkind: ResourceTemplate\nmetadata:\n  name: db\n");
  ASSERT_TRUE(rt) << rt.error().Text();
  ASSERT_NE(dynamic_cast<ResourceTemplate*>(rt->get()), nullptr);
  EXPECT_FALSE(dynamic_cast<ResourceTemplate*>(rt->get())->spec);
}

// Every other kind of the program that has a spec record starts with an empty spec; only the
// two template kinds leave it absent.
TEST(EaasKinds, OnlyTheTemplateKindsStartWithoutSpec) {
  // Filled with bare kind names, without group or version, and compared as a whole at the end. A
  // further kind that starts without its spec therefore fails the test by name.
  std::set<std::string> without_spec;
  int with_spec = 0;
  // Runs over everything registered in the scheme, so a newly added kind is covered without an
  // entry here.
  for (const auto& [gvk, type] : types::AllScheme().AllKnownHubs()) {
    SCOPED_TRACE(gvk.APIVersion() + " " + gvk.Kind);
    auto made = types::AllScheme().New(gvk);
    ASSERT_TRUE(made) << made.error().Text();
    // The generic record view is needed because the loop has no static type for the kind: the
    // table says where the spec lies, and the record data is what it is read from.
    const auto* backed = dynamic_cast<const RecordBacked*>(made->get());
    ASSERT_NE(backed, nullptr);
    const record::MessageTable& table = backed->RecordTable();
    const record::FieldInfo* spec = nullptr;
    // The field is found by its JSON name, since neither its index nor its offset is the same for
    // every kind.
    for (uint16_t i = 0; i < table.field_count; ++i)
      if (std::string_view(record::FieldJson(table, table.fields()[i])) == "spec") spec = &table.fields()[i];
    // A kind without such a field, like the environment utility, counts on neither side.
    if (spec == nullptr) continue;
    // These two checks guard the raw read below. Only an optional message field has the pointer
    // layout it assumes; for another kind or cardinality the bytes at that offset would be misread
    // as an address.
    ASSERT_EQ(spec->kind, record::Kind::kMessage);
    ASSERT_EQ(spec->card, record::Card::kOptional);
    // An optional record is held as a record::Ptr, whose one member is the record's address.
    const void* slot = static_cast<const char*>(backed->RecordData()) + spec->offset;
    // A null address means that the spec is absent. An empty spec has an address, and that is the
    // difference between the two groups counted here.
    if (*static_cast<const void* const*>(slot) == nullptr) {
      without_spec.insert(gvk.Kind);
    } else {
      ++with_spec;
    }
  }
  EXPECT_EQ(without_spec, (std::set<std::string>{"EnvironmentTemplate", "ResourceTemplate"}));
  // A lower bound rather than an exact count, so that new kinds do not break it. It keeps the test
  // from passing on a scheme that is nearly empty or whose spec fields are no longer found.
  EXPECT_GT(with_spec, 50);
}

// The markers the platform's tooling asks every stored kind for: the lineage filter and the
// internal trigger change nothing, and the sensitive fields are compared by hash.
template <class K>
concept PlatformMarked = requires(K& k) {
  { k.LineageFilter() } -> std::same_as<void>;
  { k.TriggerInternal() } -> std::same_as<void>;
  { k.HashForTerraform() } -> std::same_as<bool>;
};

template <class K>
void ExpectPlatformMarkers(const char* kind, bool marked) {
  SCOPED_TRACE(kind);
  // This has to be `if constexpr`: for a kind without the markers the calls in this branch would
  // not compile. `marked` is what the caller expects, so a marker that is missing and one that is
  // there unasked both fail.
  if constexpr (PlatformMarked<K>) {
    EXPECT_TRUE(marked) << "a kind without platform markers has them";
    auto made = types::AllScheme().New(EaasKind(kind));
    ASSERT_TRUE(made) << made.error().Text();
    auto* k = dynamic_cast<K*>(made->get());
    ASSERT_NE(k, nullptr);
    // Gives the object some content, so that the comparison below would also notice a marker that
    // cleared the metadata.
    k->GetMetadata()->name = "n";
    const std::string before = *k->WriteJson();
    k->LineageFilter();
    k->TriggerInternal();
    EXPECT_TRUE(k->HashForTerraform());
    // The JSON before and after is compared because the two hooks return nothing: being without
    // effect is all that can be observed.
    EXPECT_EQ(*k->WriteJson(), before);
  } else {
    EXPECT_FALSE(marked) << "no LineageFilter, TriggerInternal and HashForTerraform";
  }
}

TEST(EaasKinds, PlatformMarkersOnEveryStoredKind) {
  ExpectPlatformMarkers<ConfigContext>("ConfigContext", true);
  ExpectPlatformMarkers<Driver>("Driver", true);
  ExpectPlatformMarkers<WorkflowHandler>("WorkflowHandler", true);
  ExpectPlatformMarkers<Environment>("Environment", true);
  ExpectPlatformMarkers<EnvironmentTemplate>("EnvironmentTemplate", true);
  ExpectPlatformMarkers<Resource>("Resource", true);
  ExpectPlatformMarkers<ResourceTemplate>("ResourceTemplate", true);
  // The utility stores nothing: only its list companions and its own marks.
  ExpectPlatformMarkers<EnvironmentUtility>("EnvironmentUtility", false);
}

TEST(EaasKinds, StatusVersionsAndListAccess) {
  EnvironmentTemplate et;
  EXPECT_EQ(et.Version(), "");
  EXPECT_EQ(et.VersionState(), "");
  // `emplace` creates the absent spec and returns a reference to it, so the field can be set in
  // the same statement.
  et.spec.emplace().version = "v3";
  et.spec.get()->versionState = "disabled";
  EXPECT_EQ(et.Version(), "v3");
  EXPECT_EQ(et.VersionState(), "disabled");
  commonpb::Status ready;
  ready.reason = "ready";
  // SetStatus fills the digest only inside a status that is already there. On an object without
  // one it does nothing, and the checks below make sure that no status is created.
  et.SetStatus(ready);
  EXPECT_FALSE(et.status);
  EXPECT_EQ(et.DigestedStatus(), nullptr);
  // A status holding just a version entry is enough: now the same call stores the digest, and
  // DigestedStatus gives back the reason "ready".
  et.status.emplace().versions.emplace().items.emplace_back().name = "v1";
  et.SetStatus(ready);
  ASSERT_NE(et.DigestedStatus(), nullptr);
  EXPECT_EQ(et.DigestedStatus()->reason, "ready");
  // Reset drops the whole status, the version entry included, and not only the digest.
  et.ResetStatus();
  EXPECT_FALSE(et.status);

  ResourceTemplate rt;
  rt.spec.emplace().versionState = "active";
  EXPECT_EQ(rt.VersionState(), "active");

  Environment env;
  // The environment follows the same rule by its own hand-written hooks: no status, nothing set.
  env.SetStatus(ready);
  EXPECT_FALSE(env.status);
  env.status.emplace().latest_events.emplace_back().eventId = "e";
  env.SetStatus(ready);
  EXPECT_EQ(env.DigestedStatus()->reason, "ready");
  env.ResetStatus();
  // After the reset the digest reads as null because the status around it is gone.
  EXPECT_EQ(env.DigestedStatus(), nullptr);

  EXPECT_TRUE(EnvironmentTemplate::HashForTerraform());
  EnvironmentUtilityList utilities;
  // The group "eaas", its second part "zenthal" and the version "v1" are joined into the single
  // text "eaas.zenthal/v1".
  utilities.SetAPIGroupVersionKind(EaasKind("EnvironmentUtilityList"));
  EXPECT_EQ(utilities.apiVersion, "eaas.zenthal/v1");
  commonpb::ListMetadata page;
  page.count = 3;
  page.limit = 2;
  ResourceList resources;
  // The list starts without metadata, so setting it must create the record as well as carry over
  // both numbers.
  resources.SetMetadata(page);
  EXPECT_EQ(resources.metadata->count, 3);
  EXPECT_EQ(resources.metadata->limit, 2);
}

// The sealed secret file is each kind's one artifact; without a spec there is none.
template <class K>
void ExpectSealedArtifact(const char* kind_name) {
  SCOPED_TRACE(kind_name);
  // First the object without spec: reads give empty results, while naming a missing artifact or
  // storing a secret is an error.
  K bare;
  EXPECT_TRUE(bare.ArtifactList()->empty());
  EXPECT_EQ(bare.GetSealedSecret(), "");
  auto missing = bare.ArtifactGet("s");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "artifact not found 's'");
  // Storing must be refused and not create the spec on the quiet, which the last check of this
  // block confirms.
  auto refused = bare.SetSealedSecret("s", "d");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "spec is nil");
  EXPECT_FALSE(bare.spec);

  K kind;
  // The old secret gets settings that the call below does not mention, to see whether they outlive
  // it.
  auto& old = kind.spec.emplace().secret.emplace();
  old.mountPath = "/m";
  old.sensitive = true;
  // Storing replaces the whole file record and not just name and data, so the old mount path and
  // the sensitive flag are gone afterwards.
  ASSERT_TRUE(kind.SetSealedSecret("Sealed", "bytes"));
  EXPECT_EQ(kind.spec->secret->mountPath, "");
  EXPECT_FALSE(kind.spec->secret->sensitive);
  EXPECT_EQ(*kind.ArtifactList(), std::vector<std::string>{"Sealed"});
  // Names are compared with regard to case: "sealed" does not find "Sealed".
  EXPECT_FALSE(kind.ArtifactGet("sealed"));
  ASSERT_TRUE(kind.ArtifactResetName("Sealed", "renamed"));
  // The first rename took effect, so the old name no longer matches and a second rename from it
  // has to fail.
  EXPECT_FALSE(kind.ArtifactResetName("Sealed", "again"));
  // The data is set under the new name and read back through the secret's own accessor, which
  // shows that both work on the same file.
  ASSERT_TRUE(kind.ArtifactSet("renamed", "new"));
  EXPECT_EQ(kind.GetSealedSecret(), "new");
}

TEST(EaasKinds, SealedSecretIsTheOneArtifact) {
  ExpectSealedArtifact<EnvironmentTemplate>("EnvironmentTemplate");
  ExpectSealedArtifact<ResourceTemplate>("ResourceTemplate");
  ExpectSealedArtifact<Resource>("Resource");
  // The environment starts without a spec here because it is a plain object. Only one made by the
  // scheme or passed through the defaulter has the empty spec.
  ExpectSealedArtifact<Environment>("Environment");
}

TEST(EaasKinds, HydrationResolvesTheOwnProject) {
  Environment env;
  env.metadata.emplace().project = "p1";
  hub::testing::RecordingHydrator h;
  // The hydrator answers "p1" with "id-p1", and the kind has to store that answer beside the name
  // it asked for.
  ASSERT_TRUE(env.HydrateProject(h.Fn()));
  EXPECT_EQ(env.metadata->projectID, "id-p1");
  ResourceTemplate rt;
  rt.metadata.emplace().project = "gone";
  hub::testing::RecordingHydrator refusing;
  // Makes the lookup of this one project fail, to follow the error path.
  refusing.fail_on = "gone";
  auto r = rt.HydrateProject(refusing.Fn());
  ASSERT_FALSE(r);
  EXPECT_EQ(commonpb::CodeOf(r.error()), commonpb::RpcStatus::Unknown);
  // Only the end of the text is compared, so whatever precedes it is left open. The full text is
  // printed on failure.
  EXPECT_TRUE(r.error().Text().ends_with("unable to hydrate project no such project")) << r.error().Text();
  // A failed lookup must leave the identifier empty rather than half set.
  EXPECT_EQ(rt.metadata->projectID, "");
}

// The three parts of a sub-endpoint that are compared as text. Reply, body and parameters are
// checked apart, on chosen rows.
struct ApiRow {
  const char* name;
  const char* method;
  const char* suffix;
};

// Compares all sub-endpoints of a kind with the expected rows, place by place, and checks what
// holds for each of them whatever its reply: the one tag and the pair of matching responses.
template <class K>
void ExpectExtApis(const std::vector<ApiRow>& rows, const char* tag) {
  SCOPED_TRACE(tag);
  auto apis = K::GetExtApis();
  // Must stop the helper when it fails, because the loop indexes both lists by the same number.
  ASSERT_EQ(apis.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(apis[i]->Name(), rows[i].name);
    EXPECT_EQ(apis[i]->Method(), rows[i].method);
    EXPECT_EQ(apis[i]->PathSuffix(), rows[i].suffix);
    auto item = apis[i]->OpenAPI3Spec();
    ASSERT_NE(item, nullptr);
    // The first item is still held while the second is built, so the two cannot share an address
    // by reuse of freed memory.
    EXPECT_NE(item, apis[i]->OpenAPI3Spec());  // built afresh on every call
    EXPECT_EQ(item->operation.tags, std::vector<std::string>{tag});
    ASSERT_EQ(item->operation.responses.size(), 2u);
    const OpenAPIResponse& ok = item->operation.responses.at("200");
    const OpenAPIResponse& other = item->operation.responses.at("default");
    EXPECT_EQ(ok.description, other.description);
    EXPECT_EQ(ok.media_type, other.media_type);
    EXPECT_EQ(ok.schema_ref, other.schema_ref);
    // Equal in content yet separate objects, so that changing one response cannot change the
    // other.
    EXPECT_NE(&ok, &other);
  }
}

// Returns a reference into the item that `keep` holds. OpenAPI3Spec builds a new item on every
// call, so without `keep` the item would be destroyed on return. The reference lasts only until
// the next call with the same `keep`.
const OpenAPIPathItem& Item(const std::vector<std::unique_ptr<ExtApi>>& apis, size_t i,
                            std::shared_ptr<const OpenAPIPathItem>& keep) {
  keep = apis.at(i)->OpenAPI3Spec();
  return *keep;
}

TEST(EaasKinds, SubEndpointDescriptorsInTheirOrder) {
  // This order is what the numeric indexes further down count on, starting from zero: 4 is
  // EnvironmentLabels, 8 ActivityStdout and 14 ExecuteAction.
  ExpectExtApis<Environment>(
      {{"Publish", "POST", "/publish"},
       {"Deploy", "POST", "/deploy"},
       {"Destroy", "POST", "/destroy"},
       {"Resources", "GET", "/resources"},
       {"EnvironmentLabels", "GET", "/labels"},
       {"Events", "GET", "/events"},
       {"Event", "GET", "/events/{event_id}"},
       {"CancelEvent", "POST", "/events/{event_id}/cancel"},
       {"ActivityStdout", "GET", "/events/{event_id}/activity/{activity_id}/stdout"},
       {"ActivityApproval", "GET", "/events/{event_id}/activity/{activity_id}/approval"},
       {"ActivityApprove", "POST", "/events/{event_id}/activity/{activity_id}/approve"},
       {"ActivityDeny", "POST", "/events/{event_id}/activity/{activity_id}/deny"},
       {"Overrides", "GET", "/overrides"},
       {"GetAction", "GET", "/action/{action}"},
       {"ExecuteAction", "POST", "/action/{action}"},
       {"ReleaseLock", "POST", "/release-lock"}},
      "Environment Ext API");
  // The four version endpoints are the same for both template kinds. Each kind gets a copy with
  // its own overrides row added at the end, at index 4.
  const std::vector<ApiRow> versions = {{"ListVersions", "GET", "/versions"},
                                        {"GetVersion", "GET", "/versions/{version}"},
                                        {"ApplyVersion", "PUT", "/versions/{version}"},
                                        {"DeleteVersion", "DELETE", "/versions/{version}"}};
  auto et_rows = versions;
  et_rows.push_back({"EnvironmentTemplateOverrides", "GET", "/overrides"});
  ExpectExtApis<EnvironmentTemplate>(et_rows, "Environment Template Ext API");
  auto rt_rows = versions;
  rt_rows.push_back({"ResourceTemplateOverrides", "GET", "/overrides"});
  ExpectExtApis<ResourceTemplate>(rt_rows, "Resource Template Ext API");
  ExpectExtApis<EnvironmentUtility>({{"InspectProvider", "POST", "/repo/{repo_name}/provider/{provider}/inspect"},
                                     {"InspectProviderResult", "GET", "/event/{event_id}/inspect"},
                                     {"SystemRTVariables", "GET", "/resourcetemplate/systemprovider/variables/{kind}"},
                                     {"InspectStdout", "GET", "/events/{event_id}/activities/{activity_id}/stdout"}},
                                    "EnvironmentUtility Ext API");

  // Shared by all the Item calls below. Each call releases the item before it, so `cancel` must
  // not be used once `labels` has been fetched, and so on down the test.
  std::shared_ptr<const OpenAPIPathItem> keep;
  auto env = Environment::GetExtApis();
  const OpenAPIPathItem& cancel = Item(env, 7, keep);
  // The path item has the method in lower case, while the sub-endpoint itself answers "POST".
  EXPECT_EQ(cancel.method, "post");
  EXPECT_EQ(cancel.operation.description, "Canceled Event");
  // This row shows that the two texts of a descriptor go to different places: "Canceled Event"
  // describes the operation, "Event Activities" its responses.
  EXPECT_EQ(cancel.operation.responses.at("200").description, "Event Activities");
  EXPECT_EQ(cancel.operation.responses.at("200").schema_ref, "#/components/schemas/Event");
  ASSERT_EQ(cancel.parameters.size(), 1u);
  // The descriptor never sets `required`; it follows from the parameter being in the path.
  EXPECT_TRUE(cancel.parameters[0]->required);
  const OpenAPIPathItem& labels = Item(env, 4, keep);
  // The labels row asks for its parameters on the operation, so the path item's own list must be
  // empty.
  EXPECT_TRUE(labels.parameters.empty());
  ASSERT_EQ(labels.operation.parameters.size(), 5u);
  EXPECT_EQ(labels.operation.parameters[0]->format, "int64");
  EXPECT_FALSE(labels.operation.parameters[0]->required);
  const OpenAPIPathItem& stdout_item = Item(env, 8, keep);
  EXPECT_EQ(stdout_item.operation.responses.at("default").media_type, "text/plain");
  EXPECT_EQ(stdout_item.operation.responses.at("default").schema_title, "Event Activity Stdout");
  EXPECT_EQ(stdout_item.parameters.at(1)->name, "activity_id");
  EXPECT_TRUE(Item(env, 14, keep).parameters.empty());  // ExecuteAction declares no parameter
  EXPECT_EQ(Item(env, 13, keep).parameters.at(0)->name, "action");
  EXPECT_EQ(Item(env, 15, keep).operation.request_ref, "#/components/schemas/ReleaseResourceLock");
  EXPECT_EQ(Item(env, 2, keep).parameters.at(0)->enumeration, (std::vector<std::string>{"true", "false"}));
  EXPECT_EQ(Item(env, 2, keep).parameters.at(0)->default_text, "false");
  // A parameter without a default has no value at all here, as opposed to an empty text.
  EXPECT_FALSE(Item(env, 4, keep).operation.parameters.at(0)->default_text);

  auto et = EnvironmentTemplate::GetExtApis();
  const OpenAPIPathItem& del = Item(et, 3, keep);
  EXPECT_EQ(del.method, "delete");
  EXPECT_EQ(del.operation.responses.at("200").description, "Success");
  // A reply without content has a description but no media type.
  EXPECT_EQ(del.operation.responses.at("200").media_type, "");
  EXPECT_EQ(del.parameters.at(0)->description, "Version name");
  EXPECT_EQ(Item(et, 2, keep).operation.request_ref, "#/components/schemas/EnvironmentTemplate");
  EXPECT_EQ(Item(et, 4, keep).operation.responses.at("200").schema_ref, "#/components/schemas/EntityOverridesList");
  auto rt = ResourceTemplate::GetExtApis();
  EXPECT_TRUE(Item(rt, 0, keep).parameters.empty());
  EXPECT_EQ(Item(rt, 4, keep).operation.responses.at("200").schema_ref, "#/components/schemas/EntityOverrides");
  EXPECT_EQ(Item(rt, 4, keep).operation.responses.at("200").description, "Entity Overrides");
  auto util = EnvironmentUtility::GetExtApis();
  const OpenAPIPathItem& rt_vars = Item(util, 2, keep);
  ASSERT_EQ(rt_vars.parameters.size(), 2u);
  EXPECT_EQ(rt_vars.parameters[1]->in, "query");
  // The same row has a path and a query parameter: the query one stays optional because its
  // descriptor does not ask for more.
  EXPECT_FALSE(rt_vars.parameters[1]->required);
  EXPECT_EQ(Item(util, 0, keep).operation.request_ref, "#/components/schemas/InspectProviderRequest");
}

TEST(EaasKinds, SubEndpointRequestBodiesAndParameterExamples) {
  using Apis = std::vector<std::unique_ptr<ExtApi>>;
  const Apis env = Environment::GetExtApis(), et = EnvironmentTemplate::GetExtApis(),
             rt = ResourceTemplate::GetExtApis(), util = EnvironmentUtility::GetExtApis();
  const std::vector<std::string> json = {"application/json"}, json_yaml = {"application/json", "application/yaml"};
  struct BodyCase {
    // Points at one of the lists above, since they own their sub-endpoints and cannot be copied
    // into the table.
    const Apis* apis;
    size_t index;
    std::string description;              // empty: no body
    std::vector<std::string> media_types;
    std::string ref;                      // empty with a body: the inline payload schema
  };
  const BodyCase bodies[] = {
      {&env, 0, "Environment Publish Request", json, ""},
      {&env, 1, "Environment Deploy Request", json, ""},
      {&env, 2, "", {}, ""},  // Destroy takes no body
      {&env, 10, "", {}, ""},  // ActivityApprove neither
      {&env, 14, "Environment Action Request", json, ""},
      {&env, 15, "Release state lock for environment resources", json_yaml, "#/components/schemas/ReleaseResourceLock"},
      {&et, 2, "Environment Template Apply Version", json_yaml, "#/components/schemas/EnvironmentTemplate"},
      {&et, 0, "", {}, ""},
      {&rt, 2, "Resource Template Apply Version", json_yaml, "#/components/schemas/ResourceTemplate"},
      {&util, 0, "Inspect Provider Request", json_yaml, "#/components/schemas/InspectProviderRequest"},
      {&util, 1, "", {}, ""},
  };
  for (const auto& c : bodies) {
    auto item = c.apis->at(c.index)->OpenAPI3Spec();
    SCOPED_TRACE(c.apis->at(c.index)->Name());
    EXPECT_EQ(item->operation.request_description, c.description);
    EXPECT_EQ(item->operation.request_media_types, c.media_types);
    EXPECT_EQ(item->operation.request_ref, c.ref);
    // The inline payload flag is set just when there is a body that names no record. Publish has a
    // description and no reference, so true; ReleaseLock has both, so false; Destroy has neither,
    // so false.
    EXPECT_EQ(item->operation.request_payload, !c.description.empty() && c.ref.empty());
  }

  struct ParamCase {
    const Apis* apis;
    size_t index;
    std::string name;
    std::string example;  // JSON text
    std::string items;
  };
  const ParamCase params[] = {
      {&env, 4, "limit", "10", ""},
      {&env, 4, "offset", "0", ""},
      {&env, 4, "key", "", ""},
      {&env, 5, "action", R"("deploy")", ""},
      {&env, 5, "order", R"("ASC")", ""},
      {&env, 5, "orderBy", R"("CreatedAt")", ""},
      {&et, 4, "resource", R"x("resource=my-rt-env-ovr(v1)&resource=my-rt2-env-ovr(v0)")x", "string"},
      {&rt, 4, "resource", R"("resource=my-cc-one&resource=my-cc-two")", "string"},
  };
  for (const auto& c : params) {
    auto item = c.apis->at(c.index)->OpenAPI3Spec();
    SCOPED_TRACE(c.apis->at(c.index)->Name() + " " + c.name);
    // Parameters sit in one of two places, so the list that is filled is taken: `limit` is found
    // on the operation, the templates' `resource` on the path item.
    const auto& list = item->operation.parameters.empty() ? item->parameters : item->operation.parameters;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->name == c.name; });
    // Has to stop the test when the name is not found, as the iterator is dereferenced next.
    ASSERT_NE(it, list.end());
    EXPECT_EQ((*it)->example, c.example);
    EXPECT_EQ((*it)->items_type, c.items);
  }
  auto events = env.at(5)->OpenAPI3Spec();
  // Named examples are kept as pairs in the order of the descriptor, and each value is JSON text
  // with its own quotes.
  EXPECT_EQ(events->operation.parameters.at(0)->examples,
            (std::vector<std::pair<std::string, std::string>>{{"filter-with-one-type", R"("environment")"},
                                                              {"filter-with-multi-types", R"("environment,workload")"}}));
}

// One call to the audit of a sub-endpoint: the suffix in its placeholder form, the method, whether
// the call failed, and the single detail expected from it.
struct AuditCase {
  const char* suffix;
  const char* method;
  bool failed;
  const char* event;  // empty: no detail
  const char* message;
};

template <class K>
void ExpectExtAudit(const std::vector<AuditCase>& cases, const std::map<std::string, std::string>& params,
                    const std::map<std::string, std::string>& meta_of_params) {
  hub::testing::Scope s;
  s.name = "web";
  s.project = "team";
  s.params = params;
  utils::Error boom("boom");
  for (const AuditCase& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + " " + c.method);
    // The error pointer alone tells success from failure: null gives the ".success" event,
    // anything else here the ".failure" one.
    auto d = K::GetAuditExtDetails(c.suffix, c.method, s, c.failed ? &boom : nullptr);
    if (!*c.event) {
      EXPECT_TRUE(d.empty());
      continue;
    }
    // Stops this helper before the first detail is read, should there be none.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].EventType, c.event);
    EXPECT_EQ(d[0].Detail.Message, c.message);
    std::map<std::string, std::string> meta{{"name", "web"}, {"project", "team"}};
    // Only suffixes below "/events/" are expected to add the call's parameters to the metadata.
    // "/destroy" gives just name and project, while "/events/{event_id}/cancel" gives these and
    // all the parameters passed in, `action` among them.
    if (std::string_view(c.suffix).starts_with("/events/"))
      for (const auto& [k, v] : meta_of_params) meta[k] = v;
    EXPECT_EQ(d[0].Detail.Meta, meta);
  }
}

TEST(EaasKinds, TemplateVersionAuditTexts) {
  const std::vector<AuditCase> et = {
      {"/versions/{version}", "PUT", false, "environmenttemplate.version.apply.success",
       "Environment Template web version v2 applied"},
      {"/versions/{version}", "DELETE", true, "environmenttemplate.version.delete.failure",
       "Environment Template web version v2 delete failed"},
      {"/versions/{version}", "put", false, "", ""},
      {"/versions/{version}", "GET", false, "", ""},
      {"/versions", "PUT", false, "", ""},
      {"/overrides", "GET", false, "", ""},
  };
  // The version appears in the message but not in the metadata, hence the empty last argument. The
  // table also shows that the method is matched by case: "put" gives no detail where "PUT" does.
  ExpectExtAudit<EnvironmentTemplate>(et, {{"version", "v2"}}, {});
  // No version parameter is given, so its place in the message stays empty and two spaces remain
  // in "version  apply failed".
  ExpectExtAudit<ResourceTemplate>({{"/versions/{version}", "PUT", true, "resourcetemplate.version.apply.failure",
                                     "Resource Template web version  apply failed"}},
                                   {}, {});
  hub::testing::Scope s;
  s.name = "db";
  utils::Error boom("boom");
  EXPECT_EQ(ResourceTemplate::GetAuditApplyDetails(s, &boom)[0].Detail.Message, "Resource Template db apply failed");
  EXPECT_EQ(Resource::GetAuditDeleteDetails(s, nullptr)[0].EventType, "resource.delete.success");
  // A resource has no versions, so the very suffix and method that give a template kind its detail
  // give none here.
  EXPECT_TRUE(Resource::GetAuditExtDetails("/versions/{version}", "PUT", s, nullptr).empty());
  EXPECT_EQ(EnvironmentTemplate::GetAuditApplyDetails(s, &boom)[0].EventType, "environmenttemplate.apply.failure");
}

TEST(EaasKinds, EnvironmentAuditTexts) {
  const std::map<std::string, std::string> params = {{"event_id", "E"}, {"activity_id", "A"}, {"action", "scale"}};
  // Deploy gives no detail on success or on failure. "/events/abc/cancel" gives none either,
  // because the suffix is compared in its placeholder form and not as a filled-in path.
  const std::vector<AuditCase> cases = {
      {"/destroy", "POST", false, "environment.destroy.success", "Environment web destroyed"},
      {"/destroy", "POST", true, "environment.destroy.failure", "Environment web destroy failed"},
      {"/publish", "POST", true, "environment.publish.failure", "Environment web publish failed"},
      {"/release-lock", "POST", false, "environment.release.lock.success", "Environment web lock released"},
      {"/action/{action}", "GET", false, "environment.action.success", "Environment web action scale submitted"},
      {"/action/{action}", "POST", true, "environment.action.failure", "Environment web action scale submit failed"},
      {"/events/{event_id}/cancel", "POST", false, "environment.cancel.success", "Environment web cancelled"},
      {"/events/{event_id}/activity/{activity_id}/approve", "POST", false,
       "environment.activity.approval.approve.success", "Environment web A activity approved"},
      {"/events/{event_id}/activity/{activity_id}/deny", "POST", true, "environment.activity.approval.deny.failure",
       "Environment web A activity deny failed"},
      {"/deploy", "POST", false, "", ""},
      {"/deploy", "POST", true, "", ""},
      {"/events/abc/cancel", "POST", false, "", ""},
      {"/events", "GET", false, "", ""},
  };
  // The same map serves as the call's parameters and as the metadata expected for the event
  // suffixes, so all three entries must come through.
  ExpectExtAudit<Environment>(cases, params, params);

  hub::testing::Scope s;
  s.name = "web";
  auto applied = Environment::GetAuditApplyDetails(s, nullptr);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].EventType, "environment.apply.success");
  // An error that stands for an outcome: with this code and text, apply reports "Environment web
  // published" and no failure.
  utils::Error published = commonpb::StatusError(static_cast<commonpb::RpcStatus::Code>(100), "published");
  EXPECT_EQ(Environment::GetAuditApplyDetails(s, &published)[0].Detail.Message, "Environment web published");
  auto destroyed = Environment::GetAuditDeleteDetails(s, &published);
  ASSERT_EQ(destroyed.size(), 1u);
  // The same error on delete turns the event into a successful destroy, under a different event
  // name than an ordinary delete.
  EXPECT_EQ(destroyed[0].EventType, "environment.destroy.success");
  utils::Error other("refused");
  // An ordinary error keeps the name of the operation and counts as a failure.
  EXPECT_EQ(Environment::GetAuditDeleteDetails(s, &other)[0].EventType, "environment.delete.failure");
}

}  // namespace
}  // namespace tkctl::hub::eaas
