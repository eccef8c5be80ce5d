#include "pkg/services/output/print.h"

#include <sstream>

#include <gtest/gtest.h>


namespace tkctl::output {
namespace {

TEST(Output, FlagSelection) {
  EXPECT_TRUE(IsJson("j"));
  EXPECT_TRUE(IsJson("json"));
  EXPECT_FALSE(IsYaml("j"));
  EXPECT_TRUE(IsYaml("yaml"));
  EXPECT_TRUE(IsYaml("y"));
  EXPECT_FALSE(IsJson("table"));
  EXPECT_FALSE(IsJson("JSON"));
  EXPECT_FALSE(IsJson(""));  // no output format at all: neither
  EXPECT_FALSE(IsYaml(""));
}

class Named : public Outputer {
 public:
  void Output(std::ostream& out) const override { out << "name: n<1>\n"; }
  Value ToJson() const override { return Value{{"name", "n<1>"}, {"count", 3}}; }
};

TEST(PrintOutputer, ThreeForms) {
  std::ostringstream j, y, t;
  PrintOutputer("json", Named(), j);
  PrintOutputer("y", Named(), y);
  PrintOutputer("table", Named(), t);
  EXPECT_EQ(j.str(), "{\n  \"name\": \"n\\u003c1\\u003e\",\n  \"count\": 3\n}\n");
  EXPECT_EQ(y.str(), "count: 3\nname: n<1>\n");
  EXPECT_EQ(t.str(), "name: n<1>\n");
}

TEST(PrintJson, CompactAndNothingForNaN) {
  std::ostringstream out;
  PrintJson(Value{{"a", 1}}, false, out);
  EXPECT_EQ(out.str(), "{\"a\":1}\n");
  std::ostringstream nan;
  PrintJson(Value(std::nan("")), false, nan);
  PrintYaml(Value(std::nan("")), nan);
  EXPECT_EQ(nan.str(), "");
}

TEST(CellText, Forms) {
  auto v = *utils::json::Parse(
      R"([1000000, 1234567.5, 12345678901234567890, -3, 0.0001, 1e-5, true, null, "t",
          [1, ["x"]], {"b": 2, "a": {"c": [true]}}])");
  const char* want[] = {"1000000", "1234567.5", "12345678901234567890", "-3", "0.0001", "0.00001",
                        "true",    "<nil>",     "t",                    "[1 [x]]", "map[a:map[c:[true]] b:2]"};
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(CellText(v[i]), want[i]) << i;
}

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
