#include "utils/gofmt/gofmt.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <limits>

#include <gtest/gtest.h>

namespace tkctl::utils::gofmt {
namespace {

TEST(FormatFloat, ShortestGForm) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {0, "0"},          {0.5, "0.5"},         {1, "1"},
      {100000, "100000"}, {1e6, "1e+06"},       {1234567, "1.234567e+06"},
      {1.7663e9, "1.7663e+09"}, {1766012345.25, "1.76601234525e+09"},
      {0.0001, "0.0001"}, {0.00001, "1e-05"},   {-2.5, "-2.5"},
      {1e21, "1e+21"},   {123.456, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.v, 'g', -1), c.want) << c.v;
}

TEST(FormatFloat, Precisions) {
  EXPECT_EQ(FormatFloat(3.14159, 'f', 2), "3.14");
  EXPECT_EQ(FormatFloat(3.14159, 'f', -1), "3.14159");
  EXPECT_EQ(FormatFloat(1e6, 'f', -1), "1000000");
  EXPECT_EQ(FormatFloat(1234.5, 'e', 2), "1.23e+03");
  EXPECT_EQ(FormatFloat(1234.5, 'e', -1), "1.2345e+03");
  EXPECT_EQ(FormatFloat(1234.5, 'g', 3), "1.23e+03");
  EXPECT_EQ(FormatFloat(1.0, 'g', 3), "1");
  EXPECT_EQ(FormatFloat(0.1f, 'g', -1, 32), "0.1");
}

TEST(Sprint, BlankOnlyBetweenNonTexts) {
  EXPECT_EQ(Sprint("a", "b"), "ab");
  EXPECT_EQ(Sprint(1, 2), "1 2");
  EXPECT_EQ(Sprint("n=", 1, 2, "x", true), "n=1 2xtrue");
  EXPECT_EQ(Sprint(1.5, Error("boom")), "1.5 boom");
  EXPECT_EQ(Sprint(), "");
}

TEST(Sprintf, Verbs) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {Sprintf("%s=%d", "a", 5), "a=5"},
      {Sprintf("%v %v %v", "s", 7, true), "s 7 true"},
      {Sprintf("%q", "a\"b\n"), "\"a\\\"b\\n\""},
      {Sprintf("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042"},
      {Sprintf("%x %X %#x %o %b", 255, 255, 255, 8, 5), "ff FF 0xff 10 101"},
      {Sprintf("%.2f %8.3f %e", 3.14159, 2.5, 1234.5), "3.14    2.500 1.234500e+03"},
      {Sprintf("%t %v", false, 0.25), "false 0.25"},
      {Sprintf("%c%c", 'h', 0x4e16), "h\xe4\xb8\x96"},
      {Sprintf("%.3s|%6s|%-6s|", "abcdef", "ab", "ab"), "abc|    ab|ab    |"},
      {Sprintf("%x", "hi"), "6869"},
      {Sprintf("100%%"), "100%"},
      {Sprintf("%T %T %T", "s", 1, 2.0), "string int float64"},
      {Sprintf(Runtime("%d"), "x"), "%!d(string=x)"},
      {Sprintf(Runtime("%s"), 5), "%!s(int=5)"},
      {Sprintf(Runtime("%d %d"), 1), "1 %!d(MISSING)"},
      {Sprintf(Runtime("%d"), 1, "a"), "1%!(EXTRA string=a)"},
      {Sprintf("end%"), "end%!(NOVERB)"},
      {Sprintf("%v", nullptr), "<nil>"},
      {Sprintf("%v", Error("bad").Wrap("outer")), "outer: bad"},
      {Sprintf("%d", std::int64_t{-9000000000}), "-9000000000"},
      {Sprintf("%d", std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
      {Sprintf("%+d % d", 5, 5), "+5  5"},
      {Sprintf("%*d", 4, 7), "   7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Sprintf, FloatsAsGoWritesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Sprintf("%v|% v|%+f|%+v|%5.1f|%05v", inf, inf, nan, nan, -inf, nan), "+Inf| Inf|+NaN|NaN| -Inf|  NaN");
  EXPECT_EQ(Sprintf("%x|%X|%.3x|%x", 3.0, -0.375, 1.0 / 3, 1.0f), "0x1.8p+01|-0X1.8P-02|0x1.555p-02|0x1p+00");
  EXPECT_EQ(Sprintf("%08.2f|%+.3e|%G|%.3g", -3.14159, 12345.678, 1e-10, 100000.0),
            "-0003.14|+1.235e+04|1E-10|1e+05");
  EXPECT_EQ(FormatFloat(0.1f, 'x', -1, 32), "0x1.99999ap-04");
}

TEST(Sprintf, ArgumentIndexesAndMistakes) {
  EXPECT_EQ(Sprintf("%[2]s %[1]s", "a", "b"), "b a");
  EXPECT_EQ(Sprintf(Runtime("%[3]d"), 1), "%!d(BADINDEX)");
  EXPECT_EQ(Sprintf(Runtime("%*d|%.*f"), "w", 1, 2, 3.14159), "%!(BADWIDTH)1|3.14");
  EXPECT_EQ(Sprintf("%#08x|%U|%O", 255, 0x1F600, 8), "0x0000ff|U+1F600|0o10");
  EXPECT_EQ(Sprintf("%05s|%q", "ab", 'x'), "000ab|'x'");
}

// The operands a format uses, counted as Sprintf reads it: what the build-time check of
// literal formats compares with the operands given.
TEST(Sprintf, OperandsOfAFormat) {
  struct Case {
    std::string_view format;
    size_t count;
    bool reordered;
  };
  const Case cases[] = {
      {"plain", 0, false},          {"100%%", 0, false},         {"%5%|%-3%", 0, false},
      {"%s=%d", 2, false},          {"%v %+v %#v %T", 4, false}, {"%*d|%.*f|%-*.*s", 7, false},
      {"%08.3f %x", 2, false},      {"end%", 0, false},          {"%[2]s %[1]s", 2, true},
      {"%[3]*.[2]*[1]f", 3, true},  {"%d %[1]d %d", 2, true},    {"%\xe4\xb8\x96|%s", 2, false},
  };
  for (const auto& c : cases) {
    FormatNeeds need = OperandsOf(c.format);
    EXPECT_EQ(need.count, c.count) << c.format;
    EXPECT_EQ(need.reordered, c.reordered) << c.format;
  }
  static_assert(FormatTakes("%s and %d", 2) && !FormatTakes("%s and %d", 1) && !FormatTakes("%s", 2));
  static_assert(FormatTakes("delete  cr '%s'", 1) && !FormatTakes("delete  cr '%s'", 2));
  static_assert(FormatTakes("%[2]s", 2) && FormatTakes("%[1]s", 2) && !FormatTakes("%[3]s", 2));
}

// Which verbs print which kinds of operand, as the build-time check of literal formats reads
// them: every verb that the check lets through prints its operand with no "%!" text.
TEST(Sprintf, VerbsCheckedAgainstTheKindOfTheirOperand) {
  using K = OperandKind;
  struct Case {
    std::string_view format;
    std::vector<K> kinds;
    bool prints;
  };
  const Case cases[] = {
      {"%s %q %x %X %v %T", {K::kText, K::kText, K::kText, K::kText, K::kText, K::kText}, true},
      {"%d %b %o %O %x %X %c %U %v",
       {K::kInt, K::kInt, K::kInt, K::kInt, K::kInt, K::kInt, K::kInt, K::kInt, K::kInt},
       true},
      {"%d %c %U", {K::kUint, K::kUint, K::kUint}, true},
      {"%q %c %d", {K::kChar, K::kChar, K::kChar}, true},
      {"%e %E %f %F %g %G %x %X",
       {K::kFloat, K::kFloat, K::kFloat, K::kFloat, K::kFloat, K::kFloat, K::kFloat, K::kFloat},
       true},
      {"%t %v", {K::kBool, K::kBool}, true},
      {"%s %q %v", {K::kError, K::kError, K::kError}, true},
      {"%s %d %v", {K::kNil, K::kNil, K::kNil}, true},
      {"%*d %.*f", {K::kInt, K::kInt, K::kChar, K::kFloat}, true},
      {"%[2]d %[1]s", {K::kText, K::kInt}, true},
      {"%s", {K::kInt}, false},
      {"%s", {K::kUint}, false},
      {"%q", {K::kInt}, false},
      {"%d", {K::kText}, false},
      {"%d", {K::kBool}, false},
      {"%t", {K::kText}, false},
      {"%f", {K::kInt}, false},
      {"%d", {K::kFloat}, false},
      {"%s", {K::kFloat}, false},
      {"%d", {K::kError}, false},
      {"%*d", {K::kUint, K::kInt}, false},
      {"%*d", {K::kText, K::kInt}, false},
      {"%[2]d %[1]s", {K::kText, K::kText}, false},
      {"%z", {K::kText}, false},
      {"%w", {K::kError}, false},
      {"%\xe4\xb8\x96", {K::kText}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPrints(c.format, c.kinds), c.prints) << c.format;
  // What the check lets through prints without a "%!" text.
  EXPECT_EQ(Sprintf("%q|%c|%d|%x", 'o', 0x4e16, std::size_t{7}, 2.0), "'o'|\xe4\xb8\x96|7|0x1p+01");
  EXPECT_EQ(Sprintf("%s|%q", Error("boom"), Error("a\"b")), "boom|\"a\\\"b\"");
  static constexpr OperandKind kTextThenInt[] = {K::kText, K::kInt};
  static_assert(FormatPrints("%s and %d", kTextThenInt) && !FormatPrints("%d and %s", kTextThenInt));
  static_assert(kOperandKindOf<const char (&)[3]> == K::kText && kOperandKindOf<std::string> == K::kText &&
                kOperandKindOf<char> == K::kChar && kOperandKindOf<long> == K::kInt &&
                kOperandKindOf<std::size_t> == K::kUint && kOperandKindOf<float> == K::kFloat &&
                kOperandKindOf<bool> == K::kBool && kOperandKindOf<Error> == K::kError &&
                kOperandKindOf<std::nullptr_t> == K::kNil);
}

TEST(Quote, EscapesControlsKeepsUtf8) {
  EXPECT_EQ(Quote("x\x01y"), "\"x\\x01y\"");
  EXPECT_EQ(Quote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
  EXPECT_EQ(Quote("\xff"), "\"\\xff\"");
}

}  // namespace
}  // namespace tkctl::utils::gofmt
