#include "pkg/services/output/print.h"

#include <sstream>

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"

namespace tkctl::output {
namespace {

// A logger at debug level that keeps its lines.
struct KeptLog {
  std::vector<std::string> lines;
  log::Logger logger{[this](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; }};
  KeptLog() {
    logger.SetLevel(log::Level::kDebug);
    logger.SetStackTraces(false);
  }
};

// Two records as a platform reply: counts above a million, a text with HTML characters,
// a missing field in the second record.
const char* kReply = R"({"count":2,"results":[
  {"name":"alpha","id":1234567,"ratio":0.5,"owner":{"email":"a@x.io","role":"admin"},"tags":["a","b"],"note":"<ok> & done"},
  {"name":"beta","id":20000000,"ratio":1e-7,"tags":[],"note":"yes"}]})";

OutputListSpec Layout(const Value& reply) {
  OutputListSpec spec;
  spec.NRows = static_cast<int>(reply["results"].size());
  spec.Base = "$.results[%d]";
  spec.Columns = {{"NAME", "name"}, {"ID", "id"}, {"RATIO", "ratio"}, {"OWNER", "owner.email"}, {"TAGS", "tags"}};
  return spec;
}

// What PrintList prints of the reply in a format; the log keeps what it logged.
std::string Printed(const char* format, KeptLog& log) {
  std::ostringstream out;
  EXPECT_TRUE(PrintList(format, kReply, Layout, log.logger, out)) << format;
  return out.str();
}

TEST(PrintList, TableGolden) {
  for (const char* format : {"table", "", "wide"}) {
    KeptLog log;
    EXPECT_EQ(Printed(format, log),
              "NAME    ID         RATIO   OWNER    TAGS    \n"
              "alpha   1234567    0.5     a@x.io   [a b]   \n"
              "beta    20000000   1e-7             []      \n")
        << format;
    // The layout goes to the logger it was given, at debug level.
    ASSERT_EQ(log.lines.size(), 1u) << format;
    EXPECT_NE(log.lines[0].find("spec: {2 $.results[%d] ["), std::string::npos) << log.lines[0];
  }
}

TEST(PrintList, JsonGolden) {
  for (const char* flag : {"json", "j"}) {
    KeptLog log;
    EXPECT_EQ(Printed(flag, log),
              "{\n"
              "   \"count\": 2,\n"
              "   \"results\": [\n"
              "      {\n"
              "         \"id\": 1234567,\n"
              "         \"name\": \"alpha\",\n"
              "         \"note\": \"\\u003cok\\u003e \\u0026 done\",\n"
              "         \"owner\": {\n"
              "            \"email\": \"a@x.io\",\n"
              "            \"role\": \"admin\"\n"
              "         },\n"
              "         \"ratio\": 0.5,\n"
              "         \"tags\": [\n"
              "            \"a\",\n"
              "            \"b\"\n"
              "         ]\n"
              "      },\n"
              "      {\n"
              "         \"id\": 20000000,\n"
              "         \"name\": \"beta\",\n"
              "         \"note\": \"yes\",\n"
              "         \"ratio\": 1e-7,\n"
              "         \"tags\": []\n"
              "      }\n"
              "   ]\n"
              "}\n")
        << flag;
  }
}

TEST(PrintList, YamlGolden) {
  for (const char* flag : {"yaml", "y"}) {
    KeptLog log;
    EXPECT_EQ(Printed(flag, log),
              "count: 2\n"
              "results:\n"
              "- id: 1234567\n"
              "  name: alpha\n"
              "  note: <ok> & done\n"
              "  owner:\n"
              "    email: a@x.io\n"
              "    role: admin\n"
              "  ratio: 0.5\n"
              "  tags:\n"
              "  - a\n"
              "  - b\n"
              "- id: 20000000\n"
              "  name: beta\n"
              "  note: \"yes\"\n"
              "  ratio: 1e-7\n"
              "  tags: []\n")
        << flag;
  }
}

TEST(PrintList, NoLayoutMeansJsonAndBadReplyIsAnError) {
  KeptLog log;
  std::ostringstream out;
  ASSERT_TRUE(PrintList("table", R"({"b":1,"a":[]})", nullptr, log.logger, out));
  EXPECT_EQ(out.str(), "{\n   \"a\": [],\n   \"b\": 1\n}\n");
  std::ostringstream bad;
  EXPECT_FALSE(PrintList("table", "{not json", Layout, log.logger, bad));
  EXPECT_EQ(bad.str(), "");
}

TEST(PrintRows, NoRowsPrintsNothing) {
  std::ostringstream out;
  OutputListSpec spec;
  spec.Base = "$.results[%d]";
  spec.Columns = {{"NAME", "name"}};
  PrintRows(spec, *utils::json::Parse(kReply), out);
  EXPECT_EQ(out.str(), "");
}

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
