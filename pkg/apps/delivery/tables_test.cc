// The cells of the delivery kinds' tables, from decoded documents.
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/tables.h"

namespace tkctl::delivery {
namespace {

using TableRow = std::vector<std::string>;

struct TableCase {
  std::string name;
  const hub::client::road::KindRoad* spec;
  std::string doc;
  std::vector<std::vector<std::string>> (*rows)(const Objects&);
  TableRow want;
};

TEST(Tables, Cells) {
  const TableCase cases[] = {
      {"workload without status", &kWorkload,
       "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata:\n  name: web\n  project: p1\nspec:\n  namespace: ns\n"
       "  version: v2\n  artifact:\n    type: Helm\n    artifact:\n      chartPath:\n        name: c.tgz\n",
       WorkloadRows, {"web", "p1", "ns", "Helm", "NotPublished", "v2"}},
      {"workload with status", &kWorkload,
       "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata:\n  name: web\nstatus:\n  conditionType: WorkloadReady\n",
       WorkloadRows, {"web", "", "", "", "WorkloadReady", ""}},
      {"blueprint with custom add-ons and fleets", &kBlueprint,
       "apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: bp\nspec:\n  version: v1\n  type: custom\n"
       "  customAddons:\n  - name: a\n  - name: b\n  placement:\n    fleetValues: [f1, f2]\n",
       BlueprintRows, {"bp", "v1", "<nil>", "a, b, ", "f1\nf2", "custom", ""}},
      {"blueprint without add-ons", &kBlueprint,
       "apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: bp\nspec:\n  version: v1\n", BlueprintRows,
       {"bp", "v1", "<nil>", "", "", "", ""}},
      {"namespace placement and labels", &kNamespace,
       "apiVersion: infra.plexora/v3\nkind: Namespace\nmetadata:\n  name: ns\n  labels:\n    corvane/owner: x\n"
       "spec:\n  placement:\n    labels:\n    - key: env\n      value: prod\n    - key: tier\n      value: web\n",
       NamespaceRows, {"ns", "Wizard", "env:prod\ntier:web", "corvane/owner: x", "", "", ""}},
      {"add-on labels filtered", &kAddon,
       "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: ad\n  labels:\n    corvane/owner: x\n    team: web\n"
       "spec:\n  namespace: ns\n  version: v3\n",
       AddonRows, {"ad", "", "ns", "v3", "", R"({"team":"web"})"}},
      {"add-on with only platform labels", &kAddon,
       "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: ad\n  labels:\n    corvane/owner: x\n", AddonRows,
       {"ad", "", "", "", "", "{}"}},
      {"template with a chart in git", &kWorkloadTemplate,
       "apiVersion: apps.plexora/v3\nkind: WorkloadTemplate\nmetadata:\n  name: wt\nspec:\n  artifact:\n    type: Helm\n"
       "    artifact:\n      repository: charts\n      revision: main\n      chartPath:\n        name: c\n",
       WorkloadTemplateRows, {"wt", "Helm", "<nil>", "charts"}},
      {"template without a type", &kWorkloadTemplate,
       "apiVersion: apps.plexora/v3\nkind: WorkloadTemplate\nmetadata:\n  name: wt\n", WorkloadTemplateRows,
       {"wt", "", "", ""}},
      {"catalog", &kCatalog,
       "apiVersion: apps.plexora/v3\nkind: Catalog\nmetadata:\n  name: cat\nspec:\n  type: HelmRepository\n"
       "  repository: r\n  autoSync: true\n",
       CatalogRows, {"cat", "HelmRepository", "r", "true"}},
      {"quota override", &kClusterOverride,
       "apiVersion: infra.plexora/v3\nkind: ClusterQuotaOverride\nmetadata:\n  name: q\nspec:\n  type: ClusterQuota\n"
       "  resource:\n    type: Namespace\n  valuesPath:\n    name: v.yaml\n  repo:\n    repository: git1\n",
       ClusterOverrideRows, {"q", "Namespace", "ClusterQuota", "v.yaml", "git1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = DecodeV3(*c.spec, "res.yaml", c.doc);
    ASSERT_TRUE(object) << object.error().Text();
    auto rows = c.rows({object->get()});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.want);
  }
}

TEST(Tables, HeadersAndOtherKindsLeftOut) {
  auto addon = DecodeV3(kAddon, "res.yaml", "apiVersion: infra.plexora/v3\nkind: Addon\nmetadata:\n  name: ad\n");
  ASSERT_TRUE(addon);
  std::ostringstream out;
  PrintV3Workloads({addon->get()}, out);
  EXPECT_NE(out.str().find("WORKLOAD NAME"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("ad"), std::string::npos) << out.str();
}

// The repository table: its headers, a row per repository in the order given (a repository
// without a spec has empty type and endpoint cells), other kinds left out, no credentials.
TEST(Tables, RepositoryTable) {
  const std::string docs[] = {
      "apiVersion: integrations.plexora/v3\nkind: Repository\nmetadata:\n  name: zeta\n  project: p1\n"
      "spec:\n  type: Git\n  endpoint: https://git.example/z.git\n  credentials:\n    username: bob\n"
      "    password: repo-pass\n",
      "apiVersion: integrations.plexora/v3\nkind: ContainerRegistry\nmetadata:\n  name: reg1\nspec:\n"
      "  provider: ECR\n",
      "apiVersion: integrations.plexora/v3\nkind: Repository\nmetadata:\n  name: alpha\n  project: p2\n",
  };
  std::vector<std::unique_ptr<hub::Hub>> objects;
  for (const auto& doc : docs) {
    auto decoded = DecodeV3(doc.find("ContainerRegistry") != std::string::npos ? kContainerRegistry : kRepository,
                            "res.yaml", doc);
    ASSERT_TRUE(decoded) << decoded.error().Text();
    objects.push_back(std::move(*decoded));
  }
  const Objects all{objects[0].get(), objects[1].get(), objects[2].get()};
  EXPECT_EQ(RepositoryRows(all), (std::vector<TableRow>{{"zeta", "p1", "Git", "https://git.example/z.git"},
                                                       {"alpha", "p2", "", ""}}));
  std::ostringstream out;
  PrintV3Repositories(all, out);
  EXPECT_EQ(out.str(),
            "+-------+---------+------+---------------------------+\n"
            "| NAME  | PROJECT | TYPE | ENDPOINT                  |\n"
            "+-------+---------+------+---------------------------+\n"
            "| zeta  | p1      | Git  | https://git.example/z.git |\n"
            "+-------+---------+------+---------------------------+\n"
            "| alpha | p2      |      |                           |\n"
            "+-------+---------+------+---------------------------+\n");
  EXPECT_EQ(out.str().find("reg1"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("repo-pass"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tkctl::delivery
