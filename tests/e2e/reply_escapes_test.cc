// A typed list reply whose text holds a backslash that escapes nothing JSON knows (a NUL
// byte, a letter that is no escape, a \u cut short, half a surrogate pair) through the built
// binary: `get cluster --v3` fails in every output form, writes no NUL byte to either stream,
// and sends nothing built from the text it could not read. A byte that is not UTF-8 reads as
// U+FFFD in a text and fails in the metadata, listed or got alone; in an EKS configuration,
// kept as its bytes, it prints as U+FFFD in both output forms.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/edge_fixture.h"
#include "utils/json/nlohmann.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/typed_road.h"
#include "utils/json/json.h"

namespace tkctl::tests::e2e {
namespace reply_escapes_test {

namespace fp = fakeplatform;

constexpr const char* kList = "/apis/infra.plexora/v3/projects/alpha/clusters";

// A cluster list of one item whose name is `name` as it stands in the reply's text.
std::string ListReply(const std::string& name) {
  return R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","metadata":{"count":1},"items":[)"
         R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":")" +
         name + R"(","project":"alpha"},"spec":{"type":"aks","blueprintConfig":{"name":"default"},"config":{}}}]})";
}

struct ReplyEscapes : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    fp::InstallTypedRoad(server, "test-api-key");
  }
};

TEST_F(ReplyEscapes, GetClusterV3RefusesANameWithAnEscapeJsonHasNot) {
  // Each with the reader's error (the list's text read whole): where the text stands and why.
  const std::string at = "Error: parse error at line 1, column ";
  const std::vector<std::pair<std::string, std::string>> names = {
      {std::string("a\\") + '\0' + "b",  // a backslash and a NUL byte
       at + "159: syntax error while parsing value - invalid character U+0000 (NUL)\n"},
      {"a\\qb",
       at + "159: syntax error while parsing value - invalid string: forbidden character after backslash; last read: "
            "'\"a\\q'\n"},
      {"a\\xb",
       at + "159: syntax error while parsing value - invalid string: forbidden character after backslash; last read: "
            "'\"a\\x'\n"},
      {"a\\u12b",
       at + "163: syntax error while parsing value - invalid string: '\\u' must be followed by 4 hex digits; last read: "
            "'\"a\\u12b\"'\n"},
      // Half a surrogate pair: read item by item the list once passed, read whole it never did.
      {"a\\ud800b",
       at + "164: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by "
            "U+DC00..U+DFFF; last read: '\"a\\ud800b'\n"},
      // A character of two or four bytes after the backslash is quoted whole, and a byte that is
      // no UTF-8 (read as U+FFFD) as that character: the line is UTF-8.
      {"a\\\xc3\xa9" "b",
       at + "159: syntax error while parsing value - invalid string: forbidden character after backslash; last read: "
            "'\"a\\\xc3\xa9'\n"},
      {"a\\\xf0\x9f\x98\x80",
       at + "159: syntax error while parsing value - invalid string: forbidden character after backslash; last read: "
            "'\"a\\\xf0\x9f\x98\x80'\n"},
      {"a\\\xff" "b",
       at + "159: syntax error while parsing value - invalid string: forbidden character after backslash; last read: "
            "'\"a\\\xef\xbf\xbd'\n"},
  };
  for (const auto& [name, error] : names) {
    for (const char* form : {"", "json", "yaml"}) {
      SCOPED_TRACE(testing::Message() << "name " << testing::PrintToString(name) << ", form '" << form << "'");
      server.ClearJournal();
      server.Script("GET", kList, fp::Response::Text(200, ListReply(name)));
      std::vector<std::string> args = {"get", "cluster", "--v3"};
      if (*form != '\0') args.insert(args.end(), {"-o", form});
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_EQ(r.err, error);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.out.find('\0'), std::string::npos) << r.out;
      EXPECT_EQ(r.err.find('\0'), std::string::npos) << r.err;
      EXPECT_TRUE(utils::json::ValidUtf8(r.err)) << testing::PrintToString(r.err);
      // The list was asked for, and nothing after it: no look-up of the name it could not read.
      size_t lists = 0;
      for (const auto& req : server.Journal()) {
        EXPECT_EQ(req.path.find("/edge/"), std::string::npos) << req.method << " " << req.path << "?" << req.query;
        EXPECT_EQ(req.query.find("name="), std::string::npos) << req.method << " " << req.path << "?" << req.query;
        lists += req.path == kList ? 1 : 0;
      }
      EXPECT_EQ(lists, 1u);
    }
  }
}

// The same list with the escapes JSON has reads and prints.
TEST_F(ReplyEscapes, GetClusterV3ReadsTheEscapesJsonHas) {
  fp::PutEdgeCluster(server, "p1", {{"name", "a\"/\\b"}, {"id", "c1"}, {"cluster_type", "aks"}, {"project_id", "p1"}});
  server.Script("GET", kList, fp::Response::Text(200, ListReply(R"(a\"\/\\\u0062)")));
  auto j = env.Run({"get", "cluster", "--v3", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  EXPECT_NE(j.out.find(R"("name": "a\"/\\b")"), std::string::npos) << j.out;
  server.Script("GET", kList, fp::Response::Text(200, ListReply(R"(a\"\/\\\u0062)")));
  auto table = env.Run({"get", "cluster", "--v3"});
  ASSERT_EQ(table.exit_code, 0) << table.err;
  EXPECT_NE(table.out.find("a\"/\\b"), std::string::npos) << table.out;
}

// A byte that is not UTF-8 in a cluster's text reads as U+FFFD, listed or got alone, and in
// its metadata fails the read in both: the list read item by item follows the rule of the object
// read whole.
TEST_F(ReplyEscapes, GetClusterV3ReadsABadByteOfATextAsTheReplacementCharacter) {
  auto cluster = [](const std::string& name, const std::string& blueprint) {
    return R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":")" + name +
           R"(","project":"alpha"},"spec":{"type":"aks","blueprintConfig":{"name":")" + blueprint +
           R"("},"config":{}}})";
  };
  auto list = [](const std::string& item) {
    return R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","items":[)" + item + "]}";
  };
  // A cluster got alone is read from its status.
  const std::string one = std::string(kList) + "/c1/status";
  server.Script("GET", kList, fp::Response::Text(200, list(cluster("c1", "bp\xff"))));
  server.Script("GET", one, fp::Response::Text(200, cluster("c1", "bp\xff")));
  for (const auto& args : std::vector<std::vector<std::string>>{{"get", "cluster", "--v3", "-o", "json"},
                                                                 {"get", "cluster", "c1", "--v3", "-o", "json"}}) {
    auto r = env.Run(args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("\"name\": \"bp\xef\xbf\xbd\""), std::string::npos) << r.out;
  }
  server.Script("GET", kList, fp::Response::Text(200, list(cluster("c\xff", "bp"))));
  server.Script("GET", one, fp::Response::Text(200, cluster("c\xff", "bp")));
  for (const auto& args : std::vector<std::vector<std::string>>{{"get", "cluster", "--v3", "-o", "json"},
                                                                 {"get", "cluster", "c1", "--v3", "-o", "json"}}) {
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("invalid UTF-8 in string"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// An EKS cluster's configuration is kept as the bytes it came in; a byte in it that is not
// UTF-8 is printed as U+FFFD, the same value in the JSON and the YAML form, listed or got alone,
// and nothing else printed is touched.
TEST_F(ReplyEscapes, GetClusterV3PrintsABadByteOfAnEksConfigAsTheReplacementCharacter) {
  const std::string cluster =
      R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"e1","project":"alpha"},)"
      R"("spec":{"type":"aws-eks","config":{"kind": "ClusterConfig", "metadata": {"name": "e)" "\xff" R"(1"}}}})";
  const std::string list = R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","items":[)" + cluster + "]}";
  const std::string replaced = "e\xef\xbf\xbd" "1";
  // Got alone, each form whole.
  const std::vector<std::pair<std::string, std::string>> alone = {
      {"json", "{\n  \"apiVersion\": \"infra.plexora/v3\",\n  \"kind\": \"Cluster\",\n  \"metadata\": {\n"
               "    \"name\": \"e1\",\n    \"project\": \"alpha\"\n  },\n  \"spec\": {\n    \"type\": \"aws-eks\",\n"
               "    \"config\": {\n      \"kind\": \"ClusterConfig\",\n      \"metadata\": {\n        \"name\": \"" +
                   replaced + "\"\n      }\n    }\n  }\n}\n"},
      {"yaml", "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: e1\n  project: alpha\nspec:\n"
               "  config:\n    kind: ClusterConfig\n    metadata:\n      name: " +
                   replaced + "\n  type: aws-eks\n\n"},
  };
  // Every byte printed is ASCII but the replacement character's three.
  auto ascii_but_replacement = [](std::string text) {
    for (size_t at; (at = text.find("\xef\xbf\xbd")) != std::string::npos;) text.erase(at, 3);
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  for (const auto& [form, want] : alone) {
    SCOPED_TRACE(form);
    server.Script("GET", std::string(kList) + "/e1/status", fp::Response::Text(200, cluster));
    auto one = env.Run({"get", "cluster", "e1", "--v3", "-o", form});
    ASSERT_EQ(one.exit_code, 0) << one.err;
    EXPECT_EQ(one.out, want);
    EXPECT_EQ(one.err, "");

    server.Script("GET", kList, fp::Response::Text(200, list));
    auto all = env.Run({"get", "cluster", "--v3", "-o", form});
    ASSERT_EQ(all.exit_code, 0) << all.err;
    EXPECT_EQ(all.err, "");
    EXPECT_TRUE(ascii_but_replacement(all.out)) << all.out;
    EXPECT_NE(all.out.find(form == "json" ? "\"name\": \"" + replaced + "\"\n" : "name: " + replaced + "\n"),
              std::string::npos)
        << all.out;
    if (form == "json") {
      // A reader that refuses any byte that is not UTF-8 reads the printed list.
      auto read = nlohmann::json::parse(all.out, nullptr, false);
      ASSERT_FALSE(read.is_discarded()) << all.out;
      EXPECT_EQ(read["items"][0]["spec"]["config"]["metadata"]["name"], replaced);
    }
  }
}

}  // namespace reply_escapes_test
}  // namespace tkctl::tests::e2e
