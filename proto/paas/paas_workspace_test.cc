// The stored workspace records' own rules on small tables: the strict text forms of the
// workspace compute-instance and service status enumerations (zero is a word, no null case,
// only the inner bytes count), the history status that starts at pending, and the keys.
#include <gtest/gtest.h>

#include <string>

#include "proto/paas/paas_testing.h"
#include "proto/paas/workspace/types/v1/workspace_compute_instance.rec.h"
#include "proto/paas/workspace/types/v1/workspace_compute_instance_history.rec.h"
#include "proto/paas/workspace/types/v1/workspace_service.rec.h"

namespace tkctl::paas::workspace::types::v1 {
namespace paas_workspace_test {

// Both tables share one reading rule: drop the first and last byte whatever they are, then look
// the rest up without regard to case. A failed lookup leaves the target as it was.
TEST(PaasStoredWorkspace, StrictStatusTextForms) {
  EXPECT_EQ(*MarshalJSON(WorkspaceComputeInstance_Status::Status_NOT_DEPLOYED), "\"not_deployed\"");
  // The word is the lowercased enumerator without its Status_ prefix, so ACTIONCOMPLETE gains no
  // separator, while NOT_DEPLOYED keeps the underscore it has.
  EXPECT_EQ(*MarshalJSON(WorkspaceComputeInstance_Status::Status_ACTIONCOMPLETE), "\"actioncomplete\"");
  EXPECT_EQ(*MarshalJSON(WorkspaceService_Status::Status_NOT_DEPLOYED), "\"not_deployed\"");
  // A number without a name still prints, as its digits, but the JSON writer below refuses the
  // same 99.
  EXPECT_EQ(ToString(static_cast<WorkspaceComputeInstance_Status>(99)), "99");
  auto bad = MarshalJSON(static_cast<WorkspaceComputeInstance_Status>(99));
  // Must stop the test here, since the next line reads the error, which exists only when the write
  // failed.
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid enum - 99");
  IsEnum(WorkspaceService_Status::Status_DESTROYED);
  struct Case {
    // Chosen per row because the tables differ: "actionpending" reads as 16 for the compute
    // instance and is unknown to the service.
    const record::EnumTable* table;
    const char* raw;
    // No successful row wants 7, so a 7 afterwards can only mean that the read left the value
    // alone.
    int32_t want;       // after the read, from 7
    const char* error;  // null: succeeds
  } cases[] = {
      {&WorkspaceComputeInstance_Status_table, "\"pending\"", 1, nullptr},
      {&WorkspaceComputeInstance_Status_table, "\"Pending\"", 1, nullptr},
      {&WorkspaceService_Status_table, "\"PENDING\"", 1, nullptr},
      {&WorkspaceComputeInstance_Status_table, "\"not_deployed\"", 0, nullptr},
      {&WorkspaceComputeInstance_Status_table, "xpendingx", 1, nullptr},
      {&WorkspaceService_Status_table, "\"actionpending\"", 7, "invalid enum string - actionpending"},
      {&WorkspaceComputeInstance_Status_table, "\"actionpending\"", 16, nullptr},
      {&WorkspaceComputeInstance_Status_table, "null", 7, "invalid enum string - ul"},
      {&WorkspaceComputeInstance_Status_table, "123", 7, "invalid enum string - 2"},
      {&WorkspaceService_Status_table, "10", 7, "invalid enum string - "},
      {&WorkspaceService_Status_table, "\"", 7, "invalid enum string - "},
      {&WorkspaceService_Status_table, "", 7, "invalid enum string - "},
      {&WorkspaceService_Status_table, "\"\"", 7, "invalid enum string - "},
  };
  // The start value is set afresh for each row, and a fatal check inside the helper ends only that
  // call, so later rows still run.
  for (const auto& c : cases) testing::ExpectTextRead(*c.table, c.raw, 7, c.want, c.error);
}

TEST(PaasStoredWorkspace, StatusInRecords) {
  WorkspaceComputeInstanceStatus st;
  // A zero status is left out of the record, although zero has a word of its own.
  EXPECT_EQ(*st.MarshalPlainJSON(), "{}");
  st.status = WorkspaceComputeInstance_Status::Status_UPDATING;
  EXPECT_EQ(*st.MarshalPlainJSON(), R"({"status":"updating"})");
  EXPECT_EQ(*st.MarshalJSON(), R"({"status":"Status_UPDATING"})");
  WorkspaceComputeInstanceStatus back;
  // With no status key the field keeps its zero default, NOT_DEPLOYED.
  ASSERT_TRUE(back.UnmarshalPlainJSON(R"({"reason":"r"})"));
  EXPECT_EQ(back.status, WorkspaceComputeInstance_Status::Status_NOT_DEPLOYED);
  ASSERT_TRUE(back.UnmarshalPlainJSON(R"({"status":"Destroyed"})"));
  EXPECT_EQ(back.status, WorkspaceComputeInstance_Status::Status_DESTROYED);
  // The history status and the share mode have no text form: numbers in the plain form.
  WorkspaceComputeInstanceHistoryStatus hist;
  // A fresh history status is already PENDING, unlike the compute-instance status above, which
  // starts at zero.
  EXPECT_EQ(String(hist.status), "Status_PENDING");
  hist.status = WorkspaceComputeInstanceHistory_Status::Status_ACTIONCOMPLETE;
  EXPECT_EQ(*hist.MarshalPlainJSON(), R"({"status":18})");
  WorkspaceServiceSharingSpec sharing;
  sharing.shareMode = WorkspaceService_ShareMode::ShareMode_Custom;
  EXPECT_EQ(*sharing.MarshalPlainJSON(), R"({"shareMode":2})");
  WorkspaceComputeInstanceHistorySpec spec;
  spec.allocation_id = "a";
  EXPECT_EQ(*spec.MarshalPlainJSON(), R"({"allocation_id":"a"})");
  // Only the key changes between the two forms; this pair is also the last row of kDifferingKeys.
  EXPECT_EQ(*spec.MarshalJSON(), R"({"allocationId":"a"})");
}

}  // namespace paas_workspace_test
}  // namespace tkctl::paas::workspace::types::v1
