// The column forms of the stored config records: column names from the schema, NULL for
// empty values unless the column keeps zero, enumerations by name, records as their JSON,
// and embedded parts spread into the holder's row.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/record.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_columns_test {

using by_name::ColumnsOf;

TEST(ConfigColumns, File) {
  File f;
  auto cols = ColumnsOf(File::kTable, &f);
  ASSERT_EQ(cols.size(), 5u);
  EXPECT_EQ(cols["name"], std::nullopt);
  EXPECT_EQ(cols["payload"], std::nullopt);
  EXPECT_EQ(cols["file_type"], "FileTypeNotSet");
  EXPECT_EQ(cols["ordinal"], "0");
  EXPECT_EQ(cols["original_path"], std::nullopt);
  f.name = "a";
  f.fileType = FileType::JSONFile;
  EXPECT_EQ(ColumnsOf(File::kTable, &f)["file_type"], "JSONFile");
  EXPECT_EQ(ColumnsOf(File::kTable, &f)["name"], "a");
}

TEST(ConfigColumns, WorkloadSpreadsItsParts) {
  Workload w;
  auto cols = ColumnsOf(Workload::kTable, &w);
  for (const char* name : {"namespace", "placement", "deployment_plan", "artifact_type", "extra",
                           "repository_ref", "template_id", "share_mode", "value_repository_ref",
                           "additional_reference", "catalog_ref", "publish_pending",
                           "last_published_revision", "name"}) {
    EXPECT_TRUE(cols.count(name)) << name;
  }
  for (const char* name : {"artifact_files", "projects", "cluster_containers_info_list",
                           "api_version", "kind", "type_meta", "spec", "status"}) {
    EXPECT_FALSE(cols.count(name)) << name;
  }
  EXPECT_EQ(cols["artifact_type"], "ArtifactTypeNotSet");
  EXPECT_EQ(cols["share_mode"], "ShareModeNotSet");
  EXPECT_EQ(cols["publish_pending"], "false");
  EXPECT_EQ(cols["last_published_revision"], "0");
  EXPECT_EQ(cols["repository_ref"], std::nullopt);
  ASSERT_TRUE(cols["extra"].has_value());
  EXPECT_EQ(*cols["extra"], "{}");
}

TEST(ConfigColumns, ManagedAddonAndComponents) {
  ManagedAddon addon;
  auto cols = ColumnsOf(ManagedAddon::kTable, &addon);
  for (const char* name : {"type", "share_mode", "published_generation", "publish_pending"})
    EXPECT_TRUE(cols.count(name)) << name;
  for (const char* name : {"managed_addon_components", "snapshot_refs", "projects"})
    EXPECT_FALSE(cols.count(name)) << name;
  ManagedAddonComponentTemplate tmpl;
  auto tcols = ColumnsOf(ManagedAddonComponentTemplate::kTable, &tmpl);
  for (const char* name : {"type", "content", "template_content_type", "taskset_ref", "k8s_api_version",
                           "k8s_kind", "k8s_object_name", "k8s_json_path", "k8s_content_type"})
    EXPECT_TRUE(tcols.count(name)) << name;
  PSPSettingSpec setting;
  auto scols = ColumnsOf(PSPSettingSpec::kTable, &setting);
  EXPECT_EQ(scols["customization_allowed"], "false");
  EXPECT_TRUE(scols.count("psp_meta"));
}

// A placement stores its type, selector and drift action (zero values too); its labels, node
// grouping keys, fleets and the two flags are carried but never stored.
TEST(ConfigColumns, PlacementStoresOnlyItsSelection) {
  PlacementSpec p;
  auto cols = ColumnsOf(PlacementSpec::kTable, &p);
  EXPECT_EQ(cols["placement_type"], "ClusterSelector");
  EXPECT_EQ(cols["cluster_selector"], "");
  EXPECT_EQ(cols["drift_action"], "DriftReconcillationActionNotSet");
  p.placementType = PlacementType::ClusterFleet;
  p.clusterSelector = "env=prod";
  p.clusterLabels.emplace_back();
  p.nodeGroupingKeys = {"zone"};
  p.fleets = {"f1"};
  p.autoPublish = true;
  p.isCritical = true;
  cols = ColumnsOf(PlacementSpec::kTable, &p);
  EXPECT_EQ(cols["placement_type"], "ClusterFleet");
  EXPECT_EQ(cols["cluster_selector"], "env=prod");
  for (const char* name : {"cluster_labels", "node_grouping_keys", "fleets", "fleet_values", "auto_publish",
                           "is_critical"})
    EXPECT_FALSE(cols.count(name)) << name;
}

}  // namespace config_columns_test
}  // namespace tkctl::types::config
