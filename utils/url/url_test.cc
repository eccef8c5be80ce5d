/*
 * Pins the exact output of the three encoders, including empty input, dot segments and bytes above
 * ASCII.
 */
#include "utils/url/url.h"

#include <gtest/gtest.h>

namespace tkctl::utils::url {
namespace {

TEST(PathSegment, EncodesEverythingButUnreserved) {
  EXPECT_EQ(PathSegment("c1"), "c1");
  EXPECT_EQ(PathSegment("a/b?c#d e%"), "a%2Fb%3Fc%23d%20e%25");
  EXPECT_EQ(PathSegment(".."), "%2E%2E");
  EXPECT_EQ(PathSegment("."), "%2E");
  EXPECT_EQ(PathSegment("a..b"), "a..b");
  EXPECT_EQ(PathSegment(""), "");
  // Encoding goes by bytes, so one two-byte UTF-8 character gives two escapes.
  EXPECT_EQ(PathSegment("\xc3\xa9"), "%C3%A9");
}

TEST(PathSegments, KeepsSlashes) {
  EXPECT_EQ(PathSegments("infra.plexora/v3"), "infra.plexora/v3");
  EXPECT_EQ(PathSegments("infra.plexora/../x y"), "infra.plexora/%2E%2E/x%20y");
  // The empty piece before the slash adds nothing.
  EXPECT_EQ(PathSegments("/v1"), "/v1");
}

TEST(QueryEscape, Forms) {
  EXPECT_EQ(QueryEscape("DESC"), "DESC");
  EXPECT_EQ(QueryEscape("a b&c=d"), "a+b%26c%3Dd");
}

}  // namespace
}  // namespace tkctl::utils::url
