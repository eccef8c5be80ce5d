// The dispatch tables: each holds a key once, the apply table's second part is what follows
// the current-form clusters; every wired typed row names a kind that the hub schemes know.
// The order of both tables is checked where it shows, in what the built program does with a
// file of every kind (tests/e2e/apply_test.cc, tests/e2e/delete_test.cc).
#include <gtest/gtest.h>

#include <set>

#include "pkg/commands/apply/delivery_rows.h"
#include "pkg/commands/apply/typed_road.h"
#include "pkg/commands/apply/walk.h"
#include "pkg/hub/conversion/types/schemes.h"

namespace tkctl::commands::apply {
namespace {

bool KindRegistered(std::string_view kind) {
  for (const auto& [gvk, type] : hub::types::AllScheme().AllKnownHubs())
    if (gvk.Kind == kind) return true;
  return false;
}

TEST(ApplyTable, EachKeyOnceAndTheSecondTableAfterTheClusters) {
  auto rows = ApplyTable();
  std::set<std::string_view> keys;
  for (const auto& row : rows) EXPECT_TRUE(keys.insert(row.key).second) << row.key << " has two rows";
  size_t clusters = rows.size();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key == "Cluster") clusters = i;
  ASSERT_LT(clusters, rows.size());
  ASSERT_GT(clusters, 0u);
  // The older-form clusters come right before the current-form ones.
  EXPECT_EQ(rows[clusters - 1].key, "ClusterV1");
  EXPECT_LT(clusters + 1, rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].key);
    EXPECT_EQ(rows[i].second_table, i > clusters);
    // Only the cluster roads honour a dry run; every other row names itself in the notice.
    EXPECT_EQ(rows[i].dry_run_word.empty(), rows[i].key == "ClusterV1" || rows[i].key == "Cluster");
    if (rows[i].on_error == OnError::kPrints) {
      EXPECT_TRUE(rows[i].reason_format.text.ends_with("%s\n"));
    }
    EXPECT_EQ(rows[i].ends_walk, rows[i].key == "Cluster");
  }
  std::set<std::string_view> prints;
  for (const auto& row : rows)
    if (row.on_error == OnError::kPrints) prints.insert(row.key);
  EXPECT_EQ(prints, (std::set<std::string_view>{"InfraProvisionerv2", "Repositoryv2", "Pipelinev2", "Triggerv2",
                                                "Agentv2", "ClusterTemplate", "ClusterTemplateSnapshot",
                                                "SecretStore"}));
}

TEST(DeleteTable, EachKeyOnceWithItsLines) {
  std::set<std::string_view> keys;
  for (const auto& row : DeleteTable()) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(keys.insert(row.key).second) << "two rows";
    EXPECT_TRUE(row.failure_format.text.ends_with("Reason: %s\n"));
    // Rows whose line names the document alone: the project and container registry rows.
    if (!row.debug_format.text.empty()) {
      EXPECT_EQ(row.debug_format.operands, row.key == "Project" || row.key == "ContainerRegistry" ? 1u : 2u);
    }
  }
  EXPECT_TRUE(keys.count("Project") && keys.count("ContainerRegistry") && keys.count("Cluster"));
}

TEST(Tables, TypedRowsNameRegisteredKinds) {
  for (const auto& row : ApplyTable()) {
    if (row.apply != TypedApply && row.apply != ApplyDelivery && row.apply != ApplyDeliveryPlain &&
        row.apply != ApplySecretSealer)
      continue;
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(KindRegistered(row.key));
  }
  for (const auto& row : DeleteTable()) {
    if (row.remove != TypedDelete && row.remove != RemoveDelivery) continue;
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(KindRegistered(row.key));
  }
}

}  // namespace
}  // namespace tkctl::commands::apply
