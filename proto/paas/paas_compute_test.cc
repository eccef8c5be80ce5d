// The stored compute records' own rules on small tables: profiles (list field numbers, optional
// counts and records, the two systemCatalog fields), and the strict text forms of the status
// enumerations of instances, services and requests.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/paas/compute/types/v1/paas_profile.rec.h"

namespace tkctl::paas::compute::types::v1 {
namespace paas_compute_test {

namespace tu = record::testutil;

template <class R>
std::string Bytes(const R& r) {
  auto b = r.Marshal();
  EXPECT_TRUE(b.has_value()) << b.error().Text();
  return b ? tu::Hex(*b) : "";
}

TEST(PaasStoredProfiles, ListUsesNumbersOneAndTwo) {
  PaasProfileList list;
  list.metadata.emplace().count = 1;
  list.items.emplace_back().kind = "k";
  EXPECT_EQ(Bytes(list), "0a 02 08 02 12 03 12 01 6b");
}

TEST(PaasStoredProfiles, OptionalCountsAndRecords) {
  AutoscalingConfig zero, unset;
  zero.minNodeCount = 0;
  EXPECT_EQ(Bytes(zero), "10 00");
  EXPECT_EQ(Bytes(unset), "");
  EXPECT_EQ(zero.GetMinNodeCount().value_or(0), 0);
  EXPECT_EQ(unset.GetMinNodeCount().value_or(0), 0);
  for (const char* hex : {"10 00", ""}) {
    AutoscalingConfig back;
    ASSERT_TRUE(back.Unmarshal(tu::Unhex(hex)));
    EXPECT_EQ(back.minNodeCount.has_value(), *hex != '\0') << hex;
  }
  EXPECT_EQ(*zero.MarshalJSON(), R"({"minNodeCount":0})");
  EXPECT_EQ(*unset.MarshalJSON(), "{}");
  GlobalSettings g;
  EXPECT_FALSE(g.GetOverrides());
  g.billing.emplace();
  EXPECT_EQ(Bytes(g), "1a 00");
  GlobalSettings back;
  ASSERT_TRUE(back.Unmarshal(tu::Unhex("1a 00")));
  EXPECT_TRUE(back.GetBilling());
  EXPECT_FALSE(back.GetQuota());
}

TEST(PaasStoredProfiles, CompoundRefKeepsItsOwnSystemCatalog) {
  PaasProfileCompoundRef ref;
  ref.systemCatalog = true;
  EXPECT_EQ(Bytes(ref), "20 01");
  ref.systemCatalog = false;
  ref.spec.emplace().systemCatalog = true;
  EXPECT_EQ(Bytes(ref), "1a 02 70 01");
  EXPECT_EQ(*ref.MarshalPlainJSON(), R"({"spec":{"systemCatalog":true}})");
}

TEST(PaasStoredProfiles, EnumerationsHaveNamesOnly) {
  EXPECT_EQ(String(PaasProfile_Type::Type_Compute), "Type_Compute");
  EXPECT_EQ(String(PaasProfile_ScalabilityType::ScalabilityType_Resizeable), "ScalabilityType_Resizeable");
  EXPECT_EQ(String(static_cast<PaasProfile_ShareMode>(4)), "4");
  PaasProfileSpec spec;
  spec.type = PaasProfile_Type::Type_Service;
  spec.allocationType = PaasProfile_AllocationType::AllocationType_Dedicated;
  EXPECT_EQ(*spec.MarshalPlainJSON(), R"({"type":2,"allocationType":2})");
  EXPECT_EQ(*spec.MarshalJSON(), R"({"type":"Type_Service","allocationType":"AllocationType_Dedicated"})");
}

}  // namespace paas_compute_test
}  // namespace tkctl::paas::compute::types::v1
