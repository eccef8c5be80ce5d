#include "pkg/services/output/columns.h"

#include <gtest/gtest.h>

namespace tkctl::output {
namespace {

// A text's width is the terminal columns it takes: an ASCII byte one, a wide East Asian
// character or emoji two, a combining mark or a zero-width character none, a byte that
// begins no character one, wherever in a long text they fall.
TEST(TextWidth, CountsTerminalColumns) {
  const std::string ascii(70, 'a');
  const struct {
    std::string text;
    size_t width;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {ascii, 70},
      {ascii + "é" + ascii, 141},
      {ascii + "日" + ascii, 142},
      {"é", 1},
      {"日本語", 6},
      {"ｆｕｌｌ", 8},
      {"한국어 text", 11},
      {"e\u0301", 1},
      {"a\u0308\u0323", 1},
      {"😀 x", 4},
      {"x\u200Dy\u200B", 2},
      {"\x1b[31mred\x1b[0m", 12},
      {"\xff\xfe", 2},
      {"\x80\xbf", 2},
      {"\xc3", 1},
      {"0123456789abcdef\xe6\x97\xa5" "0123456789abcde\xc3\xa9", 34},
  };
  for (const auto& c : cases) EXPECT_EQ(TextWidth(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace tkctl::output
