// Workload templates: documents turned into records on a table of cases (types, checks,
// files read only from below the document's directory), and the client's requests against
// the fake platform.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/apps/workloadtemplate/convert.h"
#include "pkg/apps/workloadtemplate/workloadtemplate.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/collection_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/yaml/yaml.h"

namespace tkctl::workloadtemplate {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets a fresh tree: dir plays the document's directory, and root, one level up, holds a
// file that conversion must not reach. The process id in the name keeps test processes running
// side by side apart. root must stay declared before dir, whose initializer uses it.
struct Templates : testing::Test {
  fs::path root = fs::temp_directory_path() / ("tk-wlt-" + std::to_string(::getpid()));
  fs::path dir = root / "deploy";

  void SetUp() override {
    // Clears what an aborted run with the same process id may have left. create_symlink below
    // would throw if the link were still there.
    fs::remove_all(root);
    fs::create_directories(dir / "charts");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(dir / "charts/app-1.0.tgz") << "CHART";
    std::ofstream(dir / "values.yaml") << "replicas: 1";
    std::ofstream(dir / "app.yaml") << "kind: Deployment";
    std::ofstream(root / "secret.txt") << "SECRET";
    // The link's own path lies inside dir and has no "..", so only resolving it shows that it
    // leads outside.
    fs::create_symlink(root / "secret.txt", dir / "link.yaml");
  }
  void TearDown() override { fs::remove_all(root); }

  // Puts the given text below "spec:", so it must come indented by at least two spaces and end its
  // lines itself. The fixed metadata gives a displayName that differs from the name, which lets
  // the test see which of the two the record takes.
  utils::Result<models::WorkloadTemplate> Convert(const std::string& spec_yaml) {
    auto doc = utils::yaml::Load("metadata:\n  name: web\n  displayName: other\n  labels: {a: b}\nspec:\n" + spec_yaml);
    EXPECT_TRUE(doc) << doc.error().Text();
    // If the YAML does not load, a null document is converted instead, so a mistake in a case
    // shows up as a test failure and value() is not called on an error.
    return ConvertWorkloadTemplateYAMLToModel(doc.value_or(json()), dir.string());
  }
};

TEST_F(Templates, Conversion) {
  // These fragments are whole lines at list depth, so cases can join them in any number and order,
  // as in chart + chart for two charts.
  const std::string chart = "    - {payload: charts/app-1.0.tgz, fileType: HelmChartFile, ordinal: 2}\n";
  const std::string values = "    - {payload: values.yaml, fileType: HelmValuesFile}\n";
  const std::string yaml = "    - {payload: app.yaml, fileType: K8sYAMLFile}\n";
  // Opens the nesting below "extra:" down to the file list. A case using it appends its entries at
  // eight spaces.
  const std::string git_helm = "    repo:\n      git:\n        revision: main\n        repoArtifactFiles:\n";
  // A non-empty error marks a case that must be refused, and its type is then not looked at. With
  // an empty error the conversion must succeed and give that type.
  struct Case {
    std::string name, spec, type, error;
  };
  // The checks after the loop pick cases[0] and cases[10] by position, so add new cases at the end
  // or adjust those indexes. The expected type is the record's spelling, not the document's: Helm3
  // with helm options and no repository becomes HelmChart, and NativeYaml becomes NativeYAML,
  // while a document that says NativeYAML is refused.
  const Case cases[] = {
      {"helm3 chart", "  artifactType: Helm3\n  extra: {helm: {atomic: true, set: [a=1], timeout: 5m0s, waitForJobs: true}}\n  artifactFiles:\n" + values + chart + yaml,
       "HelmChart", ""},
      {"helm3 without options", "  artifactType: Helm3\n  artifactFiles:\n" + chart, "",
       "invalid artifactType Helm3, must one of [NativeYaml|HelmChart|HelmRepo|GitRepoWithNativeYAML|GitRepoWithHelm]"},
      {"two repositories", "  artifactType: Helm3\n  extra: {repo: {git: {revision: x}, helm: {chartName: c}}}\n", "",
       "more than one repository configurations found"},
      {"git without helm options", "  artifactType: Helm3\n  extra: {repo: {git: {revision: x}}}\n", "",
       "invalid artifactType Helm3, must one of [NativeYaml|HelmChart|HelmRepo|GitRepoWithNativeYAML|GitRepoWithHelm]"},
      {"yaml with helm repo", "  artifactType: NativeYaml\n  extra: {repo: {helm: {chartName: c}}}\n", "",
       "invalid repository configuration found"},
      {"upper-case yaml", "  artifactType: NativeYAML\n", "", "invalid artifact type NativeYAML found"},
      {"direct chart", "  artifactType: HelmChart\n  artifactFiles:\n" + chart, "HelmChart", ""},
      {"two charts", "  artifactType: HelmChart\n  artifactFiles:\n" + chart + chart, "", "more than one helm chart file configured"},
      {"no chart", "  artifactType: HelmChart\n  artifactFiles:\n" + values, "", "no helm chart file configured"},
      {"no files", "  artifactType: HelmChart\n", "", "no artifact files configured"},
      {"native yaml", "  artifactType: NativeYaml\n  extra: {yaml: {force: true}, helm: {atomic: true}}\n  artifactFiles:\n" + yaml + chart,
       "NativeYAML", ""},
      {"yaml none counted", "  artifactType: NativeYaml\n  extra: {yaml: {force: true}}\n  artifactFiles:\n" + values, "",
       "no yaml file file configured"},
      {"helm repo", "  artifactType: HelmRepo\n  repositoryRef: charts\n  extra: {repo: {helm: {chartName: nginx, tag: '1'}}}\n", "HelmRepo", ""},
      {"helm repo without ref", "  artifactType: HelmRepo\n  extra: {repo: {helm: {chartName: nginx}}}\n", "",
       "spec.repositoryRef cannot be empty"},
      {"helm repo without chart", "  artifactType: HelmRepo\n  repositoryRef: r\n  extra: {repo: {helm: {tag: '1'}}}\n", "",
       "spec.extra.repo.helm.chartName cannot be empty"},
      {"git helm", "  artifactType: GitRepoWithHelm\n  repositoryRef: r\n  extra:\n" + git_helm +
       "        - {name: c, relPath: chart, fileType: HelmChartFile}\n        - {name: v, relPath: v.yaml, fileType: HelmValuesFile}\n",
       "GitRepoWithHelm", ""},
      {"git helm yaml file", "  artifactType: GitRepoWithHelm\n  repositoryRef: r\n  extra:\n" + git_helm +
       "        - {name: c, relPath: chart, fileType: HelmChartFile}\n        - {name: y, relPath: y, fileType: K8sYAMLFile}\n",
       "", "unsupported fileType spec.extra.rep.git.repoArtifactFiles.[1].fileType K8sYAMLFile"},
      {"git helm empty entry", "  artifactType: GitRepoWithHelm\n  repositoryRef: r\n  extra:\n" + git_helm +
       "        - {fileType: HelmChartFile}\n",
       "", "empty relPath spec.extra.rep.git.repoArtifactFiles.[0].relPath"},
      {"git helm two charts", "  artifactType: GitRepoWithHelm\n  repositoryRef: r\n  extra:\n" + git_helm +
       "        - {name: c, relPath: chart, fileType: HelmChartFile}\n        - {name: d, relPath: d, fileType: HelmChartFile}\n",
       "", "spec.extra.rep.git.repoArtifactFiles helm chart not configured"},
      {"git yaml no git", "  artifactType: GitRepoWithNativeYAML\n  repositoryRef: r\n  extra: {repo: {helm: {chartName: x}}}\n", "",
       "spec.extra.repo.git cannot be empty"},
      {"git yaml chart", "  artifactType: GitRepoWithNativeYAML\n  repositoryRef: r\n  extra:\n" + git_helm +
       "        - {name: c, relPath: chart, fileType: HelmChartFile}\n",
       "", "unsupported fileType spec.extra.repo.git.repoArtifactFiles.[0].fileType HelmChartFile"},
      // Files named in the document stay below its directory.
      {"climbing payload", "  artifactType: HelmChart\n  artifactFiles:\n    - {payload: ../secret.txt, fileType: HelmChartFile}\n", "",
       "path '../secret.txt' leaves the directory of the document"},
      {"absolute payload", "  artifactType: HelmChart\n  artifactFiles:\n    - {payload: " + (root / "secret.txt").string() +
       ", fileType: HelmChartFile}\n", "", "path '" + (root / "secret.txt").string() + "' leaves the directory of the document"},
      {"linked payload", "  artifactType: HelmChart\n  artifactFiles:\n    - {payload: link.yaml, fileType: HelmChartFile}\n", "",
       "path 'link.yaml' leaves the directory of the document"},
      {"missing payload", "  artifactType: HelmChart\n  artifactFiles:\n    - {payload: nope.tgz, fileType: HelmChartFile}\n", "",
       "payload at path " + (dir / "nope.tgz").string() + " does not exist"},
  };
  for (const auto& c : cases) {
    // Adds the case name to each failure message in this pass, since the line numbers are the same
    // for every case.
    SCOPED_TRACE(c.name);
    auto t = Convert(c.spec);
    if (!c.error.empty()) {
      // The ASSERT leaves the whole test, because reading error() from a successful result is not
      // allowed. The cases after it then do not run.
      ASSERT_FALSE(t);
      EXPECT_EQ(t.error().Text(), c.error);
      continue;
    }
    ASSERT_TRUE(t) << t.error().Text();
    EXPECT_EQ(t->WorkloadTemplateSpec.ArtifactType, c.type);
    // "web" is the metadata name. The document's displayName "other" does not reach the record.
    EXPECT_EQ(t->TovikMeta.DisplayName, "web");
    EXPECT_EQ(t->TovikMeta.Labels.at("a"), "b");
  }

  // What a chart template carries: values then chart, in document order, by base name.
  auto t = Convert(cases[0].spec);
  ASSERT_TRUE(t);
  const auto& files = t->WorkloadTemplateSpec.ArtifactFiles;
  // The case lists three files: values, chart and app.yaml. The last has type K8sYAMLFile, which a
  // chart template leaves out, so two remain.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].Name, "values.yaml");
  // The document says "charts/app-1.0.tgz", and the record keeps only the last path element.
  EXPECT_EQ(files[1].Name, "app-1.0.tgz");
  EXPECT_EQ(files[1].Payload, "CHART");
  EXPECT_EQ(files[1].Ordinal, 2);
  const auto& helm = *t->WorkloadTemplateSpec.Extra.Helm;
  EXPECT_TRUE(helm.Atomic);
  // The document sets waitForJobs to true, yet the record is expected to hold false. The other
  // options of the same block are carried over.
  EXPECT_FALSE(helm.WaitForJobs);
  EXPECT_EQ(helm.Set, std::vector<std::string>{"a=1"});
  EXPECT_EQ(helm.Timeout, "5m0s");
  EXPECT_FALSE(t->WorkloadTemplateSpec.Extra.Yaml);
  // The native YAML case carries both yaml and helm options. Only the yaml ones may survive, just
  // as the chart case above has no yaml options.
  auto y = Convert(cases[10].spec);
  ASSERT_TRUE(y);
  EXPECT_TRUE(y->WorkloadTemplateSpec.Extra.Yaml->Force);
  EXPECT_FALSE(y->WorkloadTemplateSpec.Extra.Helm);

  // SetUp creates no t.yaml, so the directory is worked out from the path without the file having
  // to exist. value_or turns an error into a plain mismatch.
  EXPECT_EQ(GetPathToConfig((dir / "t.yaml").string()).value_or(""), dir.string());
  EXPECT_EQ(GetPathToConfig("t.yaml").value_or(""), fs::current_path().string());
}

TEST(TemplateClient, Requests) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  fakeplatform::InstallCollectionRoutes(server, "workloadtemplate");
  config::Config cfg;
  fakeplatform::PointAt(cfg, server);
  const std::string base = "/v2/config/project/p1/workloadtemplate";

  models::WorkloadTemplate t;
  // The space makes the requests below show whether the name is escaped in their paths.
  t.TovikMeta.Name = "a b";
  t.WorkloadTemplateSpec.ArtifactType = "HelmRepo";
  ASSERT_TRUE(CreateWorkloadTemplate(cfg, "p1", t));
  // Changing a field between create and update lets the later read prove that the PUT replaced the
  // stored record.
  t.WorkloadTemplateSpec.RepositoryRef = "charts";
  ASSERT_TRUE(UpdateWorkloadTemplate(cfg, "p1", t));
  // The PUT being the last journal entry also shows that the update sends no separate GET after
  // it.
  EXPECT_EQ(server.Journal().back().method + " " + server.Journal().back().path, "PUT " + base + "/a%20b");
  auto got = GetWorkloadTemplate(cfg, "a b", "p1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->WorkloadTemplateSpec.RepositoryRef, "charts");

  auto page = ListWorkloadTemplates(cfg, "p1", 5, 0);
  ASSERT_TRUE(page) << page.error().Text();
  EXPECT_EQ(page->size(), 1u);
  EXPECT_EQ(server.Journal().back().query, "options.limit=5&options.offset=0");
  // Emptied first, so that the empty journal below proves the negative limit was refused without
  // any request going out.
  server.ClearJournal();
  EXPECT_EQ(ListWorkloadTemplates(cfg, "p1", -1, 0).error().Text(), "provided limit (-1) or offset (0) cannot be negative");
  EXPECT_TRUE(server.Journal().empty());

  // "p2" is passed on purpose: with mode "ALL" the payload must still hold an empty project list.
  ASSERT_TRUE(AssignWorkloadTemplateFromProjects(cfg, "a b", "p1", "ALL", {"p2"}));
  EXPECT_EQ((*server.Get("call:workloadtemplate/p1/a%20b/assignprojects"))["payload"],
            (json{{"projects", json::array()}, {"shareMode", "ALL"}}));
  ASSERT_TRUE(UnassignWorkloadTemplateFromProjects(cfg, "a b", "p1", "CUSTOM", {"p2", "p3"}));
  const json shared = *server.Get("call:workloadtemplate/p1/a%20b/unassignprojects");
  // With "CUSTOM" each id is wrapped in an object of its own, in the order given.
  EXPECT_EQ(shared["payload"], (json{{"projects", {{{"project_id", "p2"}}, {{"project_id", "p3"}}}}, {"shareMode", "CUSTOM"}}));

  ASSERT_TRUE(DeleteWorkloadTemplate(cfg, "a b", "p1"));
  // A read and a second delete must both fail, so deleting is not silently repeatable.
  EXPECT_FALSE(GetWorkloadTemplate(cfg, "a b", "p1"));
  EXPECT_FALSE(DeleteWorkloadTemplate(cfg, "a b", "p1"));
}

}  // namespace
}  // namespace tkctl::workloadtemplate
