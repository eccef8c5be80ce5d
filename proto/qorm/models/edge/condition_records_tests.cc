// The reconciler conditions' status lookup and the name tables that the takeover wait of the
// cluster clients reads (the record's schema file and codec are tested with the task-set
// records).
#include <gtest/gtest.h>

#include <string>

#include "proto/qorm/models/edge/reconciler_conditions.rec.h"
#include "proto/qorm/models/edge/reconciler_conditions_status.h"

namespace tkctl::edge {
namespace condition_records_test {

TEST(ReconcilerConditionStatus, ExactNamesOnly) {
  struct Row {
    const char* in;
    int want;  // -1: fails
  };
  const Row rows[] = {{"False", 0}, {"Unknown", 1}, {"True", 2},  {"true", -1}, {"TRUE", -1},
                      {" True", -1}, {"True ", -1}, {"", -1},     {"Pending", -1}};
  for (const auto& r : rows) {
    auto got = GetConditionStatusType(r.in);
    if (r.want >= 0) {
      ASSERT_TRUE(got.has_value()) << r.in;
      EXPECT_EQ(static_cast<int>(*got), r.want) << r.in;
    } else {
      ASSERT_FALSE(got.has_value()) << r.in;
      EXPECT_EQ(got.error().Text(), std::string("invalid type for reconciler condition status ") + r.in);
    }
  }
}

// The three conditions that the takeover wait watches, and the status names it logs.
TEST(ReconcilerConditionStatus, NameTables) {
  EXPECT_EQ(String(ConditionsType::CloudInfoSynced), "CloudInfoSynced");
  EXPECT_EQ(String(ConditionsType::ClusterConfigGenerated), "ClusterConfigGenerated");
  EXPECT_EQ(String(ConditionsType::ClusterManaged), "ClusterManaged");
  EXPECT_EQ(String(ConditionStatusType::False), "False");
  EXPECT_EQ(String(ConditionStatusType::Unknown), "Unknown");
  EXPECT_EQ(String(ConditionStatusType::True), "True");
  EXPECT_EQ(String(static_cast<ConditionStatusType>(3)), "3");
}

}  // namespace condition_records_test
}  // namespace tkctl::edge
