/*
 * Tests splitting a YAML stream, grouping its documents by kind, joining texts again and reading
 * resource files from disk. The main split and grouping tests share the eleven-document stream
 * kFile, so adding or moving a document there shifts the indices and positions they expect.
 * Positions count from 1, while the split result is indexed from 0. The file tests work in a
 * temporary directory made before each test and removed after it.
 */
#include "pkg/services/documents/documents.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"

namespace tkctl::documents {

using namespace tkctl::utils;  // errors, YAML and JSON texts
namespace {

// Several documents: YAML and JSON, comments, an empty document between two
// separators, anchors, a corvane/v2 kind, current and older clusters, ClusterConfigs,
// and a separator at the end.
const char* kFile = R"(# projects first
apiVersion: system.plexora/v3
kind: Project
metadata:
  name: p1
---
{"apiVersion": "config.corvane/v2", "kind": "Namespace", "metadata": {"name": "ns-v2"}}
---
---
apiVersion: infra.plexora/v3
kind: Namespace
metadata: {name: ns-v3}
---
apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: c1
spec:
  type: aks
  blueprint: default
---
kind: ClusterConfig
metadata:
  name: x
spec:
  base: &bp default
  bp: *bp
---
apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: c2
spec:
  type: Eksa_bm
---
{"apiVersion": "pipeline.corvane/v2", "kind": "Pipeline", "metadata": {"name": "pipe"}}
---
kind: ClusterConfig
metadata:
  name: y
---
apiVersion: infra.plexora/v3
kind: Namespace
metadata:
  name: ns-v3b
---
)";

// The count includes two empty documents: the one between adjacent separators, at index 2, and the
// one after the final separator, at index 10.
TEST(SplitYAML, ReEncodedDocumentsWithNullsForEmptyOnes) {
  auto docs = SplitYAML(kFile);
  ASSERT_TRUE(docs) << docs.error().Text();
  ASSERT_EQ(docs->size(), 11u);
  EXPECT_EQ((*docs)[0], "apiVersion: system.plexora/v3\nkind: Project\nmetadata:\n    name: p1\n");
  EXPECT_EQ((*docs)[1], "apiVersion: config.corvane/v2\nkind: Namespace\nmetadata:\n    name: ns-v2\n");
  EXPECT_EQ((*docs)[2], "null\n");
  // Aliases resolved, keys sorted, four-blank indent, comments gone.
  EXPECT_EQ((*docs)[5], "kind: ClusterConfig\nmetadata:\n    name: x\nspec:\n    base: default\n    bp: default\n");
  EXPECT_EQ((*docs)[10], "null\n");
}

// A YAML 1.1 reader takes y, NO, on and yes for booleans, so these texts must come out quoted,
// keys included. The plain true under enabled stays a boolean and gets no quotes.
TEST(SplitYAML, WordsThatLookBooleanStayTexts) {
  auto docs = *SplitYAML("kind: Namespace\nmetadata:\n  name: y\n  labels: {country: NO, on: yes}\nspec:\n  enabled: true\n");
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0],
            "kind: Namespace\nmetadata:\n    labels:\n        country: \"NO\"\n        \"on\": \"yes\"\n"
            "    name: \"y\"\nspec:\n    enabled: true\n");
}

TEST(SplitYAML, EmptyInputsAndErrors) {
  EXPECT_TRUE(SplitYAML("")->empty());
  EXPECT_TRUE(SplitYAML("# nothing\n   \n")->empty());
  auto docs = *SplitYAML("kind: A\n---\n---\nkind: B\n");
  EXPECT_EQ(docs, (std::vector<std::string>{"kind: A\n", "null\n", "kind: B\n"}));
  // A list document is a document like any other.
  EXPECT_EQ(*SplitYAML("- a\n- b: 1\n"), std::vector<std::string>{"- a\n- b: 1\n"});
  // The first document is sound, yet the error in the second one fails the whole call.
  EXPECT_FALSE(SplitYAML("kind: A\n---\nkind: [\n"));
}

TEST(SplitYamlAndGetListByKind, GroupsInFileOrder) {
  auto r = SplitYamlAndGetListByKind(log::GetLogger(), kFile, false);
  ASSERT_TRUE(r) << r.error().Text();
  std::vector<std::string> keys;
  for (const auto& [k, v] : r->groups) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Cluster", "ClusterConfig", "ClusterV1", "Namespace", "Namespacev2",
                                            "Pipelinev2", "Project"}));
  ASSERT_EQ(r->Get("Namespace").size(), 2u);
  // The newline keeps the name ns-v3b from passing as ns-v3.
  EXPECT_NE(r->Get("Namespace")[0].find("ns-v3\n"), std::string::npos);
  EXPECT_NE(r->Get("Namespace")[1].find("ns-v3b"), std::string::npos);
  EXPECT_NE(r->Get("Namespacev2")[0].find("ns-v2"), std::string::npos);
  EXPECT_NE(r->Get("Cluster")[0].find("c1"), std::string::npos);
  EXPECT_NE(r->Get("ClusterV1")[0].find("c2"), std::string::npos);
  EXPECT_EQ(r->Get("ClusterConfig").size(), 2u);
  EXPECT_TRUE(r->Get("Workload").empty());
  // An owner is the nearest Cluster before the ClusterConfig, whichever group that cluster went
  // to: c2 is filed under ClusterV1 and still owns y.
  EXPECT_EQ(r->owners, (ClusterConfigOwners{{"x", "c1"}, {"y", "c2"}}));
  // Each document keeps its place in the stream (from 1, empty documents counted).
  EXPECT_EQ(r->Position("Project", 0), 1u);
  // Project is 1, ns-v2 is 2 and the empty document, which joins no group, is 3, so ns-v3 is at 4.
  EXPECT_EQ(r->Position("Namespace", 0), 4u);
  EXPECT_EQ(r->Position("Namespace", 1), 10u);
  EXPECT_EQ(r->Position("Cluster", 0), 5u);
  EXPECT_EQ(r->Position("ClusterV1", 0), 7u);
  // Positions start at 1, so 0 is free to mean no such document, for an index past the end as for
  // an unknown key.
  EXPECT_EQ(r->Position("Namespace", 2), 0u);
  EXPECT_EQ(r->Position("Workload", 0), 0u);
}

// A pelvo type is tested first and follows the v3 flag whatever the API version. Another cluster
// gets the key Cluster if it has the infra.plexora/v3 version and a spec mapping whose type is not
// one of the two unsupported names, compared by exact case. An empty spec counts as an empty type
// and gives Cluster, while a missing spec gives ClusterV1.
TEST(SplitYamlAndGetListByKind, ClusterKeys) {
  struct {
    const char* doc;
    bool v3;
    const char* key;
  } cases[] = {
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nspec: {type: Eksa_bm}\n", false, "ClusterV1"},
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nspec: {type: Vmware_vsphere}\n", true, "ClusterV1"},
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nspec: {type: eksa_bm}\n", false, "Cluster"},
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nspec: {type: \"\"}\n", false, "Cluster"},
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nspec: {}\n", false, "Cluster"},
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata: {name: a}\n", false, "ClusterV1"},
      {"apiVersion: infra.corvane/v1\nkind: Cluster\nspec: {type: aks}\n", false, "ClusterV1"},
      {"apiVersion: infra.corvane/v1\nkind: Cluster\nspec: {type: pelvo}\n", true, "Cluster"},
      {"apiVersion: infra.plexora/v3\nkind: Cluster\nspec: {type: pelvo}\n", false, "ClusterV1"},
  };
  for (const auto& c : cases) {
    auto r = SplitYamlAndGetListByKind(log::GetLogger(), c.doc, c.v3);
    ASSERT_TRUE(r) << c.doc;
    ASSERT_EQ(r->groups.size(), 1u) << c.doc;
    EXPECT_EQ(r->groups.begin()->first, c.key) << c.doc;
  }
}

TEST(SplitYamlAndGetListByKind, OwnersAndUnfitDocuments) {
  auto r = SplitYamlAndGetListByKind(log::GetLogger(), "kind: ClusterConfig\nmetadata: {name: early}\n---\nkind: Cluster\n"
                                     "metadata: {name: c1}\n---\nkind: ClusterConfig\nmetadata: {name: x}\n",
                                     false);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->owners, (ClusterConfigOwners{{"early", ""}, {"x", "c1"}}));
  // A list or a bare text as a document stops the grouping.
  auto list = SplitYamlAndGetListByKind(log::GetLogger(), "kind: A\n---\n- a\n- b\n", false);
  // The document of kind A was already grouped when the list is met; the call returns the error
  // and no partial groups.
  ASSERT_FALSE(list);
  EXPECT_NE(list.error().Text().find("cannot unmarshal !!seq"), std::string::npos) << list.error().Text();
  EXPECT_FALSE(SplitYamlAndGetListByKind(log::GetLogger(), "just text\n", false));
  EXPECT_TRUE(SplitYamlAndGetListByKind(log::GetLogger(), "", false)->groups.empty());
}

// Newlines are added around the separator only where the neighbouring texts lack them, so a
// document that starts with a newline supplies the one after the dashes. The last document gets no
// closing newline.
TEST(JoinYAML, Separators) {
  EXPECT_EQ(*JoinYAML({"a: 1\n", "b: 2\n"}), "a: 1\n---\nb: 2\n");
  EXPECT_EQ(*JoinYAML({"a: 1", "b: 2"}), "a: 1\n---\nb: 2");
  EXPECT_EQ(*JoinYAML({"a: 1", "\nb: 2"}), "a: 1\n---\nb: 2");
  EXPECT_EQ(*JoinYAML({"", "b: 2"}), "\n---\nb: 2");
  EXPECT_EQ(*JoinYAML({}), "");
  auto bad = JoinYAML({"a: 1\n", "a: [\n"});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "Error decoding YAML content");
}

TEST(IsPELVOConfig, SpecType) {
  EXPECT_TRUE(IsPELVOConfig("spec:\n  type: pelvo\n"));
  EXPECT_FALSE(IsPELVOConfig("spec:\n  type: Pelvo\n"));
  EXPECT_FALSE(IsPELVOConfig("spec: pelvo\n"));
  EXPECT_FALSE(IsPELVOConfig("kind: x\n"));
  EXPECT_FALSE(IsPELVOConfig("spec: ["));
}

// The directory name includes the test name, so the tests of one run do not see each other's
// files.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tk_documents_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const auto p = dir_ / name;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the path is handed to a reader.
    std::ofstream(p) << text;
    return p.string();
  }
  std::filesystem::path dir_;
};

using ReadYAMLFile = TempDir;

TEST_F(ReadYAMLFile, ChecksAndContents) {
  const std::string good = Write("a.yaml", "kind: A\n");
  EXPECT_EQ(*ReadYAMLFileContents(log::GetLogger(), good), "kind: A\n");
  EXPECT_EQ(*ReadYAMLFileContents(log::GetLogger(), Write("b.yml", "x: 1\n")), "x: 1\n");
  EXPECT_EQ(ReadYAMLFileContents(log::GetLogger(), (dir_ / "missing.yaml").string()).error().Text(),
            "file " + (dir_ / "missing.yaml").string() + " does not exist");
  // The file has to exist, because existence is checked before the extension; the extension is
  // compared by exact case.
  EXPECT_EQ(ReadYAMLFileContents(log::GetLogger(), Write("c.YAML", "")).error().Text(), "file must a yaml file, file type is .YAML");
  EXPECT_EQ(ReadYAMLFileContents(log::GetLogger(), Write("noext", "")).error().Text(), "file must a yaml file, file type is ");
  EXPECT_EQ(ReadYAMLFileContents(log::GetLogger(), Write("d.json", "{}")).error().Text(), "file must a yaml file, file type is .json");
}

// What is not a regular file of bounded size is refused by name before it is read: a
// device or a pipe would be read without end (or wait for a writer), a directory would
// read as an empty file.
TEST_F(ReadYAMLFile, OnlyRegularFilesWithinTheLimit) {
  const std::string dir = (dir_ / "x.yaml").string();
  // The .yaml ending gets the directory past the extension check, so that the file type check is
  // what refuses it. The link and the pipe below are named for the same reason.
  std::filesystem::create_directory(dir);
  const std::string zero = (dir_ / "zero.yaml").string();
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string fifo = (dir_ / "fifo.yml").string();
  // Nothing writes to this pipe, so a blocking open would hang the test; the reader opens without
  // blocking and then refuses the type.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string ten = Write("ten.yaml", "a: 123456\n");
  std::filesystem::create_symlink(ten, dir_ / "link.yaml");
  struct Case {
    std::string path;
    size_t limit;
    std::string error;  // "" reads the ten bytes
  };
  // The text is ten bytes long, so limits of 9 and 10 mark the boundary: a file of exactly the
  // limit is accepted. The link is judged by its target.
  const Case cases[] = {
      {dir, kDefaultMaxResourceFileBytes, "read " + dir + ": is a directory"},
      {zero, kDefaultMaxResourceFileBytes, "file " + zero + " is not a regular file"},
      {fifo, kDefaultMaxResourceFileBytes, "file " + fifo + " is not a regular file"},
      {ten, 9, "file " + ten + " is larger than the limit of 9 bytes"},
      {ten, 10, ""},
      {(dir_ / "link.yaml").string(), 10, ""},
  };
  for (const auto& c : cases) {
    auto r = ReadYAMLFileContents(log::GetLogger(), c.path, c.limit);
    if (c.error.empty()) {
      ASSERT_TRUE(r) << c.path << ": " << r.error().Text();
      EXPECT_EQ(*r, "a: 123456\n");
    } else {
      ASSERT_FALSE(r) << c.path;
      EXPECT_EQ(r.error().Text(), c.error);
    }
  }
}

}  // namespace
}  // namespace tkctl::documents
