/*
 * Checks which groups reach which process-wide scheme, and the size and ends of the group lists
 * that drive registration.
 */
#include "pkg/hub/conversion/types/schemes.h"

#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub::types {
namespace {

TEST(Schemes, FakeOnlyInFakeScheme) {
  const auto& fake_type = fake::FakeHub::StaticType();
  EXPECT_TRUE(FakeScheme().IsTypeRegistered(fake_type));
  EXPECT_FALSE(AllScheme().IsTypeRegistered(fake_type));
  EXPECT_FALSE(ProjectScheme().IsTypeRegistered(fake_type));
  EXPECT_FALSE(SystemScheme().IsTypeRegistered(fake_type));
  // Fatal, because the next line indexes element 0.
  ASSERT_EQ(FakeScheme().ObserverdVersions().size(), 1u);
  EXPECT_EQ(FakeScheme().ObserverdVersions()[0].APIVersion(), "fake.plexora/v3");
  // The accessor hands out one function-local static, so repeated calls must give the same
  // address.
  EXPECT_EQ(&AllScheme(), &AllScheme());
}

TEST(Schemes, GroupOrders) {
  EXPECT_EQ(AllSchemeGroups().size(), 15u);
  EXPECT_EQ(AllSchemeGroups().front(), "system");
  EXPECT_EQ(AllSchemeGroups().back(), "billing");
  EXPECT_EQ(ProjectSchemeGroups().size(), 14u);
  // The project list is the full 15 groups less system, hence 14.
  for (const auto& g : ProjectSchemeGroups()) EXPECT_NE(g, "system");
  EXPECT_EQ(SystemSchemeGroups(), (std::vector<std::string>{"system", "dashboard", "billing"}));
}

}  // namespace
}  // namespace tkctl::hub::types
