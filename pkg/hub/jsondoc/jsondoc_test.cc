/*
 * Checks that repeated keys survive parsing and dumping at both nesting levels, and which texts
 * scalars give.
 */
#include "pkg/hub/jsondoc/jsondoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace tkctl::hub::jsondoc {
namespace {

TEST(Parse, KeepsRepeatedKeysInOrder) {
  auto doc = Parse(R"({"a":1,"b":{"x":1,"x":2},"a":3})");
  ASSERT_TRUE(doc);
  // Both "a" members count, so the size is 3, not 2.
  ASSERT_EQ(doc->size(), 3u);
  EXPECT_EQ(Dump(*doc), R"({"a":1,"b":{"x":1,"x":2},"a":3})");
  EXPECT_FALSE(Parse(R"({"a":1} x)"));
  EXPECT_FALSE(Parse(""));
}

TEST(ScalarText, Forms) {
  EXPECT_EQ(ScalarText(Json(true)), "true");
  EXPECT_EQ(ScalarText(Json(false)), "false");
  EXPECT_EQ(ScalarText(Json(8)), "8");
  EXPECT_EQ(ScalarText(Json(-12)), "-12");
  EXPECT_EQ(ScalarText(Json(1.30)), "1.3");
  // Seven decimals are enough to identify the single-precision value.
  EXPECT_EQ(ScalarText(Json(1.123456789)), "1.1234568");
}

}  // namespace
}  // namespace tkctl::hub::jsondoc
