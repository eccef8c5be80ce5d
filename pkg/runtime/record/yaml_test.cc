// Records read from YAML resource files: exact YAML keys (declared, or the member name in lower
// case), embedded headers at the holder's level or under their own key, unknown keys ignored,
// YAML 1.1 scalars converted to the field's kind (plain scalars read for texts as written), and
// wrong types failing with a text.
#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/table.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::record {
namespace {

using testdata::Sample;
using testdata::YamlDoc;

TEST(YamlKeys, GeneratedRowsKeepTheirSizeAndCarryTheKeyBehindTheJsonKey) {
  // The key travels behind the JSON key in the table's strings; the row does not grow.
  static_assert(sizeof(FieldInfo) == 40);
  const MessageTable& t = YamlDoc::kTable;
  const FieldInfo* f = FindField(t, 3);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(FieldJson(t, *f), "display_name");
  EXPECT_STREQ(YamlKey(t, *f), "displayName");
  EXPECT_STREQ(YamlKey(t, *FindField(t, 4)), "title");  // member Title, lower case
  EXPECT_TRUE(FindField(t, 1)->flags & kYamlInline);
  EXPECT_STREQ(YamlKey(t, *FindField(t, 2)), "caller");
  EXPECT_STREQ(YamlKey(Sample::kTable, *FindField(Sample::kTable, 17)), "inlineleaf");
}

TEST(UnmarshalYAML, DeclaredKeysEmbeddedHeadersAndUnknownKeys) {
  YamlDoc d;
  auto r = d.UnmarshalYAML(R"(
apiVersion: v3
kind: Doc
caller:
  orgID: 0x10
  user: ann
  extra: ignored
displayName: Shown
title: The title
leaf:
  name: one
  count: 7
  tags: [a, b]
items:
  - name: x
  - {name: z, count: 2}
unknown: {deep: [1, 2]}
)");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(d.yaml_type.api_version, "v3");
  EXPECT_EQ(d.yaml_type.kind, "Doc");
  EXPECT_EQ(d.yaml_caller.org_id, 16);
  EXPECT_EQ(d.yaml_caller.user, "ann");
  EXPECT_EQ(d.display_name, "Shown");
  EXPECT_EQ(d.Title, "The title");
  ASSERT_TRUE(d.leaf);
  EXPECT_EQ(d.leaf->name, "one");
  EXPECT_EQ(d.leaf->count, 7);
  EXPECT_EQ(d.leaf->tags, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(d.items.size(), 2u);
  EXPECT_EQ(d.items[0].name, "x");
  EXPECT_EQ(d.items[1].count, 2);
}

TEST(UnmarshalYAML, KeysAreExactAndJsonKeysAreNotYamlKeys) {
  YamlDoc d;
  // Neither another letter case nor the JSON key reaches a field; an embedded header with a
  // key of its own is not read from the holder's level.
  auto r = d.UnmarshalYAML("APIVERSION: v1\nDisplayName: no\ndisplay_name: no\nTitle: no\nuser: no\norgID: 3\n");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(d, YamlDoc{});
}

TEST(UnmarshalYAML, EveryKindByItsLowerCaseMemberName) {
  Sample s;
  auto r = s.UnmarshalYAML(R"(
text: hello
data: aGk=
flag: yes
i32: -0b101
i64: 0o17
u64: 18446744073709551615
fl: 1.5
db: .inf
color: Blue
inlineleaf: {name: in}
optleaf: {name: opt}
leafmap:
  k: {name: v, count: 3}
nummap: {1: 2}
labels: {a: b}
flags: {x: off}
created: 2024-05-06T07:08:09.5+02:00
modified: 2024-01-01T00:00:00Z
colors: [Green, Blue]
maybe: 0
packedints: [1, 0x2]
inlineLeaf: {name: json-key-ignored}
)");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(s.text, "hello");
  EXPECT_EQ(s.data, "hi");
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.i32, -5);
  EXPECT_EQ(s.i64, 15);
  EXPECT_EQ(s.u64, 18446744073709551615u);
  EXPECT_EQ(s.fl, 1.5f);
  EXPECT_EQ(s.color, testdata::Color::Blue);
  EXPECT_EQ(s.inline_leaf.name, "in");
  ASSERT_TRUE(s.opt_leaf);
  EXPECT_EQ(s.opt_leaf->name, "opt");
  ASSERT_EQ(s.leaf_map.count("k"), 1u);
  ASSERT_TRUE(s.leaf_map["k"]);
  EXPECT_EQ(s.leaf_map["k"]->count, 3);
  EXPECT_EQ(s.num_map, (std::map<int64_t, int32_t>{{1, 2}}));
  EXPECT_EQ(s.labels, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(s.flags, (std::map<std::string, bool>{{"x", false}}));
  EXPECT_EQ(s.created.seconds, 1714972089);
  EXPECT_EQ(s.created.nanos, 500000000);
  EXPECT_EQ(s.created.offset, 7200);
  ASSERT_TRUE(s.modified);
  EXPECT_EQ(s.modified->seconds, 1704067200);
  EXPECT_EQ(s.colors, (std::vector<int32_t>{1, 2}));
  ASSERT_TRUE(s.maybe);
  EXPECT_EQ(*s.maybe, 0);
  EXPECT_EQ(s.packed_ints, (std::vector<int32_t>{1, 2}));
}

TEST(UnmarshalYAML, ReadsOnTopAndEmptyDocumentsChangeNothing) {
  YamlDoc d;
  d.Title = "kept";
  ASSERT_TRUE(d.UnmarshalYAML("displayName: new\n").has_value());
  EXPECT_EQ(d.Title, "kept");
  EXPECT_EQ(d.display_name, "new");
  ASSERT_TRUE(d.UnmarshalYAML("").has_value());
  ASSERT_TRUE(d.UnmarshalYAML("# only a comment\n").has_value());
  EXPECT_EQ(d.display_name, "new");
}

TEST(UnmarshalYAML, WrongTypesFailWithTheirText) {
  struct Case {
    const char* doc;
    const char* text;  // part of the error text
  };
  const Case cases[] = {
      {"- a\n- b\n", "yaml: cannot read a sequence into record"},
      {"leaf: text\n", "yaml: leaf: cannot read a string into record"},
      {"items: [1]\n", "yaml: items[0]: cannot read a number into record"},
      {"title: [a]\n", "yaml: "},
      {"title: {a: 1}\n", "yaml: "},
      {"title: !!int 12\n", "unmarshal number"},  // explicitly a number, not a text
      {"leaf: {count: many}\n", "yaml: "},
      {"leaf: {count: \"7\"}\n", "yaml: "},
      {"leaf: {count: 1.10}\n", "unmarshal number 1.1"},
      {"leaf: {count: yes}\n", "unmarshal bool"},
      {"title: [unclosed\n", "yaml: line"},
  };
  for (const auto& c : cases) {
    YamlDoc d;
    auto r = d.UnmarshalYAML(c.doc);
    ASSERT_FALSE(r.has_value()) << c.doc;
    EXPECT_NE(r.error().Text().find(c.text), std::string::npos) << c.doc << " -> " << r.error().Text();
  }
  Sample s;
  auto r = s.UnmarshalYAML("i32: 1.5\n");
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().Text().find("yaml: "), std::string::npos) << r.error().Text();
  r = s.UnmarshalYAML("created: yesterday\n");
  ASSERT_FALSE(r.has_value());
}

TEST(UnmarshalYAML, PlainScalarsForTextsAreReadAsWritten) {
  Sample s;
  s.text = "kept";
  auto r = s.UnmarshalYAML(R"(
unknown: &v 1.10
names: [1.10, yes, 007, "1.10", plain, 0x1F, *v]
labels:
  010: 1e3
  1.50: on
  <<: {m: 2.0}
flags: {1.50: on, y: no}
leafmap:
  007: {name: 1.10, count: 0x10, tags: [true, ~, -.inf]}
nummap: {010: 0x2}
i32: 0o17
fl: 1.10
flag: on
text: ~
)");
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  EXPECT_EQ(s.names, (std::vector<std::string>{"1.10", "yes", "007", "1.10", "plain", "0x1F", "1.10"}));
  EXPECT_EQ(s.labels, (std::map<std::string, std::string>{{"010", "1e3"}, {"1.50", "on"}, {"m", "2.0"}}));
  // Text keys as written, other values by their kind.
  EXPECT_EQ(s.flags, (std::map<std::string, bool>{{"1.50", true}, {"y", false}}));
  ASSERT_EQ(s.leaf_map.count("007"), 1u);
  EXPECT_EQ(s.leaf_map["007"]->name, "1.10");
  EXPECT_EQ(s.leaf_map["007"]->count, 16);
  EXPECT_EQ(s.leaf_map["007"]->tags, (std::vector<std::string>{"true", "", "-.inf"}));
  // Number keys stay numbers (010 is octal), and so do numbers and booleans for their fields.
  EXPECT_EQ(s.num_map, (std::map<int64_t, int32_t>{{8, 2}}));
  EXPECT_EQ(s.i32, 15);
  EXPECT_EQ(s.fl, 1.1f);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.text, "kept");  // null leaves the field as it is
}

TEST(UnmarshalYAML, OtherKindsKeepTheirRules) {
  struct Case {
    const char* doc;
    const char* text;  // part of the error text
  } cases[] = {
      {"i32: \"5\"\n", "unmarshal string into Go struct field"},
      {"i64: 1.10\n", "unmarshal number 1.1 into"},
      {"flag: \"yes\"\n", "unmarshal string"},
      {"data: 1234\n", "unmarshal number 1234"},  // bytes are not a text
      {"nummap: {1.5: 2}\n", "into map key"},
      {"packedints: [1, \"2\"]\n", "unmarshal string"},
      {"created: 2024\n", "unmarshal number"},
  };
  for (const auto& c : cases) {
    Sample s;
    auto r = s.UnmarshalYAML(c.doc);
    ASSERT_FALSE(r.has_value()) << c.doc;
    EXPECT_NE(r.error().Text().find(c.text), std::string::npos) << c.doc << " -> " << r.error().Text();
  }
}

TEST(MarshalYAML, YamlKeysInFieldOrderAndReadsBack) {
  YamlDoc d;
  d.yaml_type.api_version = "v3";
  d.yaml_caller.org_id = 4;
  d.display_name = "yes";  // a text that reads as another type is quoted
  d.leaf = testdata::Leaf{};
  d.leaf.mutable_get()->name = "l";
  d.items.push_back(testdata::Leaf{});
  d.items[0].tags = {"t"};
  auto out = d.MarshalYAML();
  ASSERT_TRUE(out.has_value()) << out.error().Text();
  EXPECT_EQ(*out,
            "apiVersion: v3\n"
            "caller:\n"
            "  orgID: 4\n"
            "displayName: \"yes\"\n"
            "leaf:\n"
            "  name: l\n"
            "items:\n"
            "- tags:\n"
            "  - t\n");
  YamlDoc back;
  ASSERT_TRUE(back.UnmarshalYAML(*out).has_value());
  EXPECT_EQ(back, d);
}

}  // namespace
}  // namespace tkctl::record
