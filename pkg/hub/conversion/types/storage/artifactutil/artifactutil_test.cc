// The workload artifact: the file-name rules, each stored type to the hub and back, the values
// reference and its filter, the Helm options with their duration text, and the two errors.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage::artifactutil {
namespace {

using AT = config::ArtifactType;
using FT = config::FileType;

// A stored uploaded file. With the default empty original path, its hub name falls under
// artifacts/<object name>; the ordinal is left at its default, since the way to the hub does not
// read it.
config::File Stored(const char* name, FT type, const char* original = "", const char* payload = "x") {
  config::File f;
  f.name = name;
  f.payload = payload;
  f.fileType = type;
  f.original_path = original;
  return f;
}
// The fixed name "ignored" would show up in a result if the conversion read the stored name and
// not relPath. A test that compares stored files has to overwrite it.
config::RepoFile Repo(const char* rel, FT type) {
  config::RepoFile f;
  f.name = "ignored";
  f.relPath = rel;
  f.fileType = type;
  return f;
}
// Reduces files to their names, so an expected list can be written as plain strings; data has to
// be checked separately.
std::vector<std::string> Names(const std::vector<commonpb::File>& files) {
  std::vector<std::string> out;
  for (const auto& f : files) out.push_back(f.name);
  return out;
}
// Fills the Git part alone. It serves both as Extra.repo, the artifact's own repository, and as
// AdditionalReference, the repository of the values files.
config::RepoArtifactMeta GitMeta(const char* revision, std::vector<config::RepoFile> files) {
  config::RepoArtifactMeta m;
  auto& git = m.git.emplace();
  git.revision = revision;
  git.repoArtifactFiles = std::move(files);
  return m;
}

// One table for four functions, so the edge cases of splitting a name into file and directory can
// be read side by side. An empty name, a bare scheme and a name made of slashes have separate
// expected results.
TEST(ArtifactNames, FileNameRules) {
  struct Case {
    std::function<std::string(std::string_view)> fn;
    const char* in;
    const char* want;
  };
  auto from = [](std::string_view s) { return fromArtifactFileName(s); };
  auto dir = [](std::string_view s) { return originalPath(s); };
  auto rel = [](std::string_view s) { return relPathToName(s); };
  auto clean = [](std::string_view s) { return CleanPath(s); };
  const Case cases[] = {
      {from, "file://charts/app/values.yaml", "values.yaml"},
      {from, "values.yaml", "values.yaml"},
      {from, "file://a/b/", "b"},
      {from, "///", "/"},
      {from, "", "."},
      {from, "file://", "."},
      {from, "file:///", "/"},
      {dir, "file://charts/app/values.yaml", "charts/app"},
      {dir, "values.yaml", "."},
      {dir, "/values.yaml", "/"},
      {dir, "a/file://b/c", "a/b"},  // every occurrence goes
      {dir, "a//b/../c/x", "a/c"},
      {rel, "charts/app/values.yaml", "charts_app_values.yaml"},
      {rel, "/env/prod/", "env_prod"},
      {rel, "///", ""},
      {clean, "", "."},
      {clean, "a/./b/../../..", ".."},
      {clean, "/../a//b/", "/a/b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.want) << c.in;
  // Parts that are all empty stay "", where CleanPath alone would answer ".".
  EXPECT_EQ(JoinPath({"", ""}), "");
  EXPECT_EQ(JoinPath({"artifacts", "", "web"}), "artifacts/web");
  EXPECT_EQ(ToNamespaceArtifactName("team-a"), "file://team-a/team-a.yaml");
  EXPECT_EQ(ToOverrideArtifactName("web"), "file://web/web.yaml");
}

TEST(ArtifactNames, ValuePathsDifferenceComparesLettersOnly) {
  // The entries cover a flattened path behind an upload directory, a name that differs in a digit,
  // an unrelated name, a backslash and an empty name.
  std::vector<commonpb::File> main = {HubFile("file://artifacts/w/env_prod_values.yaml"), HubFile("values-1.yaml"),
                                      HubFile("other.yaml"), HubFile("a\\b.yaml"), HubFile("")};
  // Digits, dots, dashes and slashes do not count; letters and backslashes do.
  std::vector<commonpb::File> ref = {HubFile("env/prod/values.yaml"), HubFile("values-2.yaml"), HubFile("ab.yaml")};
  // "env_prod_values.yaml" matches "env/prod/values.yaml" and "values-1.yaml" matches
  // "values-2.yaml", so both go. The backslash counts as a character, so "a\b.yaml" does not match
  // "ab.yaml" and stays.
  EXPECT_EQ(Names(valuePathsDifference(main, ref)),
            (std::vector<std::string>{"other.yaml", "a\\b.yaml", ""}));
  // An empty name in the reference list drops the main files without letters.
  EXPECT_EQ(Names(valuePathsDifference(main, {HubFile("--1")})),
            (std::vector<std::string>{"file://artifacts/w/env_prod_values.yaml", "values-1.yaml", "other.yaml",
                                      "a\\b.yaml"}));
}

TEST(ArtifactToHub, TypesWithoutHubForm) {
  // All of these, the cast number included, must reach the default branch of ToArtifactSpec.
  for (AT t : {AT::ArtifactTypeNotSet, AT::TovikWizardWorkload, AT::TovikVMWizardWorkload,
               AT::TovikWizardSecretProviderClass, AT::TovikServiceMesh, static_cast<AT>(42)}) {
    WorkloadArtifact a;
    a.ArtifactType = t;
    // A file is present, so the empty result comes from the type and not from a lack of content.
    a.ArtifactFiles = {Stored("a.yaml", FT::K8sYAMLFile)};
    EXPECT_FALSE(a.ToArtifactSpec("web")) << static_cast<int>(t);
  }
}

TEST(ArtifactToHub, UploadedHelmAndYaml) {
  WorkloadArtifact a;
  a.ArtifactType = AT::HelmChart;
  // No files and no options yet: the member that tells the variant must exist all the same, while
  // the chart and both option records stay unset.
  auto none = a.ToArtifactSpec("web");
  ASSERT_TRUE(none && none->uploadedHelm);
  EXPECT_EQ(none->type, "Helm");
  EXPECT_FALSE(none->uploadedHelm->chartPath);
  EXPECT_TRUE(none->uploadedHelm->valuesPaths.empty());
  EXPECT_FALSE(none->helmOptions);
  EXPECT_FALSE(none->yamlOptions);

  // Two charts, one values file and one JSON file. The JSON file has no place in uploaded Helm and
  // must not appear among the values.
  a.ArtifactFiles = {Stored("c1.tgz", FT::HelmChartFile), Stored("values.yaml", FT::HelmValuesFile, "", "v"),
                     Stored("s.json", FT::JSONFile), Stored("c2.tgz", FT::HelmChartFile, "charts/app")};
  auto& helm = a.Extra.helm.emplace();
  helm.atomic = true;
  helm.maxHistory = 4;
  helm.set = {"a=1", "b=2"};
  helm.description = "d";
  // In nanoseconds: 300 seconds, expected below as "5m0s".
  helm.timeout = 300000000000;
  helm.waitForUninstall = true;
  auto spec = a.ToArtifactSpec("web");
  ASSERT_TRUE(spec && spec->uploadedHelm);
  EXPECT_EQ(spec->uploadedHelm->chartPath->name, "file://charts/app/c2.tgz");  // the later chart wins
  ASSERT_EQ(Names(spec->uploadedHelm->valuesPaths), (std::vector<std::string>{"file://artifacts/web/values.yaml"}));
  EXPECT_EQ(spec->uploadedHelm->valuesPaths[0].data, "v");
  ASSERT_TRUE(spec->helmOptions);
  // Comparing whole records also catches an option that was set although the stored side does not
  // have it.
  commonpb::HelmOptions want;
  want.atomic = true;
  want.maxHistory = 4;
  want.setString = {"a=1", "b=2"};
  want.description = "d";
  want.timeout = "5m0s";
  want.waitForUninstall = true;
  EXPECT_EQ(*spec->helmOptions, want) << spec->helmOptions->String();
  // `helm` refers into a.Extra, so this changes the artifact itself. A timeout of zero is written
  // as "0s", not as an empty text.
  helm.timeout = 0;
  EXPECT_EQ(a.ToArtifactSpec("web")->helmOptions->timeout, "0s");

  WorkloadArtifact y;
  y.ArtifactType = AT::NativeYAML;
  // Uploaded YAML takes every file whatever its type, so here the JSON file becomes a path, under
  // its own directory "cfg".
  y.ArtifactFiles = {Stored("a.yaml", FT::K8sYAMLFile), Stored("b.json", FT::JSONFile, "cfg")};
  y.Extra.helm.emplace();  // not read for YAML
  y.Extra.yaml.emplace().disableOpenAPIValidation = true;
  auto ys = y.ToArtifactSpec("web");
  ASSERT_TRUE(ys && ys->uploadedYAML);
  EXPECT_EQ(ys->type, "Yaml");
  EXPECT_EQ(Names(ys->uploadedYAML->paths), (std::vector<std::string>{"file://artifacts/web/a.yaml", "file://cfg/b.json"}));
  EXPECT_FALSE(ys->helmOptions);
  ASSERT_TRUE(ys->yamlOptions);
  EXPECT_TRUE(ys->yamlOptions->disableOpenAPIValidation);
  // An option not set on the stored side stays off, although the options record now exists.
  EXPECT_FALSE(ys->yamlOptions->force);

  // Back: every uploaded YAML file is a K8s YAML file, numbered by position.
  WorkloadArtifact back;
  ASSERT_TRUE(back.FromArtifactSpec(ys.get()));
  ASSERT_EQ(back.ArtifactFiles.size(), 2u);
  EXPECT_EQ(back.ArtifactFiles[1].fileType, FT::K8sYAMLFile);
  EXPECT_EQ(back.ArtifactFiles[1].ordinal, 1);
  EXPECT_EQ(back.ArtifactFiles[1].original_path, "cfg");
  // The stored file had no original path; after the trip it has the generated one. A second
  // conversion therefore gives the same hub name, even under another object name.
  EXPECT_EQ(back.ArtifactFiles[0].original_path, "artifacts/web");
  EXPECT_EQ(back.Extra.yaml, y.Extra.yaml);
  // The hub spec carried no Helm options, so the Helm extras set on `y` do not come back.
  EXPECT_FALSE(back.Extra.helm);
}

TEST(ArtifactToHub, RepositoriesAndValuesReference) {
  // Helm in Git without repository options: only the repository and the options.
  WorkloadArtifact g;
  g.ArtifactType = AT::GitRepoWithHelm;
  g.RepositoryRef = "git1";
  g.Extra.helm.emplace().wait = true;
  auto gs = g.ToArtifactSpec("web");
  ASSERT_TRUE(gs && gs->helmInGitRepo);
  // Compared as a whole to show that revision, chart, values and reference are all left empty.
  commonpb::HelmInGitRepo only;
  only.repository = "git1";
  EXPECT_EQ(*gs->helmInGitRepo, only);
  EXPECT_TRUE(gs->helmOptions->wait);

  // With Git options and a values repository: the reference, and the main values list
  // without the files it names.
  g.Extra.repo = GitMeta("main", {Repo("charts/a", FT::HelmChartFile), Repo("env_prod_values.yaml", FT::HelmValuesFile),
                                  Repo("base.yaml", FT::HelmValuesFile), Repo("x.json", FT::JSONFile),
                                  Repo("charts/b", FT::HelmChartFile)});
  g.ValueRepositoryRef = "vals";
  // The file type differs from a values file on purpose of the check: the reference takes each of
  // its files without looking at the type.
  g.AdditionalReference = GitMeta("v1", {Repo("env/prod/values.yaml", FT::K8sYAMLFile)});
  gs = g.ToArtifactSpec("web");
  const auto& m = *gs->helmInGitRepo;
  EXPECT_EQ(m.revision, "main");
  // The later of the two chart files wins, as with uploads.
  EXPECT_EQ(m.chartPath->name, "charts/b");
  // "env_prod_values.yaml" is the flattened form of the referenced "env/prod/values.yaml" and is
  // dropped; "x.json" is neither chart nor values.
  EXPECT_EQ(Names(m.valuesPaths), (std::vector<std::string>{"base.yaml"}));
  ASSERT_TRUE(m.valuesRef);
  EXPECT_EQ(m.valuesRef->repository, "vals");
  // The reference keeps its own revision, "v1", apart from the chart repository's "main".
  EXPECT_EQ(m.valuesRef->revision, "v1");
  EXPECT_EQ(Names(m.valuesRef->valuesPaths), (std::vector<std::string>{"env/prod/values.yaml"}));

  // A values repository without files (or without its reference at all): no valuesRef, the
  // main list stays whole.
  for (bool absent : {false, true}) {
    // A copy of `g`, so the repository name "vals" is still set and the missing files alone must
    // suppress the reference.
    WorkloadArtifact v = g;
    if (absent) v.AdditionalReference.reset();
    else v.AdditionalReference = GitMeta("v1", {});
    auto vs = v.ToArtifactSpec("web");
    EXPECT_FALSE(vs->helmInGitRepo->valuesRef);
    // Both values files are back, also the one the reference removed above.
    EXPECT_EQ(vs->helmInGitRepo->valuesPaths.size(), 2u);
  }

  // YAML in Git: the project comes along, every repository file is a path.
  WorkloadArtifact y;
  y.ArtifactType = AT::GitRepoWithNativeYAML;
  y.RepositoryRef = "git2";
  y.RepositoryProjectName = "p1";
  y.Extra.repo = GitMeta("dev", {Repo("a.yaml", FT::K8sYAMLFile), Repo("b.json", FT::JSONFile)});
  auto ys = y.ToArtifactSpec("web");
  ASSERT_TRUE(ys && ys->yamlInGitRepo);
  EXPECT_EQ(ys->type, "Yaml");
  EXPECT_EQ(ys->yamlInGitRepo->project, "p1");
  EXPECT_EQ(ys->yamlInGitRepo->revision, "dev");
  EXPECT_EQ(Names(ys->yamlInGitRepo->paths), (std::vector<std::string>{"a.yaml", "b.json"}));
  // No YAML extras are stored, so no options record may be made up.
  EXPECT_FALSE(ys->yamlOptions);

  // Helm repository and catalog: without the Helm repository options only the name is set.
  for (AT t : {AT::HelmRepo, AT::HelmCatalogApp}) {
    WorkloadArtifact h;
    h.ArtifactType = t;
    h.RepositoryRef = "helm1";
    h.CatalogRef = "cat1";
    // The files are there from the start but must not show until the Helm repository options
    // exist, since the helper returns before reading them.
    h.ArtifactFiles = {Stored("values.yaml", FT::HelmValuesFile), Stored("c.tgz", FT::HelmChartFile)};
    auto hs = h.ToArtifactSpec("web");
    ASSERT_TRUE(hs);
    EXPECT_EQ(hs->type, "Helm");
    if (t == AT::HelmRepo) {
      commonpb::HelmInHelmRepo want;
      want.repository = "helm1";
      // The catalog name set above must not leak into this variant, and the repository name must
      // not appear in the other.
      EXPECT_EQ(*hs->helmInHelmRepo, want);
      EXPECT_FALSE(hs->helmInCatalog);
    } else {
      commonpb::HelmInCatalog want;
      want.catalog = "cat1";
      EXPECT_EQ(*hs->helmInCatalog, want);
    }
    // Creating the options through the reference completes the same artifact, so the next
    // conversion differs from the first in this alone.
    auto& helm = h.Extra.repo.emplace().helm.emplace();
    helm.chartName = "nginx";
    helm.tag = "1.2.3";
    hs = h.ToArtifactSpec("web");
    // These references point into `hs`, which must not be assigned again while they are in use.
    const auto& chart = t == AT::HelmRepo ? hs->helmInHelmRepo->chartName : hs->helmInCatalog->chartName;
    const auto& version = t == AT::HelmRepo ? hs->helmInHelmRepo->chartVersion : hs->helmInCatalog->chartVersion;
    const auto& values = t == AT::HelmRepo ? hs->helmInHelmRepo->valuesPaths : hs->helmInCatalog->valuesPaths;
    EXPECT_EQ(chart, "nginx");
    EXPECT_EQ(version, "1.2.3");
    // The chart file is left out: in these variants the chart is known by name and version, not by
    // an upload.
    EXPECT_EQ(Names(values), (std::vector<std::string>{"file://artifacts/web/values.yaml"}));
  }
}

TEST(ArtifactFromHub, ErrorsWriteNothing) {
  WorkloadArtifact a;
  a.ArtifactType = AT::HelmRepo;
  a.ArtifactFiles = {Stored("keep.yaml", FT::HelmValuesFile)};
  a.RepositoryRef = "r";
  // A field of the extras that the conversion does not touch; it is compared with the rest to show
  // that Extra was not replaced.
  a.Extra.maxHistory = 3;
  const WorkloadArtifact before = a;
  // Called after each failure. All three calls use the same artifact, so a write by one of them
  // would also show in the later checks.
  auto same = [&] {
    EXPECT_EQ(a.ArtifactType, before.ArtifactType);
    EXPECT_EQ(a.ArtifactFiles, before.ArtifactFiles);
    EXPECT_EQ(a.Extra, before.Extra);
    EXPECT_EQ(a.RepositoryRef, before.RepositoryRef);
  };
  auto r = a.FromArtifactSpec(nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "artifact details not provided in spec");
  // A missing spec is a plain failure, not an invalid type, and callers can tell the two apart.
  EXPECT_FALSE(r.error().Is(ErrInvalidType()));
  same();

  commonpb::ArtifactSpec spec;
  // A type text and options without an artifact member do not make a variant; the error names it
  // as "<nil>".
  spec.type = "Helm";
  spec.helmOptions.emplace();
  r = a.FromArtifactSpec(&spec);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: invalid artifact type <nil>");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  same();

  spec.type = "AlertManager";
  // Here a member is set, but FromArtifactSpec has no branch for it, so the error names the
  // variant.
  spec.managedAlertManger.emplace().secret = HubFile("file://s");
  r = a.FromArtifactSpec(&spec);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: invalid artifact type *commonpb.ArtifactSpec_ManagedAlertManger");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  same();
}

TEST(ArtifactFromHub, OrdinalsOptionsAndValuesReference) {
  // Uploaded Helm: the chart is 0, the values count from 1, also without a chart.
  for (bool chart : {true, false}) {
    commonpb::ArtifactSpec spec;
    auto& m = spec.uploadedHelm.emplace();
    if (chart) m.chartPath = HubFile("file://charts/app.tgz", "c");
    m.valuesPaths = {HubFile("file://v/a.yaml"), HubFile("b.yaml")};
    spec.yamlOptions.emplace().force = true;  // not the Helm options: no Helm extras
    WorkloadArtifact a;
    // Set beforehand to show the clearing: the Helm branch assigns its options even when the hub
    // has none.
    a.Extra.helm.emplace().atomic = true;
    a.Extra.yaml.emplace().force = true;  // a Helm member leaves the YAML extras alone
    ASSERT_TRUE(a.FromArtifactSpec(&spec));
    EXPECT_EQ(a.ArtifactType, AT::HelmChart);
    std::vector<int64_t> ordinals;
    std::vector<FT> types;
    for (const auto& f : a.ArtifactFiles) {
      ordinals.push_back(f.ordinal);
      types.push_back(f.fileType);
    }
    if (chart) {
      EXPECT_EQ(ordinals, (std::vector<int64_t>{0, 1, 2}));
      EXPECT_EQ(types, (std::vector<FT>{FT::HelmChartFile, FT::HelmValuesFile, FT::HelmValuesFile}));
      EXPECT_EQ(a.ArtifactFiles[0].name, "app.tgz");
      EXPECT_EQ(a.ArtifactFiles[0].original_path, "charts");
      EXPECT_EQ(a.ArtifactFiles[0].payload, "c");
    } else {
      // The numbers do not move down when the chart is missing.
      EXPECT_EQ(ordinals, (std::vector<int64_t>{1, 2}));
    }
    EXPECT_FALSE(a.Extra.helm);
    EXPECT_TRUE(a.Extra.yaml);
  }

  // Helm repository: values from 0; files are appended to what the caller holds; a values
  // reference without repository or files leaves the stored reference alone.
  for (int variant = 0; variant < 3; ++variant) {
    // Variant 0 has a complete values reference, variant 1 lacks the repository name and variant 2
    // lacks the files.
    commonpb::ArtifactSpec spec;
    auto& m = spec.helmInHelmRepo.emplace();
    m.repository = "helm1";
    m.chartName = "nginx";
    m.chartVersion = "2.0";
    m.valuesPaths = {HubFile("file://a.yaml"), HubFile("file://b.yaml")};
    auto& ref = m.valuesRef.emplace();
    ref.repository = variant == 1 ? "" : "vals";
    ref.revision = "r1";
    if (variant != 2) ref.valuesPaths = {HubFile("env/prod/values.yaml")};
    auto& h = spec.helmOptions.emplace();
    h.timeout = "1h30m";
    h.setString = {"k=v"};
    WorkloadArtifact a;
    // One file is already held, so two values files make three, yet the new ones are numbered 0
    // and 1.
    a.ArtifactFiles = {Stored("old.yaml", FT::HelmValuesFile)};
    a.ValueRepositoryRef = "old";
    a.AdditionalReference = GitMeta("old", {});
    ASSERT_TRUE(a.FromArtifactSpec(&spec));
    EXPECT_EQ(a.ArtifactType, AT::HelmRepo);
    EXPECT_EQ(a.RepositoryRef, "helm1");
    ASSERT_EQ(a.ArtifactFiles.size(), 3u);
    EXPECT_EQ(a.ArtifactFiles[1].ordinal, 0);
    EXPECT_EQ(a.ArtifactFiles[2].ordinal, 1);
    EXPECT_EQ(a.ArtifactFiles[2].original_path, ".");
    EXPECT_EQ(a.Extra.repo->helm->chartName, "nginx");
    EXPECT_EQ(a.Extra.repo->helm->tag, "2.0");
    EXPECT_FALSE(a.Extra.repo->git);
    // "1h30m" is 5400 seconds, in nanoseconds.
    EXPECT_EQ(a.Extra.helm->timeout, 5400000000000);
    EXPECT_EQ(a.Extra.helm->set, (std::vector<std::string>{"k=v"}));
    if (variant == 0) {
      EXPECT_EQ(a.ValueRepositoryRef, "vals");
      auto want = GitMeta("r1", {Repo("env/prod/values.yaml", FT::HelmValuesFile)});
      // The expected file comes from Repo() with the name "ignored"; the conversion derives the
      // name from the path instead.
      want.git.get()->repoArtifactFiles[0].name = "env_prod_values.yaml";
      EXPECT_EQ(*a.AdditionalReference, want);
    } else {
      // Repository name and reference must be kept together; replacing one without the other would
      // pair old files with a new repository.
      EXPECT_EQ(a.ValueRepositoryRef, "old");
      EXPECT_EQ(*a.AdditionalReference, GitMeta("old", {}));
    }
  }

  // Catalog: the catalog name instead of the repository.
  commonpb::ArtifactSpec cat;
  cat.helmInCatalog.emplace().catalog = "cat1";
  WorkloadArtifact c;
  ASSERT_TRUE(c.FromArtifactSpec(&cat));
  EXPECT_EQ(c.ArtifactType, AT::HelmCatalogApp);
  EXPECT_EQ(c.CatalogRef, "cat1");
  EXPECT_EQ(c.RepositoryRef, "");

  // Timeouts that do not parse read as 0, without an error.
  for (const char* t : {"", "abc", "5", "1x"}) {
    commonpb::HelmOptions h;
    h.timeout = t;
    EXPECT_EQ(fromHelmOptions(&h)->timeout, 0) << t;
  }
  // No options give no extras, which differs from the options with a zero timeout above.
  EXPECT_FALSE(fromHelmOptions(nullptr));

  // YAML in Git with Helm options: no YAML extras; the project is not stored.
  commonpb::ArtifactSpec yg;
  auto& ym = yg.yamlInGitRepo.emplace();
  ym.repository = "git2";
  ym.revision = "dev";
  ym.project = "p1";
  ym.paths = {HubFile("dir/a.yaml")};
  yg.helmOptions.emplace();
  WorkloadArtifact y;
  // Present before the call, so the check below proves that they are cleared; the Helm options set
  // on the spec are not read for YAML.
  y.Extra.yaml.emplace();
  ASSERT_TRUE(y.FromArtifactSpec(&yg));
  EXPECT_EQ(y.ArtifactType, AT::GitRepoWithNativeYAML);
  EXPECT_FALSE(y.Extra.yaml);
  EXPECT_EQ(y.RepositoryProjectName, "");
  config::RepoFile rf;
  // The stored name flattens "dir/a.yaml", while relPath keeps it as it came.
  rf.name = "dir_a.yaml";
  rf.relPath = "dir/a.yaml";
  rf.fileType = FT::K8sYAMLFile;
  EXPECT_EQ(y.Extra.repo->git->repoArtifactFiles, std::vector<config::RepoFile>{rf});
}

// Hub -> stored -> hub gives the input back for every variant, except what the stored form
// does not carry (the project of YAML in Git).
TEST(ArtifactRoundTrip, HubToStoredToHub) {
  std::vector<commonpb::ArtifactSpec> specs;
  {
    auto& s = specs.emplace_back();
    s.type = "Yaml";
    s.uploadedYAML.emplace().paths = {HubFile("file://artifacts/web/a.yaml", "a"), HubFile("file://x/b.yaml", "b")};
    s.yamlOptions.emplace().force = true;
  }
  {
    auto& s = specs.emplace_back();
    s.type = "Helm";
    auto& m = s.uploadedHelm.emplace();
    m.chartPath = HubFile("file://c/app.tgz", "chart");
    m.valuesPaths = {HubFile("file://values.yaml", "v")};
    auto& h = s.helmOptions.emplace();
    // Every switch is on, so one that gets lost in either direction breaks the comparison.
    h.atomic = h.wait = h.force = h.noHooks = h.renderSubChartNotes = h.resetValues = h.reuseValues = true;
    h.skipCRDs = h.cleanUpOnFail = h.disableOpenAPIValidation = h.keepHistory = h.waitForJobs = true;
    h.waitForUninstall = true;
    h.maxHistory = 7;
    h.setString = {"a=b"};
    // The text has to be in the form the formatter itself writes; "5m" would come back as "5m0s"
    // and fail the comparison.
    h.timeout = "1m30.5s";
    h.description = "all on";
  }
  {
    auto& s = specs.emplace_back();
    s.type = "Helm";
    auto& m = s.helmInGitRepo.emplace();
    m.repository = "git1";
    m.revision = "main";
    m.chartPath = HubFile("charts/app");
    // The base name "values.yaml" must not reduce to the same letters as the reference's
    // "env/prod.yaml", or the filter would drop it on the way back.
    m.valuesPaths = {HubFile("charts/app/values.yaml")};
    auto& ref = m.valuesRef.emplace();
    ref.repository = "vals";
    ref.revision = "v2";
    ref.valuesPaths = {HubFile("env/prod.yaml")};
  }
  {
    auto& s = specs.emplace_back();
    s.type = "Yaml";
    auto& m = s.yamlInGitRepo.emplace();
    m.repository = "git2";
    m.revision = "dev";
    m.paths = {HubFile("k8s/a.yaml"), HubFile("k8s/b.yaml")};
  }
  for (int catalog = 0; catalog < 2; ++catalog) {
    auto& s = specs.emplace_back();
    s.type = "Helm";
    // A generic lambda, since the two members are different types that share these fields.
    auto fill = [](auto& m) {
      m.chartName = "nginx";
      m.chartVersion = "1.0";
      m.valuesPaths = {HubFile("file://artifacts/web/values.yaml", "v")};
    };
    if (catalog) {
      fill(s.helmInCatalog.emplace());
      s.helmInCatalog.get()->catalog = "cat";
    } else {
      fill(s.helmInHelmRepo.emplace());
      s.helmInHelmRepo.get()->repository = "helm1";
    }
    s.helmOptions.emplace().timeout = "300ms";
  }
  for (const auto& in : specs) {
    SCOPED_TRACE(in.String());
    // Kept to show that FromArtifactSpec leaves its input unchanged; `stored` below does the same
    // for the way back.
    const commonpb::ArtifactSpec copy = in;
    WorkloadArtifact a;
    ASSERT_TRUE(a.FromArtifactSpec(&in));
    EXPECT_EQ(in, copy);
    const WorkloadArtifact stored = a;
    // The object name does not matter to these specs: each uploaded file was stored with a path,
    // be it just ".", so the artifacts/<name> fallback is not used.
    auto back = a.ToArtifactSpec("web");
    ASSERT_TRUE(back);
    EXPECT_EQ(a.ArtifactFiles, stored.ArtifactFiles);
    EXPECT_EQ(a.Extra, stored.Extra);
    EXPECT_EQ(*back, in) << back->String();
  }

  // A stored uploaded file without an original path comes back under artifacts/<name>.
  WorkloadArtifact s;
  s.ArtifactType = AT::NativeYAML;
  s.ArtifactFiles = {Stored("values.yaml", FT::K8sYAMLFile)};
  auto hub = s.ToArtifactSpec("web");
  EXPECT_EQ(hub->uploadedYAML->paths[0].name, "file://artifacts/web/values.yaml");
  // A fresh artifact, because files are appended and a used one would keep its old first file.
  WorkloadArtifact again;
  ASSERT_TRUE(again.FromArtifactSpec(hub.get()));
  EXPECT_EQ(again.ArtifactFiles[0].name, "values.yaml");
  EXPECT_EQ(again.ArtifactFiles[0].original_path, "artifacts/web");
  // A bare hub name gives "." and comes back without a directory.
  commonpb::ArtifactSpec bare;
  bare.uploadedYAML.emplace().paths = {HubFile("values.yaml")};
  WorkloadArtifact b;
  ASSERT_TRUE(b.FromArtifactSpec(&bare));
  EXPECT_EQ(b.ArtifactFiles[0].original_path, ".");
  // The "." disappears when the path is cleaned. The scheme is added, so a bare name does not come
  // back exactly as it went in.
  EXPECT_EQ(b.ToArtifactSpec("web")->uploadedYAML->paths[0].name, "file://values.yaml");
}

}  // namespace
}  // namespace tkctl::hub::storage::artifactutil
