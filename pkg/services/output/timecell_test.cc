#include "pkg/services/output/timecell.h"

#include <gtest/gtest.h>

namespace tkctl::output {
namespace {

TEST(TimeCell, Rfc3339WithTrimmedFraction) {
  EXPECT_EQ(TimeCell(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(TimeCell(1709622489, 500000000), "2024-03-05T07:08:09.5Z");
  EXPECT_EQ(TimeCell(1709622489, 123456789), "2024-03-05T07:08:09.123456789Z");
  EXPECT_EQ(TimeCell(1709622489, 1000), "2024-03-05T07:08:09.000001Z");
  EXPECT_EQ(TimeCell(951782400), "2000-02-29T00:00:00Z");
  EXPECT_EQ(TimeCell(-1), "1969-12-31T23:59:59Z");
  EXPECT_EQ(TimeCell(253402300799LL), "9999-12-31T23:59:59Z");
}

}  // namespace
}  // namespace tkctl::output
