/*
 * Checks how cluster YAML text becomes a record: scalars keep their written form, missing or null
 * parts stay empty, and misplaced shapes give exact error texts. The tests share no state; they
 * pass literal texts to DecodeClusterYamlConfig and compare single fields or the one-line text of
 * Describe, so a changed field order there fails them too.
 */
#include "pkg/services/documents/cluster_yaml.h"

#include <gtest/gtest.h>

namespace tkctl::documents {
namespace {

// Typed scalars would lose text here: 0123 its leading zero, 1.10 its last digit, and yes would
// turn into true. The unknown key other, the differently cased Name and the second document must
// leave the record unchanged.
TEST(ClusterYamlConfig, EveryKeyOfTheFirstDocumentAsWritten) {
  auto c = DecodeClusterYamlConfig(R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: 0123
  project: "p1"
  labels: {env: yes, tier: "web"}
  Name: ignored
spec:
  type: gke
  blueprint: bp
  blueprintversion: 1.10
  location: aws/us-east-1
  gkeproject: gp
  gkeregion: r1
  gkezone: z1
  gkeconfigfile: gke.yaml
  cloudprovider: cred
  resourcegroup: rg
  templatefile: t.json
  templateuri: https://t
  parameters: p.json
  other: [1, 2]
---
kind: Later
)");
  ASSERT_TRUE(c) << c.error().Text();
  EXPECT_EQ(c->apiVersion, "infra.plexora/v3");
  EXPECT_EQ(c->kind, "Cluster");
  EXPECT_EQ(c->metadata.name, "0123");
  EXPECT_EQ(c->metadata.project, "p1");
  EXPECT_EQ(c->metadata.labels, (std::map<std::string, std::string>{{"env", "yes"}, {"tier", "web"}}));
  const auto& s = c->spec;
  EXPECT_EQ(s.blueprintversion, "1.10");
  EXPECT_EQ(s.resourcegroup + s.templatefile + s.templateuri + s.parameters, "rgt.jsonhttps://tp.json");
  // Describe leaves out resourcegroup, templatefile, templateuri and parameters, so the joined
  // string above is what covers them.
  EXPECT_EQ(Describe(*c),
            "{Cluster {map[env:yes tier:web] 0123 p1} {gke bp 1.10 aws/us-east-1 gp r1 z1 gke.yaml cred}}");
}

TEST(ClusterYamlConfig, EmptyAndNullDocumentsGiveAnEmptyRecord) {
  for (const char* text : {"", "~\n", "kind:\nmetadata:\nspec: null\n"}) {
    auto c = DecodeClusterYamlConfig(text);
    ASSERT_TRUE(c) << text;
    // Nine empty spec fields leave eight blanks between the braces.
    EXPECT_EQ(Describe(*c), "{ {map[]  } {        }}") << text;
  }
}

TEST(ClusterYamlConfig, MisplacedShapesAreRefused) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"- a\n", "yaml: cannot unmarshal !!seq into clusterYamlConfig"},
      {"kind: [a]\n", "yaml: cannot unmarshal !!seq into clusterYamlConfig.kind of type string"},
      {"metadata: x\n", "yaml: cannot unmarshal !!str into metadata"},
      {"metadata:\n  labels: 3\n", "yaml: cannot unmarshal !!int into labels"},
      {"metadata:\n  labels: {a: {b: c}}\n", "yaml: cannot unmarshal !!map into labels.a of type string"},
      {"spec:\n  type: {a: b}\n  location: [x]\n", "yaml: cannot unmarshal !!map into spec.type of type string"},
      {"spec: [x]\n", "yaml: cannot unmarshal !!seq into spec"},
  };
  for (const auto& c : cases) {
    auto r = DecodeClusterYamlConfig(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().Text(), c.error) << c.text;
  }
  auto broken = DecodeClusterYamlConfig("kind: [\n");
  ASSERT_FALSE(broken);
  // The prefix alone is compared, which leaves the line number and the parser's wording free.
  EXPECT_EQ(broken.error().Text().rfind("yaml: line ", 0), 0u) << broken.error().Text();
}

}  // namespace
}  // namespace tkctl::documents
