/*
 * Checks the mapping for no error, a bare sentinel, a wrapped one, a quoted text and an unrelated
 * error.
 */
#include "pkg/runtime/errors/errors.h"

#include <gtest/gtest.h>

namespace tkctl::errors {
namespace {

TEST(AsErrorWithMsg, Cases) {
  EXPECT_FALSE(AsErrorWithMsg(std::nullopt, "m"));
  EXPECT_EQ(AsErrorWithMsg(ErrNoRows(), "cluster not found")->Text(), "cluster not found");
  EXPECT_EQ(AsErrorWithMsg(ErrNoRows().Wrap("select"), "gone")->Text(), "gone");
  // Built from text alone, so it matches through the substring search.
  utils::Error quoting("query failed: " + ErrMultiRows().Text() + " (2 rows)");
  EXPECT_EQ(AsErrorWithMsg(quoting, "ambiguous")->Text(), "ambiguous");
  utils::Error other("connection refused");
  auto same = AsErrorWithMsg(other, "m");
  ASSERT_TRUE(same);
  EXPECT_EQ(same->Text(), "connection refused");
}

}  // namespace
}  // namespace tkctl::errors
