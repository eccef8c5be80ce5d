#include "pkg/services/output/print.h"

#include <sstream>

#include <gtest/gtest.h>

namespace tkctl::output {
namespace {

// A command with the global output flag set as on a command line.
std::unique_ptr<cli::Command> CommandWithOutput(const std::string& output) {
  auto cmd = std::make_unique<cli::Command>("list");
  cmd->PersistentFlags().String("output", "o", "table", "output format");
  if (!output.empty()) {
    cli::ArgList positional;
    auto parsed = cmd->ParseFlags({"--output", output}, &positional);
    EXPECT_TRUE(parsed) << parsed.error().Text();
  }
  return cmd;
}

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

TEST(PrintList, TableGolden) {
  auto cmd = CommandWithOutput("");
  std::ostringstream out;
  ASSERT_TRUE(PrintList(*cmd, kReply, Layout, out));
  EXPECT_EQ(out.str(),
            "NAME    ID         RATIO   OWNER    TAGS    \n"
            "alpha   1234567    0.5     a@x.io   [a b]   \n"
            "beta    20000000   1e-7             []      \n");
}

TEST(PrintList, JsonGolden) {
  for (const char* flag : {"json", "j"}) {
    auto cmd = CommandWithOutput(flag);
    std::ostringstream out;
    ASSERT_TRUE(PrintList(*cmd, kReply, Layout, out));
    EXPECT_EQ(out.str(),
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
    auto cmd = CommandWithOutput(flag);
    std::ostringstream out;
    ASSERT_TRUE(PrintList(*cmd, kReply, Layout, out));
    EXPECT_EQ(out.str(),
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
  auto cmd = CommandWithOutput("");
  std::ostringstream out;
  ASSERT_TRUE(PrintList(*cmd, R"({"b":1,"a":[]})", nullptr, out));
  EXPECT_EQ(out.str(), "{\n   \"a\": [],\n   \"b\": 1\n}\n");
  std::ostringstream bad;
  EXPECT_FALSE(PrintList(*cmd, "{not json", Layout, bad));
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
  EXPECT_TRUE(IsJson(*CommandWithOutput("j")));
  EXPECT_FALSE(IsYaml(*CommandWithOutput("j")));
  EXPECT_TRUE(IsYaml(*CommandWithOutput("yaml")));
  EXPECT_FALSE(IsJson(*CommandWithOutput("table")));
  cli::Command bare("bare");  // no output flag at all: neither
  EXPECT_FALSE(IsJson(bare));
  EXPECT_FALSE(IsYaml(bare));
}

class Named : public Outputer {
 public:
  void Output(std::ostream& out) const override { out << "name: n<1>\n"; }
  Value ToJson() const override { return Value{{"name", "n<1>"}, {"count", 3}}; }
};

TEST(PrintOutputer, ThreeForms) {
  std::ostringstream j, y, t;
  PrintOutputer(*CommandWithOutput("json"), Named(), j);
  PrintOutputer(*CommandWithOutput("y"), Named(), y);
  PrintOutputer(*CommandWithOutput(""), Named(), t);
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
