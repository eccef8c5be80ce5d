// The stored warm pool's own rules on small tables: the strict, case-blind text form of its
// condition (mixed-case names, zero a word, no null case) and the numbers of its other
// enumerations in the plain form.
#include <gtest/gtest.h>

#include <string>

#include "proto/paas/paas_testing.h"
#include "proto/paas/warmpool/types/v1/warmpool.rec.h"

namespace tkctl::paas::warmpool::types::v1 {
namespace paas_warmpool_test {

TEST(PaasStoredWarmpool, ConditionTextForm) {
  EXPECT_EQ(*MarshalJSON(Warmpool_Condition::Condition_Pending), "\"pending\"");
  EXPECT_EQ(*MarshalJSON(Warmpool_Condition::Condition_Ready), "\"ready\"");
  EXPECT_EQ(ToString(Warmpool_Condition::Condition_Unhealthy), "unhealthy");
  EXPECT_EQ(ToString(static_cast<Warmpool_Condition>(7)), "7");
  auto bad = MarshalJSON(static_cast<Warmpool_Condition>(7));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid enum - 7");
  IsEnum(Warmpool_Condition::Condition_Ready);
  struct Case {
    const char* raw;
    int32_t want;       // after the read, from 2
    const char* error;  // null: succeeds
  } cases[] = {
      {"\"READY\"", 1, nullptr},
      {"\"Ready\"", 1, nullptr},
      {"\"ready\"", 1, nullptr},
      {"\"pending\"", 0, nullptr},
      {"\"Condition_Ready\"", 2, "invalid enum string - Condition_Ready"},
      {"null", 2, "invalid enum string - ul"},
      {"\"", 2, "invalid enum string - "},
      {"", 2, "invalid enum string - "},
      {"\"bogus\"", 2, "invalid enum string - bogus"},
  };
  for (const auto& c : cases) testing::ExpectTextRead(Warmpool_Condition_table, c.raw, 2, c.want, c.error);
  // The generated operation reads through the same table.
  auto v = Warmpool_Condition::Condition_Pending;
  ASSERT_TRUE(UnmarshalJSON(&v, "\"Unhealthy\""));
  EXPECT_EQ(v, Warmpool_Condition::Condition_Unhealthy);
}

TEST(PaasStoredWarmpool, StatusAndSpecInBothForms) {
  WarmpoolStatus st;
  EXPECT_EQ(*st.MarshalPlainJSON(), "{}");
  st.condition = Warmpool_Condition::Condition_Unhealthy;
  st.computeInstanceIDs = {"c1"};
  EXPECT_EQ(*st.MarshalPlainJSON(), R"({"condition":"unhealthy","computeInstanceIDs":["c1"]})");
  EXPECT_EQ(*st.MarshalJSON(), R"({"condition":"Condition_Unhealthy","computeInstanceIDs":["c1"]})");
  WarmpoolStatus back;
  ASSERT_TRUE(back.UnmarshalPlainJSON(R"({"condition":"READY"})"));
  EXPECT_EQ(back.condition, Warmpool_Condition::Condition_Ready);
  WarmpoolSpec spec;
  spec.optimisationMode = Warmpool_OptimisationMode::OptimisationMode_Performance;
  spec.warmpoolType = Warmpool_WarmpoolType::WarmpoolType_Node;
  spec.instanceCount = 3;
  EXPECT_EQ(*spec.MarshalPlainJSON(), R"({"optimisationMode":3,"warmpoolType":1,"instanceCount":3})");
  EXPECT_EQ(*spec.MarshalJSON(),
            R"({"optimisationMode":"OptimisationMode_Performance","warmpoolType":"WarmpoolType_Node","instanceCount":3})");
  EXPECT_EQ(String(Warmpool_WarmpoolType::WarmpoolType_Cluster), "WarmpoolType_Cluster");
}

}  // namespace paas_warmpool_test
}  // namespace tkctl::paas::warmpool::types::v1
