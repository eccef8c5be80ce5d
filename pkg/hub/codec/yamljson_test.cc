#include "pkg/hub/codec/yamljson.h"

#include <gtest/gtest.h>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "utils/yaml/hostile_texts.h"

namespace tkctl::hub::codec {
namespace {

using Json = utils::json::Value;
namespace hostile = utils::yaml::hostile;

Json J(const char* text) { return Json::parse(text); }

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

TEST(YAMLToJSON, ConversionRules) {
  struct {
    const char* yaml;
    const char* json;
  } cases[] = {
      // Keys sorted at every level; a key that is not a text becomes its value's text.
      {"b: 1\na: {d: 2, c: 3}\n", R"({"a":{"c":3,"d":2},"b":1})"},
      {"yes: 1\n010: 2\n1.30: 3\n~: 4\n1.123456789: 5\n", R"({"1.1234568":5,"1.3":3,"8":2,"null":4,"true":1})"},
      // YAML 1.1 scalars, sexagesimal integers included; quoted and block scalars are texts.
      {"[on, 'on', \"010\", 010, 190:20:30, 0x1_F, 1e3]", R"([true,"on","010",8,685230,31,1000.0])"},
      {"a: |\n  yes\n", R"({"a":"yes\n"})"},
      // Core tags resolve like plain scalars; !!str and unknown tags keep the text.
      {"[!!int abc, !!str 12, !custom 12, !!float 1, !!bool yes]", R"(["abc","12","12",1,true])"},
      {"a: &x {k: v}\nb: *x\n", R"({"a":{"k":"v"},"b":{"k":"v"}})"},
      {"base: &b {p: 1, q: 2}\nitem: {<<: *b, q: 3}\n", R"({"base":{"p":1,"q":2},"item":{"p":1,"q":3}})"},
      {"a: 1\na: 2\n", R"({"a":2})"},
      {"", "null"},
      {"a:\n", R"({"a":null})"},
      {"a: \"\"\n", R"({"a":""})"},
  };
  for (const auto& c : cases) {
    auto got = YAMLToJSON(c.yaml);
    ASSERT_TRUE(got) << c.yaml << ": " << got.error().Text();
    EXPECT_EQ(got->dump(), J(c.json).dump()) << c.yaml;
  }
  for (const char* bad : {"a: .inf\n", "[-.Inf]\n", "{.nan: 1}\n", "a: [1,\n", "a: *nope\n"}) {
    auto got = YAMLToJSON(bad);
    ASSERT_FALSE(got) << bad;
  }
  EXPECT_EQ(YAMLToJSON("a: .inf\n").error().Text(), "json: unsupported value: .inf");
}

// Keys longer than readers take as implicit keys are written so that they read back.
TEST(JSONToYAML, LongKeysReadBack) {
  const std::string key(2000, 'k');
  const std::string quoted_key = "yes" + std::string(1997, ' ') + "x";  // written with quotes
  Json doc = Json::object();
  // In sorted key order, as the reader gives them.
  doc[key] = "v";
  doc["nested"] = Json::object({{key, Json::object({{"a", 1}, {key, Json::array({Json::object({{key, true}})})}})}});
  doc["short"] = Json::object();
  doc[quoted_key] = Json::array({1, 2});
  const std::string text = JSONToYAML(doc);
  auto back = YAMLToJSON(text);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_TRUE(*back == doc);  // (not printed: the keys are long)
  EXPECT_EQ(JSONToYAML(*back), text);
}

// Characters that YAML does not allow raw in a document, or reads as line breaks, are written
// as escapes inside double quotes, and the text reads back as it was.
TEST(JSONToYAML, UnprintableCharactersAreEscaped) {
  struct {
    const char* text;
    const char* yaml;
  } cases[] = {
      {"a\x7F" "b", R"("a\x7Fb")"},
      {"\xC2\x80" "c1", R"("\x80c1")"},
      {"next\xC2\x85line", R"("next\Nline")"},
      {"\xC2\x9F", R"("\x9F")"},
      {"line\xE2\x80\xA8sep", R"("line\Lsep")"},
      {"para\xE2\x80\xA9sep", R"("para\Psep")"},
      {"bom\xEF\xBB\xBF", R"("bom\uFEFF")"},
      {"\xEF\xBF\xBE", R"("\uFFFE")"},
      {"tab\tand\x01", R"("tab\tand\x01")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaml);
    const Json doc = Json::object({{"k", c.text}});
    const std::string text = JSONToYAML(doc);
    EXPECT_EQ(text, std::string("k: ") + c.yaml + "\n");
    auto back = YAMLToJSON(text);
    ASSERT_TRUE(back) << back.error().Text();
    EXPECT_EQ(back->at("k"), c.text);
  }
}

// "<<" is a merge key to every YAML reader: as a key or a value it is quoted, and reads back as
// the text it was.
TEST(JSONToYAML, MergeKeyTextIsQuoted) {
  const Json doc = J(R"({"labels":{"<<":"x","<<<":"y","a":"<<"}})");  // in the order the reader gives
  const std::string text = JSONToYAML(doc);
  EXPECT_EQ(text, "labels:\n  \"<<\": x\n  <<<: \"y\"\n  a: \"<<\"\n");
  auto back = YAMLToJSON(text);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ(*back, doc);
}

// The shapes that make a reader spend far more than the size of its input: each is refused
// with an error naming the limit, at once.
TEST(YAMLToJSON, HostileDocumentsAreRefused) {
  const std::string laughs = hostile::BillionLaughs();
  const char* kExcessive = "yaml: document contains excessive aliasing: it expands past ";

  struct {
    const char* name;
    std::string yaml;
    const char* error;
  } cases[] = {
      {"nested aliases", laughs, kExcessive},
      {"copies of a long text", hostile::CopiesOfALongText(), kExcessive},
      {"deep nesting", hostile::NestedLists(1001), "yaml: exceeded max depth of nesting"},
      {"invalid UTF-8", "name: caf\xE9\n", "yaml: invalid UTF-8 at byte 9: "},
  };
  for (const auto& c : cases) {
    auto got = YAMLToJSON(c.yaml);
    ASSERT_FALSE(got) << c.name;
    EXPECT_TRUE(StartsWith(got.error().Text(), c.error)) << c.name << ": " << got.error().Text();
  }
  EXPECT_TRUE(YAMLToJSON(hostile::NestedLists(1000)));

  // Through the codec, as a resource file reaches it.
  Scheme scheme;
  ASSERT_TRUE(fake::AddToScheme(scheme));
  auto decoded = NewYAMLCodec(scheme)->Decode(laughs);
  ASSERT_FALSE(decoded);
  EXPECT_TRUE(StartsWith(decoded.error().Text(), "error converting YAML to JSON: yaml: document contains excessive"))
      << decoded.error().Text();
}

}  // namespace
}  // namespace tkctl::hub::codec
