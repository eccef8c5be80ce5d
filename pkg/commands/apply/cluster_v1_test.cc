// Collation of older-form clusters with their ClusterConfig documents, and the apply of
// every collated cluster through a stand-in for the cluster REST client.
#include <gtest/gtest.h>

#include "pkg/commands/apply/cluster_v1.h"
#include "pkg/commands/apply/document.h"
#include "pkg/infra/clusterctl/collate.h"
#include "pkg/services/documents/documents.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::apply {
namespace {

std::string Cluster(const std::string& name) {
  return "apiVersion: corvane.io/v1alpha1\nkind: Cluster\nmetadata:\n  name: " + name + "\n";
}
std::string Config(const std::string& name) {
  return "apiVersion: ulmaren/v1alpha5\nkind: ClusterConfig\nmetadata:\n  name: " + name + "\n";
}

struct ClusterV1Test : testing::Test {
  std::vector<std::string> lines;
  log::Logger logger{[this](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; }};

  documents::GroupedDocuments Split(const std::vector<std::string>& docs) {
    std::string text;
    for (const auto& d : docs) text += "---\n" + d;
    auto grouped = documents::SplitYamlAndGetListByKind(log::GetLogger(), text, false);
    EXPECT_TRUE(grouped) << grouped.error().Text();
    return *grouped;
  }
};

TEST_F(ClusterV1Test, ResourceNames) {
  EXPECT_EQ(*clusterctl::findResourceNameFromConfig(Cluster("c1")), "c1");
  EXPECT_EQ(clusterctl::findResourceNameFromConfig("kind: Cluster\n").error().Text(), "Invalid resource: No metadata found");
  EXPECT_EQ(clusterctl::findResourceNameFromConfig("metadata:\n  project: p\n").error().Text(),
            "Invalid resource: No name specified in metadata");
  EXPECT_TRUE(clusterctl::findResourceNameFromConfig("a: [").error().Text().starts_with(
      "Invalid resource: Error parsing config file: "));
}

TEST_F(ClusterV1Test, ConfigsJoinTheirClusterByNameElseTheClusterBeforeThem) {
  // c1's own config stands after c2; "extra" joins c2, the last cluster before it;
  // "orphan" has no cluster before it and goes under the empty name.
  auto g = Split({Config("orphan"), Cluster("c1"), Cluster("c2"), Config("c1"), Config("extra"), Cluster("c1"),
                  "kind: Cluster\napiVersion: corvane.io/v1alpha1\nmetadata:\n  project: p\n"});
  std::vector<std::pair<std::string, std::string>> applied;
  logger.SetLevel(log::Level::kDebug);
  auto result = clusterctl::clusterCTL(logger, g.Get("ClusterV1"), g.Get("ClusterConfig"), g.owners,
                           [&](const std::string& name, const std::string& text) -> utils::Result<std::string> {
                             applied.emplace_back(name, text);
                             if (name == "c2") return utils::Fail("refused");
                             return "ok " + name;
                           });
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[0].first, "");
  EXPECT_EQ(applied[1].first, "c1");
  EXPECT_EQ(applied[2].first, "c2");
  auto names_in = [](const std::string& text) {
    std::vector<std::string> names;
    auto docs = documents::SplitYAML(text);
    for (const auto& doc : *docs) {
      DocumentHeader header = ReadDocumentHeader(doc);
      names.push_back(header.kind + "/" + header.name);
    }
    return names;
  };
  EXPECT_EQ(names_in(applied[0].second), (std::vector<std::string>{"ClusterConfig/orphan"}));
  EXPECT_EQ(names_in(applied[1].second), (std::vector<std::string>{"Cluster/c1", "ClusterConfig/c1"}));
  EXPECT_EQ(names_in(applied[2].second), (std::vector<std::string>{"Cluster/c2", "ClusterConfig/extra"}));
  EXPECT_EQ(result.replies, (std::vector<std::string>{"ok ", "ok c1"}));
  std::vector<std::string> errors;
  for (const auto& e : result.errors) errors.push_back(e.Text());
  EXPECT_EQ(errors, (std::vector<std::string>{"Duplicate \"Cluster\" resource with name \"c1\" found",
                                              "Invalid resource: No name specified in metadata",
                                              "Error performing apply on cluster \"c2\": refused"}));
  // The joined texts are logged by size only.
  for (const auto& line : lines) EXPECT_EQ(line.find("ClusterConfig"), std::string::npos) << line;
  EXPECT_FALSE(lines.empty());
}

TEST(DocumentProject, OwnProjectWinsOverTheConfiguredOne) {
  auto resolve = [](const std::string& name) -> utils::Result<std::string> {
    if (name == "beta") return std::string("p2");
    return utils::Fail("project " + name + " does not exist");
  };
  EXPECT_EQ(*DocumentProjectID(ReadDocumentHeader("kind: X\nmetadata:\n  name: a\n  project: beta\n"), "p1", resolve), "p2");
  EXPECT_EQ(*DocumentProjectID(ReadDocumentHeader("kind: X\nmetadata:\n  name: a\n"), "p1", resolve), "p1");
  EXPECT_FALSE(DocumentProjectID(ReadDocumentHeader("kind: X\nmetadata:\n  project: gone\n"), "p1", resolve));
}

}  // namespace
}  // namespace tkctl::commands::apply
