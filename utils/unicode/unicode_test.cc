#include "utils/unicode/unicode.h"

#include <gtest/gtest.h>

namespace tkctl::utils::unicode {
namespace {

TEST(Unicode, TrimBlanksAndCount) {
  EXPECT_EQ(TrimBlanks(" \t\u00A0a b\u3000\n"), "a b");
  EXPECT_EQ(TrimBlanks("\u2003"), "");
  EXPECT_TRUE(IsBlank("\u0085 \u2028"));
  EXPECT_FALSE(IsBlank("\u200B"));  // zero width space is no white space
  EXPECT_EQ(RuneCount("été"), 3u);
  EXPECT_EQ(RuneCount("\xC3"), 1u);        // cut sequence: one byte
  EXPECT_EQ(RuneCount("\xC0\xAF"), 2u);    // over-long form: two bytes
  EXPECT_EQ(RuneCount("\xED\xA0\x80"), 3u);  // surrogate: three bytes
}

TEST(Unicode, EqualFold) {
  EXPECT_TRUE(EqualFold("Google-Managed", "google-managed"));
  EXPECT_TRUE(EqualFold("\u212A", "k"));  // Kelvin sign
  EXPECT_TRUE(EqualFold("\u017Fun", "SUN"));  // long s
  EXPECT_TRUE(EqualFold("ÉTÉ", "été"));
  EXPECT_FALSE(EqualFold("zonal", "zonal "));
  EXPECT_FALSE(EqualFold("in", "In "));
  EXPECT_FALSE(EqualFold("a", "b"));
  EXPECT_TRUE(EqualFold("", ""));
}

}  // namespace
}  // namespace tkctl::utils::unicode
