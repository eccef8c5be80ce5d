// The JSON and column forms of the config records: keys from the explicit tags else the
// declared names, the always/omit rules, inline members always written, enumerations by name
// (WorkloadType by number), hashed ids as text, and the stored columns.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "utils/json/nlohmann.h"

#include "pkg/runtime/record/record.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_json_test {

using Json = nlohmann::ordered_json;

// On the record's table, once: as a template per record type, with the parse and the
// comparison of each EXPECT_JSON expanded in place, this file compiled some 40% slower.
Json JsonOfTable(const record::MessageTable& t, const void* r) {
  auto text = record::MarshalJSON(t, r);
  // ADD_FAILURE is used because ASSERT macros need a void function. It records the writer's error
  // text, and the JSON null returned below lets the caller's comparison go on without parsing a
  // missing text.
  if (!text) {
    ADD_FAILURE() << text.error().Text();
    return nullptr;
  }
  // ordered_json keeps members in the order they have in the text, so the key order chosen by the
  // writer survives into Keys and dump.
  return Json::parse(*text);
}

template <class Record>
Json JsonOf(const Record& r) {
  return JsonOfTable(Record::kTable, &r);
}

// The record's JSON and the expected text, both read and written again (dump).
template <class Record>
std::string DumpOf(const Record& r) {
  return JsonOfTable(Record::kTable, &r).dump();
}
// The string_view cast in EXPECT_JSON is what selects this overload. A bare literal or a
// std::string would match the template above better and fail to compile for want of a kTable.
// Parsing and dumping the expected text removes differences in spacing, so {"a": 1} and {"a":1}
// compare equal.
std::string DumpOf(std::string_view text) { return Json::parse(text).dump(); }

// Compares with key order: the writer's order is part of the form.
#define EXPECT_JSON(record, text) EXPECT_EQ(DumpOf(record), DumpOf(std::string_view(text)))

// Member names in written order, for records whose full text would be too bulky to compare. The
// argument has to be an object, or the null that JsonOfTable returns on failure, which gives an
// empty list.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Every member of a fresh HelmExtra is written, zero or not, and the unset list shows as null. The
// text is shared because the record is checked both alone and nested under "helm".
constexpr const char* kEmptyHelmExtra =
    R"({"atomic":false,"wait":false,"force":false,"noHooks":false,"maxHistory":0,)"
    R"("renderSubChartNotes":false,"resetValues":false,"reuseValues":false,"set":null,)"
    R"("skipCRDs":false,"timeout":0,"cleanUpOnFail":false,"description":"",)"
    R"("disableOpenAPIValidation":false,"keepHistory":false,"waitForJobs":false,)"
    R"("waitForUninstall":false})";

TEST(ConfigJson, ArtifactFiles) {
  File f;
  // Name, type and ordinal are written even when zero, while an empty payload and original path
  // are left out.
  EXPECT_JSON(f, R"({"name":"","fileType":"FileTypeNotSet","ordinal":0})");
  f.payload = "xyz";
  // Bytes are written as base64: "xyz" is 78 79 7A, which regroups into the 6-bit values 30, 7,
  // 37, 58 and so reads eHl6.
  EXPECT_JSON(f, R"({"name":"","payload":"eHl6","fileType":"FileTypeNotSet","ordinal":0})");
  f = File{};
  f.name = "a";
  f.fileType = FileType::K8sYAMLFile;
  f.ordinal = 2;
  f.original_path = "p";
  EXPECT_JSON(f, R"({"name":"a","fileType":"K8sYAMLFile","ordinal":2,"originalPath":"p"})");
  EXPECT_JSON(RepoFile{}, R"({"name":"","relPath":"","fileType":"FileTypeNotSet"})");
  EXPECT_JSON(FileMeta{}, "{}");
  FileMeta m;
  // A negative size is written, so the member is left out for zero only and not for everything
  // below one.
  m.fileSize = -1;
  m.originalPath = "o";
  EXPECT_JSON(m, R"({"fileSize":-1,"originalPath":"o"})");
}

TEST(ConfigJson, ArtifactOptions) {
  EXPECT_JSON(HelmExtra{}, kEmptyHelmExtra);
  HelmExtra h;
  h.timeout = 1000000000;
  // The empty second entry has to survive: leaving out empty values applies to members, not to the
  // elements of a list.
  h.set = {"a=1", ""};
  Json j = JsonOf(h);
  EXPECT_EQ(j["timeout"], 1000000000);
  EXPECT_EQ(j["set"], Json::parse(R"(["a=1",""])"));
  EXPECT_JSON(YamlExtra{}, R"({"force":false,"disableOpenAPIValidation":false})");
  EXPECT_JSON(ArtifactExtra{}, "{}");
  ArtifactExtra e;
  // Presence decides here, not content: an emplaced part is written with its defaults, while an
  // absent one leaves no key.
  e.yaml.emplace();
  EXPECT_JSON(e, R"({"yaml":{"force":false,"disableOpenAPIValidation":false}})");
  // Starting afresh drops the yaml part, so the expected text holds helm alone.
  e = ArtifactExtra{};
  e.helm.emplace();
  EXPECT_JSON(e, std::string(R"({"helm":)") + kEmptyHelmExtra + "}");
  PipelineMeta p;
  p.pipelineID = "p1";
  EXPECT_JSON(p, R"({"pipelineID":"p1"})");
  EXPECT_JSON(GitOptions{}, R"({"revision":"","repoArtifactFiles":null})");
  GitOptions g;
  // A default element is enough to turn the null above into an array, and the element is written
  // by the RepoFile rules.
  g.repoArtifactFiles.emplace_back();
  EXPECT_JSON(g, R"({"revision":"","repoArtifactFiles":[{"name":"","relPath":"","fileType":"FileTypeNotSet"}]})");
  EXPECT_JSON(HelmOptions{}, R"({"chartName":"","tag":""})");
  RepoArtifactMeta r;
  r.timeout = -1;
  EXPECT_JSON(r, R"({"timeout":-1})");
}

TEST(ConfigJson, DeploymentPlans) {
  EXPECT_JSON(DeploymentPlanSpec{}, R"({"planType":"DeploymentPlanNotSet"})");
  DeploymentPlanSpec plan;
  // Setting a sub-plan does not change planType, so the two can disagree and the writer reports
  // both as they are. CanaryPlanSpec has no fields, hence the bare {}.
  plan.canarySpec.emplace();
  EXPECT_JSON(plan, R"({"planType":"DeploymentPlanNotSet","canarySpec":{}})");
  plan.planType = DeploymentPlanType::ParallelDeploymentPlan;
  // The canary part was set first, yet parallelSpec comes first in the text: members follow the
  // record's own order, not the order of assignment.
  plan.parallelSpec.emplace().maxParallel = 3;
  EXPECT_JSON(plan, R"({"planType":"ParallelDeploymentPlan","parallelSpec":{"maxParallel":3},"canarySpec":{}})");
  EXPECT_JSON(DependencyPlanSpec{}, R"({"dependencies":null,"deleted":null})");
  // Dependency leaves out its empty list, unlike the plan above, which writes its lists as null.
  // The rule is set per member, not per type.
  EXPECT_JSON(Dependency{}, "{}");
}

TEST(ConfigJson, Workloads) {
  Json spec = JsonOf(WorkloadSpec{});
  // Keys are taken before the lookups below, because operator[] on a mutable JSON object adds a
  // missing key with a null value and would change the list.
  EXPECT_EQ(Keys(spec), (std::vector<std::string>{"namespace", "placement", "deploymentPlan",
                                                   "artifactType", "extra"}));
  EXPECT_EQ(spec["namespace"], "");
  EXPECT_EQ(spec["deploymentPlan"], Json::parse(R"({"planType":"DeploymentPlanNotSet"})"));
  EXPECT_EQ(spec["artifactType"], "ArtifactTypeNotSet");
  EXPECT_EQ(spec["extra"], Json::object());
  // The placement is an inline member, so it is written though nothing was set. The zero value of
  // its type has a real name, ClusterSelector, rather than a NotSet one.
  EXPECT_EQ(spec["placement"]["placementType"], "ClusterSelector");
  EXPECT_EQ(spec["placement"]["fleetValues"], nullptr);

  WorkloadSpec s;
  s.shareMode = ShareMode::ALL;
  s.templateID = "t1";
  Json set = JsonOf(s);
  EXPECT_EQ(set["shareMode"], "ALL");
  EXPECT_EQ(set["templateID"], "t1");

  EXPECT_JSON(WorkloadStatus{}, "{}");
  Json w = JsonOf(Workload{});
  EXPECT_EQ(Keys(w), (std::vector<std::string>{"metadata", "spec", "status"}));
  // The type part has no key of its own: its apiVersion and kind are lifted to the top of the
  // object, and they are left out when empty, as the key list of the fresh workload shows.
  Workload typed;
  typed.typeMeta.apiVersion = "config.corvane/v2";
  typed.typeMeta.kind = "Workload";
  EXPECT_EQ(Keys(JsonOf(typed)),
            (std::vector<std::string>{"apiVersion", "kind", "metadata", "spec", "status"}));
  EXPECT_JSON(WorkloadList{}, R"({"metadata":{"count":0,"offset":0,"limit":0}})");

  EXPECT_JSON(V2Workload{}, "{}");
  V2Workload v2;
  // This enumeration is written as its number, so Helm appears as 1 where the other enumerations
  // here would give a name.
  v2.workloadType = WorkloadType::Helm;
  v2.isSystemWorkload = true;
  v2.workloadName = "w";
  // The length constructor is needed because "\0" as a C string would give an empty payload, which
  // is left out. One zero byte becomes AA==.
  v2.payload = std::string(1, '\0');
  EXPECT_JSON(v2, R"({"workloadType":1,"isSystemWorkload":true,"workloadName":"w","payload":"AA=="})");
  v2 = V2Workload{};
  v2.workloadType = WorkloadType::HelmInGitRepo;
  EXPECT_JSON(v2, R"({"workloadType":4})");
  EXPECT_JSON(ProjectWorkload{}, R"({"project_id":""})");
}

TEST(ConfigJson, WorkloadSnapshotStatus) {
  // A fresh condition still shows its type, status and time. Zero is a named type here, and an
  // unset time is written as the first instant of year 1 rather than omitted.
  EXPECT_JSON(WorkloadSnapshotCondition{},
              R"({"type":"WorkloadSnapshotValidate","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"})");
  EXPECT_JSON(ClusterMeta{}, R"({"clusterID":"","clusterName":"","reason":""})");
  EXPECT_JSON(WorkloadSnapshotStatus{},
              R"({"assignedClusters":null,"deployedClusters":null,"failedClusters":null,)"
              R"("readyClusters":null,"driftedClusters":null})");
  EXPECT_JSON(EnvironmentTrigger{}, R"({"type":"Publish"})");
  EXPECT_JSON(WorkloadClusterSummary{},
              R"({"cluster":{"clusterID":"","clusterName":"","reason":""},"overridesApplied":{}})");
  EXPECT_JSON(FleetClusterMetas{}, R"({"clusters":null})");
  OverridesApplied o;
  EXPECT_JSON(o, "{}");
  // The time in this record is optional, so the Unix epoch counts as set and is written, while the
  // absent value above leaves no key.
  o.lastUpdated = record::Time::Unix(0);
  EXPECT_JSON(o, R"({"lastUpdated":"1970-01-01T00:00:00Z"})");
  // The fraction is cut to its significant digits: 500000000 nanoseconds are written as .5, and a
  // whole second has no fraction at all.
  o.lastUpdated = record::Time::Unix(1, 500000000);
  EXPECT_JSON(o, R"({"lastUpdated":"1970-01-01T00:00:01.5Z"})");
}

TEST(ConfigJson, WorkloadSnapshot) {
  WorkloadSnapshotSpec spec;
  // Given a value so that its absence from the key list below proves exclusion, not just the
  // omission of an empty member.
  spec.snapshot = "never in JSON";
  Json j = JsonOf(spec);
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"namespace", "placement", "deploymentPlan",
                                                "artifactType", "snapshotFiles", "extra", "authMeta",
                                                "workloadName", "lastModifiedBy", "versionState"}));
  // The key list above has already shown that this member exists, so the lookup reads a written
  // null and does not create one.
  EXPECT_EQ(j["snapshotFiles"], nullptr);
  EXPECT_EQ(j["authMeta"], Json::object());
  EXPECT_EQ(j["versionState"], "");
  // AAAA is valid base64 for three zero bytes, so the old value staying put shows that the reader
  // passes over the key and neither sets nor clears the field. The workload name beside it is read
  // as usual.
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"snapshot":"AAAA","workloadName":"w"})").has_value());
  EXPECT_EQ(spec.snapshot, "never in JSON");
  EXPECT_EQ(spec.workloadName, "w");
  EXPECT_JSON(WorkloadSnapshotList{}, R"({"metadata":{"count":0,"offset":0,"limit":0}})");
  EXPECT_EQ(Keys(JsonOf(WorkloadSnapshot{})), (std::vector<std::string>{"metadata", "spec", "status"}));
}

TEST(ConfigJson, ManagedAddons) {
  Json addon = JsonOf(ManagedAddon{});
  EXPECT_EQ(Keys(addon), (std::vector<std::string>{"metadata", "spec", "status"}));
  EXPECT_EQ(addon["spec"], Json::object());
  EXPECT_EQ(addon["status"], Json::parse(R"({"publishPending":false})"));
  EXPECT_JSON(ProjectManagedAddon{}, R"({"project_id":""})");
  ProjectManagedAddon share;
  share.projectID = "abc";
  share.managedAddonID = "xyz";
  EXPECT_JSON(share, R"({"project_id":"abc","managedAddonID":"xyz"})");
  ManagedAddonStatus status;
  // The generation is kept out of JSON both ways: the set value is not written, and the "9" read
  // below does not replace the "3".
  status.publishedGeneration = "3";
  EXPECT_JSON(status, R"({"publishPending":false})");
  ASSERT_TRUE(status.UnmarshalJSON(R"({"publishedGeneration":"9"})").has_value());
  EXPECT_EQ(status.publishedGeneration, "3");
  ManagedAddonSpec spec;
  spec.shareMode = ShareMode::CUSTOM;
  EXPECT_JSON(spec, R"({"shareMode":"CUSTOM"})");

  ManagedAddonList list;
  EXPECT_JSON(list, R"({"metadata":{"count":0,"offset":0,"limit":0}})");
  list.Items.emplace_back();
  EXPECT_EQ(Keys(JsonOf(list)), (std::vector<std::string>{"metadata", "Items"}));
  ManagedAddonList read;
  // The list is written under "Items" but read here from "items", so the reader accepts this key
  // in another case. Two empty objects give two default elements.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"items":[{},{}]})").has_value());
  EXPECT_EQ(read.Items.size(), 2u);
  ManagedAddonSummaryViewList views;
  views.items.emplace_back();
  EXPECT_EQ(Keys(JsonOf(views)), (std::vector<std::string>{"metadata", "items"}));

  ManagedAddonComponent comp;
  EXPECT_EQ(Keys(JsonOf(comp)), (std::vector<std::string>{"metadata"}));
  // The key keeps the capital of the declared name, since no other spelling is set for it.
  comp.ContentType = "t";
  comp.templateId = -1;
  Json c = JsonOf(comp);
  EXPECT_EQ(Keys(c), (std::vector<std::string>{"metadata", "ContentType", "templateId"}));
  EXPECT_EQ(c["templateId"], -1);
  ManagedAddonComponentTemplate tmpl;
  tmpl.template_content_type = "x";
  EXPECT_EQ(Keys(JsonOf(tmpl)), (std::vector<std::string>{"metadata", "template_content_type"}));
}

TEST(ConfigJson, PodSecurityPolicies) {
  Json psp = JsonOf(PSP{});
  EXPECT_EQ(Keys(psp), (std::vector<std::string>{"metadata", "spec", "status"}));
  EXPECT_EQ(Keys(psp["spec"]), (std::vector<std::string>{"template"}));
  EXPECT_EQ(Keys(psp["spec"]["template"]), (std::vector<std::string>{"metadata"}));
  // Kubernetes object metadata: empty members left out, an unset creation time as null.
  EXPECT_EQ(psp["spec"]["template"]["metadata"], Json::parse(R"({"creationTimestamp":null})"));
  PSPTemplate tmpl;
  tmpl.pspMeta.name = "restricted";
  // Given in the order b, a to show that labels come out sorted by key.
  tmpl.pspMeta.labels = {{"b", "2"}, {"a", "1"}};
  // Kubernetes times are written in whole seconds, so the 999 nanoseconds disappear, unlike the
  // fraction kept for lastUpdated in the overrides.
  tmpl.pspMeta.creationTimestamp = record::Time::Unix(1700000000, 999);
  EXPECT_JSON(tmpl, R"({"metadata":{"name":"restricted","creationTimestamp":"2023-11-14T22:13:20Z",)"
                    R"("labels":{"a":"1","b":"2"}}})");
  EXPECT_EQ(psp["status"], Json::object());
  EXPECT_EQ(Keys(JsonOf(PSPSettingSpec{})), (std::vector<std::string>{"pspSpec"}));
  EXPECT_EQ(Keys(JsonOf(PSPList{})), (std::vector<std::string>{"metadata"}));
}

TEST(ConfigJson, ConditionRecords) {
  // The retry count and the payload are written here even when unset. The two catalog records
  // below differ from each other: CatalogCondition writes a zero count and CatalogAppCondition
  // leaves it out.
  EXPECT_JSON(AgentCondition{},
              R"({"type":"AgentCreate","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z",)"
              R"("retryCount":0,"payload":null})");
  EXPECT_JSON(CatalogCondition{},
              R"({"type":"CatalogSync","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z","retryCount":0})");
  EXPECT_JSON(CatalogAppCondition{},
              R"({"type":"CatalogAppSync","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"})");
}

// Reading enumerations: a declared name by its exact spelling, anything else as the zero
// value without an error; WorkloadType only as a number.
TEST(ConfigJson, ReadingEnumerations) {
  struct Case {
    const char* json;
    ArtifactType want;
  };
  const Case cases[] = {
      {R"({"artifactType":"HelmChart"})", ArtifactType::HelmChart},
      {R"({"artifactType":"TovikServiceMesh"})", ArtifactType::TovikServiceMesh},
      {R"({"artifactType":"helmchart"})", ArtifactType::ArtifactTypeNotSet},
      {R"({"artifactType":" HelmChart"})", ArtifactType::ArtifactTypeNotSet},
      {R"({"artifactType":"2"})", ArtifactType::ArtifactTypeNotSet},
      {R"({"artifactType":null})", ArtifactType::ArtifactTypeNotSet},
      {R"({"artifactType":"\u0048elmChart"})", ArtifactType::ArtifactTypeNotSet},
      {R"({"artifactType":12})", ArtifactType::ArtifactTypeNotSet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    WorkloadSpec s;
    // A non-zero start shows that an unknown name or a null actually overwrites the field with
    // zero instead of leaving it alone.
    s.artifactType = ArtifactType::NativeYAML;
    auto r = s.UnmarshalJSON(c.json);
    ASSERT_TRUE(r.has_value()) << r.error().Text();
    EXPECT_EQ(s.artifactType, c.want);
  }
  ManagedAddonSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"shareMode":"CUSTOM"})").has_value());
  EXPECT_EQ(spec.shareMode, ShareMode::CUSTOM);
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"shareMode":"custom"})").has_value());
  EXPECT_EQ(spec.shareMode, ShareMode::ShareModeNotSet);
  V2Workload v2;
  ASSERT_TRUE(v2.UnmarshalJSON(R"({"workloadType":4})").has_value());
  EXPECT_EQ(v2.workloadType, WorkloadType::HelmInGitRepo);
  // A round trip keeps a named value and loses a number without a name.
  WorkloadSpec named;
  // 10 is the number behind TovikServiceMesh, so it is written by name and comes back unchanged.
  named.artifactType = static_cast<ArtifactType>(10);
  WorkloadSpec back;
  ASSERT_TRUE(back.UnmarshalJSON(*named.MarshalJSON()).has_value());
  EXPECT_EQ(back.artifactType, ArtifactType::TovikServiceMesh);
  // 11 has no name and is written as the text "11". The reader looks for names only, so it yields
  // zero, replacing the TovikServiceMesh that `back` still holds from the previous read.
  named.artifactType = static_cast<ArtifactType>(11);
  EXPECT_EQ(JsonOf(named)["artifactType"], "11");
  ASSERT_TRUE(back.UnmarshalJSON(*named.MarshalJSON()).has_value());
  EXPECT_EQ(back.artifactType, ArtifactType::ArtifactTypeNotSet);
}

// A dependency list read from JSON as an empty array is written back as one, not as null.
TEST(ConfigJson, EmptyListReadFromJsonIsWrittenBackAsEmpty) {
  // A list has three states in JSON: absent (null), present but empty ([]) and filled. The checks
  // below move between the first two.
  DependencyPlanSpec plan;
  ASSERT_TRUE(plan.UnmarshalJSON(R"({"dependencies":[]})").has_value());
  EXPECT_JSON(plan, R"({"dependencies":[],"deleted":null})");
  // null makes it absent again; the binary form carries neither.
  ASSERT_TRUE(plan.UnmarshalJSON(R"({"dependencies":null,"deleted":[]})").has_value());
  EXPECT_JSON(plan, R"({"dependencies":null,"deleted":[]})");
  // A repeated field without elements takes no bytes in the binary form, so the empty `deleted`
  // list comes back as absent.
  auto bytes = plan.Marshal();
  ASSERT_TRUE(bytes.has_value());
  DependencyPlanSpec decoded;
  ASSERT_TRUE(decoded.Unmarshal(*bytes).has_value());
  EXPECT_JSON(decoded, R"({"dependencies":null,"deleted":null})");
  // Reset also forgets that `deleted` was read as an empty array, so both lists are null again.
  plan.Reset();
  EXPECT_JSON(plan, R"({"dependencies":null,"deleted":null})");
}

// Every always-written list of a placement: null while absent, [] once read as an empty array;
// a list that is left out when empty stays left out.
TEST(ConfigJson, PlacementListsTellAbsentFromEmpty) {
  PlacementSpec p;
  ASSERT_TRUE(p.UnmarshalJSON(R"({"clusterLabels":[],"nodeGroupingKeys":[],"fleetValues":[]})").has_value());
  auto j = JsonOf(p);
  EXPECT_EQ(j["clusterLabels"].dump(), "[]");
  EXPECT_EQ(j["nodeGroupingKeys"].dump(), "[]");
  EXPECT_EQ(j["fleetValues"].dump(), "[]");
  // The mark for an empty but present list must travel with a copy, or these lists would turn back
  // into null.
  PlacementSpec copy = p;
  EXPECT_EQ(JsonOf(copy), j);
  EXPECT_EQ(JsonOf(PlacementSpec{})["clusterLabels"].dump(), "null");
}

}  // namespace config_json_test
}  // namespace tkctl::types::config

#undef EXPECT_JSON
