// The cluster specification's own JSON form: `type` beside `config`, the type compared
// without regard to case and kept as written, the EKS configuration carried as raw text,
// the newer blueprint and proxy forms winning over the older ones, and the errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::types::hub::infrapb {
namespace {

// A failed write comes back as text under an "error: " prefix, so one string comparison can check
// either outcome. The two can't be confused, since a written spec starts with a brace.
std::string WriteSpec(const ClusterSpec& s) {
  auto text = s.MarshalJSON();
  return text ? *text : "error: " + text.error().Text();
}

// Success returns the fixed text "no error". A test that compares for inequality with it asserts
// that reading failed without pinning the message.
std::string ReadError(const std::string& text) {
  ClusterSpec s;
  auto r = s.UnmarshalJSON(text);
  return r ? "no error" : r.error().Text();
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. After a
// failed read the caller still gets a spec, so a test should assert that a member is held before
// it dereferences it.
ClusterSpec Read(const std::string& text) {
  ClusterSpec s;
  auto r = s.UnmarshalJSON(text);
  EXPECT_TRUE(r) << text << ": " << (r ? "" : r.error().Text());
  return s;
}

// "AKS" finds the "aks" entry, yet comes back in capitals. The input puts type first and the
// output puts cloudCredentials first, because the writer follows its own key order.
TEST(ClusterSpecJson, AksTypeInCapitals) {
  auto s = Read(R"({"type":"AKS","cloudCredentials":"azure-creds","config":{"apiVersion":"v1","kind":"aksClusterConfig",)"
                R"("metadata":{"name":"aks-1"},"spec":{"resourceGroupName":"rg","subscriptionID":"sub"}}})");
  ASSERT_TRUE(s.aks);
  EXPECT_FALSE(s.eks);
  EXPECT_EQ(s.aks->metadata->name, "aks-1");
  EXPECT_EQ(s.aks->spec->resourceGroupName, "rg");
  EXPECT_EQ(s.type, "AKS");
  EXPECT_EQ(WriteSpec(s), R"({"cloudCredentials":"azure-creds","type":"AKS","config":{"apiVersion":"v1","kind":)"
                      R"("aksClusterConfig","metadata":{"name":"aks-1"},"spec":{"resourceGroupName":"rg",)"
                      R"("subscriptionID":"sub"}}})");
}

TEST(ClusterSpecJson, UnknownTypesNameThemselves) {
  // The whole name has to match: "eks" is not taken as short for "aws-eks".
  EXPECT_EQ(ReadError(R"({"type":"eks","config":{}})"), "invalid cluster type: eks");
  EXPECT_EQ(ReadError(R"({"type":"","config":{}})"), "invalid cluster type: ");
  // An absent type reads as the empty text, so it fails with the same message as an explicit "".
  EXPECT_EQ(ReadError(R"({"config":{}})"), "invalid cluster type: ");
  ClusterSpec s;
  s.type = "eks";
  EXPECT_EQ(WriteSpec(s), "error: invalid cluster type: eks");
  s.type = "";
  EXPECT_EQ(WriteSpec(s), "error: invalid cluster type: ");
}

// Each type of the list reads its own member of `config`, and a type the list lacks is refused:
// the list is the one the reader and writer go by.
TEST(ClusterSpecJson, ClusterTypesSelectTheirConfigMembers) {
  // ClusterTypes() copies the table the reader and writer use, so a new entry is exercised by the
  // loop without further work. The count below still has to be raised by hand.
  const auto types = ClusterTypes();
  ASSERT_EQ(types.size(), 7u);
  for (const auto& [type, field] : types) {
    SCOPED_TRACE(std::string(type));
    auto s = Read(R"({"type":")" + std::string(type) + R"(","config":{"kind":"k"}})");
    // Field numbers are not positions in the table (aks is 11, for instance), so the field is
    // found by searching for its number.
    const record::FieldInfo* member = nullptr;
    for (uint16_t i = 0; i < ClusterSpec::kTable.field_count; ++i)
      if (ClusterSpec::kTable.fields()[i].number == field) member = &ClusterSpec::kTable.fields()[i];
    ASSERT_NE(member, nullptr);
    // This ties the three together: the type text, the field number listed for it, and the member
    // that reading actually filled.
    EXPECT_EQ(GetConfig(&s), record::FieldName(ClusterSpec::kTable, *member));
    EXPECT_EQ(s.type, type);
  }
  EXPECT_EQ(ReadError(R"({"type":"openshift","config":{}})"), "invalid cluster type: openshift");
}

TEST(ClusterSpecJson, EksConfigIsRawText) {
  auto s = Read(R"({"type":"aws-eks","config":{"kind": "ClusterConfig", "metadata": {"name": "e1", "tags": ["<a&b>"]}}})");
  ASSERT_TRUE(s.eks);
  EXPECT_EQ(s.eks->raw, R"({"kind": "ClusterConfig", "metadata": {"name": "e1", "tags": ["<a&b>"]}})");
  // Writing drops the blanks between tokens and escapes <, & and > inside strings, so the output
  // differs from the held bytes while meaning the same JSON.
  EXPECT_EQ(WriteSpec(s), R"({"type":"aws-eks","config":{"kind":"ClusterConfig","metadata":{"name":"e1",)"
                      R"("tags":["\u003ca\u0026b\u003e"]}}})");

  // Without a config key the EKS member is still held, with empty raw text, and the writer then
  // omits the key. An explicit null is kept as the four characters "null" and written back, so the
  // two inputs stay distinct.
  auto none = Read(R"({"type":"Aws-Eks"})");
  ASSERT_TRUE(none.eks);
  EXPECT_EQ(none.eks->raw, "");
  EXPECT_EQ(WriteSpec(none), R"({"type":"Aws-Eks"})");

  auto null = Read(R"({"type":"aws-eks","config":null})");
  EXPECT_EQ(null.eks->raw, "null");
  EXPECT_EQ(WriteSpec(null), R"({"type":"aws-eks","config":null})");

  ClusterSpec bad;
  bad.type = "aws-eks";
  bad.eks.emplace().raw = "bare";
  // rfind with position 0 can match only at the start, so this is a prefix test. The parser's own
  // wording after the prefix is left open.
  EXPECT_EQ(WriteSpec(bad).rfind("error: json: error calling MarshalJSON for type json.RawMessage: ", 0), 0u) << WriteSpec(bad);
  // Two objects in a row: each is valid alone, but raw text must hold a single JSON value.
  bad.eks.emplace().raw = "{} {}";
  EXPECT_EQ(WriteSpec(bad).rfind("error: json: error calling MarshalJSON for type json.RawMessage: ", 0), 0u) << WriteSpec(bad);

  // Another member held under the EKS type: no config at all.
  ClusterSpec other;
  other.type = "aws-eks";
  other.imported.emplace().location = "x";
  EXPECT_EQ(WriteSpec(other), R"({"type":"aws-eks"})");
}

// The configuration is kept as the bytes it came in, a byte that is not UTF-8 included; each
// such byte (a stray one, a sequence cut short, an encoded surrogate half) is written as U+FFFD,
// so what is written reads back as what the readers read.
TEST(ClusterSpecJson, EksConfigWritesABadByteAsTheReplacementCharacter) {
  struct Case {
    std::string config;
    std::string written;
  };
  // The three UTF-8 bytes of U+FFFD.
  const std::string r = "\xef\xbf\xbd";
  // Replacement goes byte by byte: the cut-short e2 82 gives two marks, the surrogate ed a0 80
  // three, the overlong c0 af two. U+2028 is valid but is written as an escape, and the escaped
  // quote before ff checks that the string isn't taken to end there. The first literal is split
  // because "\xff1" would be read as one longer hex escape.
  const std::vector<Case> cases = {
      {"{\"name\": \"e\xff" "1\"}", "{\"name\":\"e" + r + "1\"}"},
      {"{\"k\xc3\": [\"\xe2\x82\", \"<\xed\xa0\x80>\"]}", "{\"k" + r + "\":[\"" + r + r + "\",\"\\u003c" + r + r + r + "\\u003e\"]}"},
      {"[\"\xe2\x80\xa8\", \"\\\"\xff\"]", "[\"\\u2028\",\"\\\"" + r + "\"]"},
      {"\"\xc0\xaf\"", "\"" + r + r + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    auto s = Read(R"({"type":"aws-eks","config":)" + c.config + "}");
    ASSERT_TRUE(s.eks);
    EXPECT_EQ(s.eks->raw, c.config);
    const std::string spec = R"({"type":"aws-eks","config":)" + c.written + "}";
    EXPECT_EQ(WriteSpec(s), spec);
    // The written text is a fixed point: its replacement characters are valid UTF-8 and its
    // escapes are plain ASCII, so a second read and write changes nothing.
    auto back = Read(spec);
    ASSERT_TRUE(back.eks);
    EXPECT_EQ(back.eks->raw, c.written);
    EXPECT_EQ(WriteSpec(back), spec);
  }
  // A bad byte outside a string is no JSON value at all.
  ClusterSpec bad;
  bad.type = "aws-eks";
  bad.eks.emplace().raw = "{\"a\":1\xff}";
  EXPECT_EQ(WriteSpec(bad).rfind("error: json: error calling MarshalJSON for type json.RawMessage: ", 0), 0u) << WriteSpec(bad);
}

TEST(ClusterSpecJson, TypedConfigMissingOrNull) {
  // A typed configuration has to be parsed, and a missing one is parsed as empty text, hence this
  // message. EKS accepts the same omission. A null does select the member, as an empty record, so
  // it is written back as {} and not as null.
  EXPECT_EQ(ReadError(R"({"type":"aks"})"), "unexpected end of JSON input");
  auto s = Read(R"({"type":"aks","config":null})");
  ASSERT_TRUE(s.aks);
  EXPECT_EQ(WriteSpec(s), R"({"type":"aks","config":{}})");

  // A type whose member is not held writes null; a member of another type is not written.
  ClusterSpec mixed;
  mixed.type = "imported";
  mixed.aks.emplace().kind = "aksClusterConfig";
  EXPECT_EQ(WriteSpec(mixed), R"({"type":"imported","config":null})");
}

// Reading into a spec already in use must drop the earlier member, or two configurations would be
// held under one type.
TEST(ClusterSpecJson, ReadingReplacesTheHeldMember) {
  ClusterSpec s = Read(R"({"type":"aks","config":{"kind":"k"}})");
  ASSERT_TRUE(s.UnmarshalJSON(R"({"type":"imported","config":{"kubernetesProvider":"OTHER"}})"));
  EXPECT_FALSE(s.aks);
  ASSERT_TRUE(s.imported);
  EXPECT_EQ(s.imported->kubernetesProvider, "OTHER");
}

TEST(ClusterSpecJson, NewerFormsWin) {
  auto s = Read(R"({"type":"imported","config":{},"blueprintConfig":{"name":"old"},"blueprint":{"name":"new","version":"v1"},)"
                R"("proxyConfig":{"httpProxy":"old"},"proxy":{"httpProxy":"new","enabled":true}})");
  EXPECT_FALSE(s.blueprintConfig);
  EXPECT_EQ(s.blueprint->name, "new");
  EXPECT_FALSE(s.proxyConfig);
  EXPECT_EQ(s.proxy->httpProxy, "new");

  // Reading into a fresh spec keeps one form of each pair, so a spec with both is built by hand to
  // test the writer's own preference.
  ClusterSpec both;
  both.type = "imported";
  both.imported.emplace();
  both.blueprintConfig.emplace().name = "old";
  both.blueprint.emplace().name = "new";
  both.proxyConfig.emplace().httpProxy = "old";
  both.proxy.emplace().httpProxy = "new";
  EXPECT_EQ(WriteSpec(both), R"({"type":"imported","config":{},"blueprint":{"name":"new"},"proxy":{"httpProxy":"new"}})");

  auto older = Read(R"({"type":"imported","config":{},"blueprintConfig":{"name":"old"},"proxyConfig":{"noProxy":"x"}})");
  EXPECT_EQ(older.blueprintConfig->name, "old");
  // The older forms have their own places in the key order: blueprintConfig before type, and
  // proxyConfig between type and config. The newer ones follow config.
  EXPECT_EQ(WriteSpec(older),
            R"({"blueprintConfig":{"name":"old"},"type":"imported","proxyConfig":{"noProxy":"x"},"config":{}})");
}

TEST(ClusterSpecJson, KeyOrderCaseAndUnknownKeys) {
  // Keys match without regard to case, and "extra" matches no field and is dropped. Output uses
  // the standard spelling and order, whatever the input had.
  auto s = Read(R"({"CrossAccountRoleArn":"arn:r","GATEWAY":{"name":"gw","id":"1"},"Type":"imported","CONFIG":)"
                R"({"location":"aws/us-east-1"},"sharing":{"enabled":true,"projects":[{"name":"p2"}]},"extra":1,)"
                R"("cloudcredentials":"c"})");
  EXPECT_EQ(s.crossAccountRoleArn, "arn:r");
  EXPECT_EQ(s.gateway->id, "1");
  EXPECT_EQ(WriteSpec(s), R"({"sharing":{"enabled":true,"projects":[{"name":"p2"}]},"cloudCredentials":"c",)"
                      R"("type":"imported","config":{"location":"aws/us-east-1"},"gateway":{"name":"gw","id":"1"},)"
                      R"("crossAccountRoleArn":"arn:r"})");
}

TEST(ClusterSpecJson, DecodingErrorsComeBackUnchanged) {
  EXPECT_EQ(ReadError(R"({"type":"aks","sharing":"everyone"})"),
            "json: cannot unmarshal string into Go struct field clusterSpec.sharing of type infrapb.Sharing");
  // A number is quoted in the message with its value, whereas a string is named by kind alone, as
  // with sharing above. The shared members are read before the type is looked up, so this error
  // comes ahead of "invalid cluster type".
  EXPECT_EQ(ReadError(R"({"type":5})"),
            "json: cannot unmarshal number 5 into Go struct field clusterSpec.type of type string");
  EXPECT_EQ(ReadError(R"("aks")"), "json: cannot unmarshal string into Go value of type infrapb.clusterSpec");
  // The configuration's own reader reports a wrong shape inside it.
  EXPECT_NE(ReadError(R"({"type":"aks","config":"x"})"), "no error");
  EXPECT_NE(ReadError(R"({"type":"aks","config":{"spec":{"resourceGroupName":1}}})"), "no error");
}

// The type and the chosen member are separate fields of the record, so both are checked after the
// round trip. The final comparison covers the remaining fields.
TEST(ClusterSpecJson, BinaryFormKeepsTheVariant) {
  ClusterSpec s = Read(R"({"type":"aws-eks","config":{"a":1}})");
  auto bin = s.Marshal();
  ASSERT_TRUE(bin);
  ClusterSpec back;
  ASSERT_TRUE(back.Unmarshal(*bin));
  EXPECT_EQ(back.type, "aws-eks");
  EXPECT_EQ(back.eks->raw, R"({"a":1})");
  EXPECT_TRUE(back == s);
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
