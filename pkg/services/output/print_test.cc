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

}  // namespace
}  // namespace tkctl::output
