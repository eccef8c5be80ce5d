// The apps group's kinds on the hub road: registered in the schemes, documents through the
// YAML and JSON codecs, and their companion operations (project hydration, status, version
// and the artifact files a delivery client fills).
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::apps {
namespace {

using hub::testing::RecordingHydrator;

// Checks the group's registration against its four kinds, two of them flagged true: Catalog and
// Workload, the same two whose status the last test reads.
TEST(AppsScheme, KindsRegisteredPerProject) {
  hub::testing::ExpectRegisteredKinds({"apps", "plexora", "v3"},
                                      {{"Catalog", true}, {"Override", false}, {"Workload", true}, {"WorkloadTemplate", false}});
  // KnownHubs counts the kinds themselves and not their list kinds, so a kind added to the group
  // fails here until the count is raised.
  auto kinds = types::AllScheme().KnownHubs("apps", "plexora", "v3");
  EXPECT_EQ(kinds.size(), 4u);
}

// One row per kind: its name, a YAML document and the same data as JSON. Key order differs between
// the two: version is second in the Workload's YAML spec but last in its JSON spec, so the JSON of
// a new row can't be assumed to follow its YAML.
const hub::testing::KindDocument kDocuments[] = {
    {"Workload", R"(apiVersion: apps.plexora/v3
kind: Workload
metadata:
  name: web
  project: p1
spec:
  namespace: web
  version: v2
  artifact:
    type: Helm
    artifact:
      chartPath:
        name: file://chart.tgz
      valuesPaths:
      - name: file://values.yaml
    options:
      atomic: true
  placement:
    selector: env=prod
  drift:
    enabled: true
    action: Deny
status:
  conditionType: Deployed
  deployedClusters: [c1]
)",
     R"({"apiVersion":"apps.plexora/v3","kind":"Workload","metadata":{"name":"web","project":"p1"},)"
     R"("spec":{"namespace":"web","artifact":{"type":"Helm","artifact":{"chartPath":{"name":"file://chart.tgz"},)"
     R"("valuesPaths":[{"name":"file://values.yaml"}]},"options":{"atomic":true}},"placement":{"selector":"env=prod"},)"
     R"("drift":{"enabled":true,"action":"Deny"},"version":"v2"},)"
     R"("status":{"conditionType":"Deployed","deployedClusters":["c1"]}})"},
    {"WorkloadTemplate", R"(apiVersion: apps.plexora/v3
kind: WorkloadTemplate
metadata:
  name: tpl
spec:
  artifact:
    type: Yaml
    artifact:
      repository: repo
      revision: main
      paths:
      - name: manifests/app.yaml
  sharing:
    enabled: true
    projects:
    - name: "*"
)",
     R"({"apiVersion":"apps.plexora/v3","kind":"WorkloadTemplate","metadata":{"name":"tpl"},)"
     R"("spec":{"artifact":{"type":"Yaml","artifact":{"repository":"repo","revision":"main",)"
     R"("paths":[{"name":"manifests/app.yaml"}]}},"sharing":{"enabled":true,"projects":[{"name":"*"}]}}})"},
    {"Catalog", R"(apiVersion: apps.plexora/v3
kind: Catalog
metadata:
  name: bitnami
spec:
  type: HelmRepository
  repository: bitnami-repo
  autoSync: true
  iconURL: https://example.invalid/icon.png
  helmOptions:
    includedCharts: [nginx, redis]
)",
     R"({"apiVersion":"apps.plexora/v3","kind":"Catalog","metadata":{"name":"bitnami"},)"
     R"("spec":{"type":"HelmRepository","iconURL":"https://example.invalid/icon.png","repository":"bitnami-repo",)"
     R"("autoSync":true,"helmOptions":{"includedCharts":["nginx","redis"]}}})"},
    // The override's published example: scoped by cluster labels, a values file uploaded in
    // the file:// form, applied to workloads.
    {"Override", R"(apiVersion: apps.plexora/v3
kind: Override
metadata:
  name: web-override
  labels:
    corvane/overrideScope: clusterLabels
    corvane/overrideType: valuesFile
spec:
  type: Helm
  resource:
    type: Workload
    selector:
      name: web
      labels:
        tier: front
  valuesPath:
    name: file://override-values.yaml
  placement:
    labels:
    - key: env
      value: prod
)",
     R"({"apiVersion":"apps.plexora/v3","kind":"Override","metadata":{"name":"web-override",)"
     R"("labels":{"corvane/overrideScope":"clusterLabels","corvane/overrideType":"valuesFile"}},)"
     R"("spec":{"type":"Helm","placement":{"labels":[{"key":"env","value":"prod"}]},)"
     R"("resource":{"type":"Workload","selector":{"labels":{"tier":"front"},"name":"web"}},)"
     R"("valuesPath":{"name":"file://override-values.yaml"}}})"},
};

// The list operations the codec fills a list through: items seen as hubs are the list's own.
TEST(AppsLists, HubsAreTheItemsThemselves) {
  // The list is asked for by its item kind, "Workload", not by "WorkloadList".
  auto made = types::AllScheme().NewList({"apps", "plexora", "v3", "Workload"});
  ASSERT_TRUE(made) << made.error().Text();
  // The reference points into what made holds, so made must outlive every use of list.
  HubLister& list = **made;
  // The list kind is set by hand here; group, domain and version come back joined as
  // "apps.plexora/v3".
  list.SetAPIGroupVersionKind({"apps", "plexora", "v3", "WorkloadList"});
  EXPECT_EQ(list.GetApiVersion(), "apps.plexora/v3");
  EXPECT_EQ(list.GetKind(), "WorkloadList");
  std::vector<Workload> items(3);
  // A new Workload has no metadata, so emplace has to create it before a name can be set. The
  // names become w0, w1 and w2.
  for (int i = 0; i < 3; ++i) items[i].metadata.emplace().name = "w" + std::to_string(i);
  Catalog other;
  // The Catalog is passed over without an error: four pointers go in, three hubs come out, and w2
  // ends up at index 2 rather than 3.
  list.AddHubs({&items[0], &items[1], &other, &items[2]});
  commonpb::ListMetadata m;
  m.count = 3;
  list.SetMetadata(m);
  EXPECT_EQ(list.GetMetadata()->count, 3);
  auto hubs = list.GetHubs();
  ASSERT_EQ(hubs.size(), 3u);
  EXPECT_EQ(hubs[2]->GetMetadata()->name, "w2");
  // The rename goes through the hub pointer and is read back from the typed items, which shows
  // that GetHubs gives pointers to the list's own elements and not copies.
  hubs[1]->GetMetadata()->name = "renamed";
  EXPECT_EQ(dynamic_cast<WorkloadList&>(list).items[1].metadata->name, "renamed");
  // A hub from the list can still be cast sideways to its companion interfaces, here the status
  // one.
  EXPECT_NE(dynamic_cast<HubStatus*>(hubs[0]), nullptr);
}

// Each row goes through the shared check on its own, so a new kind is covered by adding its
// document to kDocuments.
TEST(AppsCodec, DocumentsThroughYamlAndJson) {
  for (const auto& d : kDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

// An artifact of each shape and the candidate names a workload and a workload template list.
TEST(AppsArtifacts, CandidatesByArtifactMember) {
  // The files are compared as a vector, so their order and any duplicates count as well as the
  // names.
  struct Case {
    const char* name;
    const char* artifact;  // the spec's artifact, JSON
    std::vector<std::string> files;
  };
  // The fields present decide the shape, not the type alone. Yaml with paths lists them, but with
  // a repository too it lists nothing. Helm with a repository and chartPath lists nothing, while a
  // repository or catalog with chartName lists the valuesPaths, without those under valuesRef. An
  // empty name is kept: paths "a" and "" give two candidates.
  const Case cases[] = {
      {"uploaded chart then values",
       R"({"type":"Helm","artifact":{"chartPath":{"name":"c"},"valuesPaths":[{"name":"v1"},{"name":"v2"}]}})",
       {"c", "v1", "v2"}},
      {"uploaded values without chart", R"({"type":"Helm","artifact":{"valuesPaths":[{"name":"v1"}]}})", {"v1"}},
      {"uploaded helm with nothing", R"({"type":"Helm","artifact":{}})", {}},
      {"uploaded yaml", R"({"type":"Yaml","artifact":{"paths":[{"name":"a"},{"name":""}]}})", {"a", ""}},
      {"yaml in git", R"({"type":"Yaml","artifact":{"repository":"r","paths":[{"name":"a"}]}})", {}},
      {"helm in git", R"({"type":"Helm","artifact":{"repository":"r","chartPath":{"name":"c"}}})", {}},
      {"helm repo, values ref left out",
       R"({"type":"Helm","artifact":{"repository":"r","chartName":"n","valuesPaths":[{"name":"v"}],)"
       R"("valuesRef":{"valuesPaths":[{"name":"ref"}]}}})",
       {"v"}},
      {"catalog", R"({"type":"Helm","artifact":{"catalog":"c","chartName":"n","valuesPaths":[{"name":"v"}]}})", {"v"}},
      {"alert manager has none here", R"({"type":"AlertManager","artifact":{"secret":{"name":"s"}}})", {}},
  };
  for (const auto& c : cases) {
    // All cases fail on the same lines, so the trace is what tells which one it was.
    SCOPED_TRACE(c.name);
    Workload w;
    // The fragment is wrapped into a whole document, {"spec":{"artifact":...}}, and read below by
    // the template as well. A failed read ends the test, leaving the later cases unrun.
    ASSERT_TRUE(w.ReadJson(std::string(R"({"spec":{"artifact":)") + c.artifact + "}}", {}));
    auto names = w.ArtifactList();
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, c.files);
    // The template must give the same names as the workload for the same artifact, so one expected
    // list serves both.
    WorkloadTemplate t;
    ASSERT_TRUE(t.ReadJson(std::string(R"({"spec":{"artifact":)") + c.artifact + "}}", {}));
    EXPECT_EQ(*t.ArtifactList(), c.files);
  }
}

TEST(AppsArtifacts, GetSetAndRenameActOnTheFirstMatch) {
  // The chart and the first values file share the name "same" on purpose, to show which of them an
  // operation picks.
  Workload w;
  ASSERT_TRUE(w.ReadJson(R"({"spec":{"artifact":{"type":"Helm","artifact":{"chartPath":{"name":"same","mountPath":"/m"},)"
                         R"("valuesPaths":[{"name":"same"},{"name":"file://v.yaml"}]}}}})",
                         {}));
  // The calls go through the interface, as they would for a caller that doesn't know the kind.
  ArtifactAccessor& a = w;
  // The search follows the order of ArtifactList, chart before values files, and stops at the
  // first match.
  ASSERT_TRUE(a.ArtifactSet("same", "chart-bytes"));
  // A reference into the workload, so the checks below see what ArtifactSet wrote.
  const auto& helm = *w.spec->artifact->uploadedHelm;
  EXPECT_EQ(helm.chartPath->data, "chart-bytes");
  // Only the data is replaced; the other fields of the matched file stay as they were.
  EXPECT_EQ(helm.chartPath->mountPath, "/m");
  // The second file called "same" is untouched, so it can't be reached by name while the chart
  // keeps that name.
  EXPECT_EQ(helm.valuesPaths[0].data, "");
  EXPECT_EQ(*a.ArtifactList(), (std::vector<std::string>{"same", "same", "file://v.yaml"}));
  EXPECT_EQ(*a.ArtifactGet("same"), "chart-bytes");
  auto cased = a.ArtifactGet("FILE://v.yaml");
  ASSERT_FALSE(cased);
  EXPECT_EQ(cased.error().Text(), "artifact not found 'FILE://v.yaml'");
  // The old name comes first, then the new one. Only the name changes, and the file keeps its
  // place in the list.
  ASSERT_TRUE(a.ArtifactResetName("file://v.yaml", "v.yaml"));
  EXPECT_EQ(*a.ArtifactList(), (std::vector<std::string>{"same", "same", "v.yaml"}));
  // After the rename the old name is gone, so repeating the call fails, and the error quotes the
  // name searched for, not the new one.
  EXPECT_EQ(a.ArtifactResetName("file://v.yaml", "x").error().Text(), "artifact not found 'file://v.yaml'");

  // A chart in Git lists nothing, and even its chart's name is not found.
  Workload git;
  // Lookup is limited to the listed candidates, so a name that stands in the document but isn't
  // listed counts as not found.
  ASSERT_TRUE(git.ReadJson(R"({"spec":{"artifact":{"type":"Helm","artifact":{"repository":"r","chartPath":{"name":"c"}}}}})", {}));
  EXPECT_EQ(git.ArtifactSet("c", "x").error().Text(), "artifact not found 'c'");

  // An override's one candidate is its uploaded values file, not the file of its repository.
  Override o;
  ASSERT_TRUE(o.ReadJson(R"({"spec":{"valuesPath":{"name":"file://v.yaml"},"repo":{"path":{"name":"git.yaml"}}}})", {}));
  EXPECT_EQ(*o.ArtifactList(), std::vector<std::string>{"file://v.yaml"});
  ASSERT_TRUE(o.ArtifactSet("file://v.yaml", "a: 1"));
  EXPECT_EQ(o.spec->valuesPath->data, "a: 1");
  EXPECT_EQ(o.ArtifactGet("git.yaml").error().Text(), "artifact not found 'git.yaml'");
  // With no uploaded file the result is a successful empty list, not an error; the same holds
  // below for an override without a spec.
  Override repo_only;
  ASSERT_TRUE(repo_only.ReadJson(R"({"spec":{"repo":{"path":{"name":"git.yaml"}}}})", {}));
  EXPECT_TRUE(repo_only.ArtifactList()->empty());
  EXPECT_TRUE(Override().ArtifactList()->empty());
  // A catalog has no artifact operations.
  Catalog catalog;
  // The cast starts from Hub, so it asks at run time whether the object has the interface; null is
  // the answer for a kind without ArtifactPart.
  EXPECT_EQ(dynamic_cast<ArtifactAccessor*>(static_cast<Hub*>(&catalog)), nullptr);
}

TEST(AppsHydration, OwnProjectOrWithSharing) {
  // Sharing with both a wildcard and a named project, to show that only the named one is looked
  // up.
  const char* doc = R"({"metadata":{"project":"p1"},"spec":{"sharing":{"enabled":true,"projects":[{"name":"*"},{"name":"p2"}]}}})";
  {
    Workload w;
    ASSERT_TRUE(w.ReadJson(R"({"metadata":{"project":"p1"}})", {}));
    // The recorder notes each name it is asked for and answers with "id-" and the name, so p1
    // becomes id-p1.
    RecordingHydrator h;
    ASSERT_TRUE(w.HydrateProject(h.Fn()));
    EXPECT_EQ(h.calls, std::vector<std::string>{"p1"});
    EXPECT_EQ(w.metadata->projectID, "id-p1");
  }
  {
    WorkloadTemplate t;
    ASSERT_TRUE(t.ReadJson(doc, {}));
    RecordingHydrator h;
    ASSERT_TRUE(t.HydrateProject(h.Fn()));
    // The own project comes first, then the shared ones in order. "*" is never looked up, and its
    // id stays empty.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(t.spec->sharing->projects[1].id, "id-p2");
    EXPECT_EQ(t.spec->sharing->projects[0].id, "");
  }
  {
    Catalog c;
    // The sharing has no enabled field here, yet its projects are still resolved.
    ASSERT_TRUE(c.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"projects":[{"name":"p2"},{"name":"p3"}]}}})", {}));
    RecordingHydrator h;
    // The walk stops at the first failure: p3 is never asked for, but the id already written for
    // p1 stays. A failed hydration can therefore leave the object partly filled.
    h.fail_on = "p2";
    auto r = c.HydrateProject(h.Fn());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "rpc error: code = Unknown desc = unable to hydrate sharing project no such project");
    EXPECT_EQ(h.calls, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(c.metadata->projectID, "id-p1");
  }
  {
    Override o;
    ASSERT_TRUE(o.ReadJson(R"({"metadata":{"project":"p1"}})", {}));
    // When the own project itself can't be found, projectID stays empty.
    hub::testing::ExpectProjectNotFound(o);
    EXPECT_EQ(o.metadata->projectID, "");
  }
}

TEST(AppsStatusAndVersion, OfTheKindsThatHaveThem) {
  Workload w;
  ASSERT_TRUE(w.ReadJson(R"({"spec":{"version":"v2"},"status":{"reason":"ok"}})", {}));
  EXPECT_EQ(w.Version(), "v2");
  // The version comes from the spec alone; with no state given the answer is an empty string.
  EXPECT_EQ(w.VersionState(), "");
  HubStatus& s = w;
  // The same pointer as the record's own status, so it is a view and not a copy.
  EXPECT_EQ(s.DigestedStatus(), w.status.get());
  s.ResetStatus();
  // A reset removes the status altogether: the result is null, not an empty record.
  EXPECT_EQ(s.DigestedStatus(), nullptr);
  // A workload without a spec has an empty version rather than failing.
  EXPECT_EQ(Workload().Version(), "");
  Catalog c;
  ASSERT_TRUE(c.ReadJson(R"({"status":{"reason":"synced"}})", {}));
  EXPECT_EQ(static_cast<HubStatus&>(c).DigestedStatus()->reason, "synced");
}

}  // namespace
}  // namespace tkctl::hub::apps
