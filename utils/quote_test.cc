#include "utils/quote.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

TEST(QuoteBody, ControlCharactersAreEscaped) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"quota exceeded", "quota exceeded"},
      {"", ""},
      // A terminal escape, a bell, line ends and a tab never reach the terminal raw.
      {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"a\r\nb\tc\x7f", "a\\r\\nb\\tc\\x7f"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      // UTF-8 text stays; the C1 controls (U+0080..U+009F) and stray bytes do not.
      {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},
      {"\x9b" "31m \xff", "\\x9b31m \\xff"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      // Backslashes and quotes are the body's own.
      {R"({"error":"a \"b\""})", R"({"error":"a \"b\""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteBody(c.in), c.out) << c.in;
}

TEST(QuoteBody, LongBodiesAreCutWithTheCountLeftOut) {
  EXPECT_EQ(QuoteBody(std::string(10, 'x'), 10), std::string(10, 'x'));
  EXPECT_EQ(QuoteBody(std::string(11, 'x'), 10), std::string(10, 'x') + " ... (1 more bytes)");
  // The cut never splits a character: the two bytes of "é" go to the part left out.
  EXPECT_EQ(QuoteBody("abc\xc3\xa9", 4), "abc ... (2 more bytes)");
  // The limit counts the body's bytes, not the escapes written for them.
  EXPECT_EQ(QuoteBody("\x1b\x1b\x1b", 2), "\\x1b\\x1b ... (1 more bytes)");
  const std::string big(64 << 20, 'y');
  const std::string quoted = QuoteBody(big);
  EXPECT_EQ(quoted, std::string(kQuotedBodyBytes, 'y') + " ... (" + std::to_string(big.size() - kQuotedBodyBytes) +
                        " more bytes)");
}

// A table cell also has the invisible controls of the direction of text written out, byte
// by byte as the C1 controls are, and only those: their neighbours in the code charts and
// the other invisible characters stay as they came.
TEST(EscapeControls, DirectionControlsAreEscapedToo) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"a\u061Cb", "a\\xd8\\x9cb"},
      {"\u200E\u200F", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},
      {"\u202A\u202B\u202C\u202D\u202E", "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad\\xe2\\x80\\xae"},
      {"\u2066\u2067\u2068\u2069", "\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
      {"invoice\u202Efdp.exe", "invoice\\xe2\\x80\\xaefdp.exe"},
      // Neighbours: the Arabic semicolon, the zero-width joiner of emoji sequences, the
      // hyphen, the narrow no-break space, the invisible plus, the word joiner.
      {"\u061B\u200D\u2010\u202F\u2064\u2060", "\u061B\u200D\u2010\u202F\u2064\u2060"},
      // Controls and broken bytes by the rule of QuoteBody, around them.
      {"\x1b[1m\u202E\xe2\x80", "\\x1b[1m\\xe2\\x80\\xae\\xe2\\x80"},
      {"日本 e\u0301", "日本 e\u0301"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControls(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tkctl::utils
