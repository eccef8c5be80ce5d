#include "pkg/hub/codec/codec.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub::codec {
namespace {

using fake::FakeHub;
using fake::FakeHubList;

class CodecTest : public ::testing::Test {
 protected:
  CodecTest() { EXPECT_TRUE(fake::AddToScheme(scheme_)); }
  Scheme scheme_;
  std::unique_ptr<Codec> json_ = NewJSONLCodec(scheme_);
  std::unique_ptr<Codec> yaml_ = NewYAMLCodec(scheme_);
};

TEST_F(CodecTest, DecodeJsonOverDefaults) {
  auto hub = json_->Decode(
      R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","xyz":1,"metadata":{"name":"a","project":"p"},)"
      R"("SPEC":{"Files":[{"name":"f","data":"aGVsbG8="}]}})");
  ASSERT_TRUE(hub) << hub.error().Text();
  auto* f = dynamic_cast<FakeHub*>(hub->get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetMetadata()->name, "a");
  EXPECT_EQ(f->spec->files.at(0).data, "hello");

  // Without metadata in the document, the defaulter's empty metadata stays.
  auto bare = json_->Decode(R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3"})");
  ASSERT_TRUE(bare);
  EXPECT_NE((*bare)->GetMetadata(), nullptr);
  // metadata null makes it absent.
  auto nulled = json_->Decode(R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","metadata":null})");
  ASSERT_TRUE(nulled);
  EXPECT_EQ((*nulled)->GetMetadata(), nullptr);
}

TEST_F(CodecTest, DecodeErrors) {
  auto none = json_->Decode("{}");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Text(), "apiversion or kind not registered: apiVersion=./, Kind=");
  EXPECT_FALSE(json_->Decode(R"({"kind":"FakeHubList","apiVersion":"fake.plexora/v3"})"));
  EXPECT_FALSE(json_->Decode(R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","metadata":{"Name":"x"}})"));
  EXPECT_FALSE(json_->Decode(R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","metadata":{"labels":{"a":1}}})"));
  EXPECT_FALSE(json_->Decode(R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","spec":{"files":{}}})"));
  EXPECT_FALSE(json_->Decode(R"({"kind":5})"));

  auto list = json_->DecodeList(R"({"kind":"FakeHubList","apiVersion":"fake.plexora/v3","metadata":{"count":1},)"
                                R"("items":[{"kind":"FakeHub","metadata":{"name":"x"}}]})");
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ((*list)->GetKind(), "FakeHubList");
  EXPECT_EQ((*list)->GetMetadata()->count, 1);
  ASSERT_EQ((*list)->GetHubs().size(), 1u);
  EXPECT_EQ((*list)->GetHubs()[0]->GetMetadata()->name, "x");
}

// apiVersion and kind are read as the JSON reader reads the whole document: a repeated key
// counts by its last text value (a null is passed over), escapes in keys and values are read,
// a value that is not a text fails naming the field, a byte that is not UTF-8 reads as U+FFFD
// in a text, and a text that is not JSON fails with the reader's error, whatever the rest of the
// document holds.
TEST_F(CodecTest, DecodeReadsTheTypeAsTheWholeDocumentReadsIt) {
  struct Case {
    std::string text;
    std::string error;  // empty: decodes to a FakeHub named "a"
  };
  const std::vector<Case> cases = {
      {R"({"apiVersion":"x/v1","kind":"FakeHub","apiVersion":"fake.plexora/v3","metadata":{"name":"a"}})", ""},
      {R"( {"kind":"FakeHub","apiVersion":"fake.plexora/v3","kind":null,"metadata":{"name":"a"}} )", ""},
      {R"({"api\u0056ersion":"fake.plexora\/v3","\u006bind":"Fake\u0048ub","metadata":{"name":"a"}})", ""},
      {R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","metadata":{"name":"a"},"x":[1,{"kind":"Other"}]})", ""},
      {R"({"kind":["FakeHub"],"apiVersion":"fake.plexora/v3"})",
       "json: cannot unmarshal array into field typeMeta.kind of type string"},
      {R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","metadata":{"name":"a"},})",
       "parse error at line 1, column 74: syntax error while parsing object key - unexpected '}'; expected string "
       "literal"},
      // A byte that is not UTF-8 reads as U+FFFD in a text, and is no JSON outside one.
      {"{\"kind\":\"FakeHub\",\"apiVersion\":\"fake.plexora/v3\",\"x\":\"\xff\",\"metadata\":{\"name\":\"a\"}}", ""},
      {"{\"kind\":\"FakeHub\",\"apiVersion\":\"fake.plexora/v3\",\"x\":\xff}",
       "parse error at line 1, column 54: syntax error while parsing value - invalid literal; last read: "
       "'\"x\":\xef\xbf\xbd'"},
      {R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3"} {})",
       "parse error at line 1, column 51: syntax error while parsing value - unexpected '{'; expected end of input"},
  };
  for (const Case& c : cases) {
    auto hub = json_->Decode(c.text);
    if (c.error.empty()) {
      ASSERT_TRUE(hub) << c.text << ": " << hub.error().Text();
      EXPECT_EQ((*hub)->GetMetadata()->name, "a") << c.text;
      continue;
    }
    ASSERT_FALSE(hub) << c.text;
    EXPECT_EQ(hub.error().Text(), c.error) << c.text;
  }
}

TEST_F(CodecTest, YamlScalarsInTextFields) {
  const char* doc = R"(apiVersion: fake.plexora/v3
kind: FakeHub
metadata:
  name: demo
spec:
  files:
  - name: yes
    mountPath: 010
  - name: 1.30
    mountPath: 1.123456789
  - name: "yes"
    mountPath: '010'
  - name: 42
    mountPath: off
)";
  auto hub = yaml_->Decode(doc);
  ASSERT_TRUE(hub) << hub.error().Text();
  const auto& files = dynamic_cast<FakeHub&>(**hub).spec->files;
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].name, "true");
  EXPECT_EQ(files[0].mountPath, "8");  // YAML 1.1 octal
  EXPECT_EQ(files[1].name, "1.3");
  EXPECT_EQ(files[1].mountPath, "1.1234568");
  EXPECT_EQ(files[2].name, "yes");
  EXPECT_EQ(files[2].mountPath, "010");
  EXPECT_EQ(files[3].name, "42");
  EXPECT_EQ(files[3].mountPath, "false");
}

TEST_F(CodecTest, YamlNoCoercionBelowMetadata) {
  auto hub = yaml_->Decode("apiVersion: fake.plexora/v3\nkind: FakeHub\nmetadata:\n  labels:\n    a: yes\n");
  ASSERT_FALSE(hub);
  EXPECT_EQ(hub.error().Text().rfind("error unmarshaling JSON: ", 0), 0u) << hub.error().Text();
  auto quoted = yaml_->Decode("apiVersion: fake.plexora/v3\nkind: FakeHub\nmetadata:\n  labels:\n    a: \"yes\"\n");
  ASSERT_TRUE(quoted) << quoted.error().Text();
  EXPECT_EQ((*quoted)->GetMetadata()->labels.at("a"), "yes");
  // Bools do not become text in a bool field's place either: sensitive must be a bool.
  EXPECT_FALSE(yaml_->Decode("apiVersion: fake.plexora/v3\nkind: FakeHub\nspec:\n  files:\n  - sensitive: abc\n"));
}

TEST_F(CodecTest, YamlErrors) {
  auto bad = yaml_->Decode("a: [1,\n");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text().rfind("error converting YAML to JSON: ", 0), 0u) << bad.error().Text();
  auto inf = yaml_->Decode("apiVersion: fake.plexora/v3\nkind: FakeHub\nspec:\n  files:\n  - name: .inf\n");
  ASSERT_FALSE(inf);
  EXPECT_EQ(inf.error().Text().rfind("error converting YAML to JSON: ", 0), 0u);
  EXPECT_EQ(yaml_->Decode("").error().Text(), "apiversion or kind not registered: apiVersion=./, Kind=");
}

TEST_F(CodecTest, EncodeAppliesSwitchesToCallersObject) {
  FakeHub h;
  fake::defaultFakeHub(h);
  h.metadata.mutable_get()->name = "n";
  h.metadata.mutable_get()->id = "id1";
  h.metadata.mutable_get()->projectID = "p1";
  h.metadata.mutable_get()->annotations = {{"corvane/lineage", "x"}, {"keep", "<&>"}};
  h.metadata.mutable_get()->modifiedAt = record::Timestamp{1, 0};
  auto none = json_->Encode(h, {});
  ASSERT_TRUE(none);
  EXPECT_EQ(*none,
            R"({"apiVersion":"fake.plexora/v3","kind":"FakeHub","metadata":{"name":"n","annotations":)"
            R"({"corvane/lineage":"x","keep":"\u003c\u0026\u003e"},"id":"id1","modifiedAt":"1970-01-01T00:00:01Z",)"
            R"("projectID":"p1"},"spec":{}})");
  auto out = json_->Encode(h, EncodeOptions{.ExcludeID = true, .ExcludeLineage = true});
  ASSERT_TRUE(out);
  EXPECT_EQ(h.metadata.mutable_get()->id, "");
  EXPECT_EQ(h.metadata.mutable_get()->annotations.size(), 1u);
  EXPECT_EQ(h.metadata.mutable_get()->projectID, "p1");

  auto remover = NewJSONLCodec(scheme_, true);
  ASSERT_TRUE(remover->Encode(h, {}));
  EXPECT_FALSE(h.metadata.mutable_get()->modifiedAt);
}

TEST_F(CodecTest, EncodeLists) {
  EXPECT_EQ(*json_->EncodeList({}, {}), "null");
  EXPECT_EQ(*json_->EncodeList({}, {}, {&FakeHub::StaticType()}),
            R"({"apiVersion":"fake.plexora/v3","kind":"FakeHubList"})");
  FakeHub a, b;
  fake::defaultFakeHub(a);
  fake::defaultFakeHub(b);
  a.metadata.mutable_get()->name = "a";
  b.metadata.mutable_get()->name = "b";
  b.metadata.mutable_get()->id = "x";
  auto out = json_->EncodeList({&a, &b}, EncodeOptions{.ExcludeID = true});
  ASSERT_TRUE(out);
  EXPECT_EQ(b.metadata.mutable_get()->id, "");
  auto back = json_->DecodeList(*out);
  ASSERT_TRUE(back);
  ASSERT_EQ((*back)->GetHubs().size(), 2u);
  EXPECT_EQ((*back)->GetHubs()[1]->GetMetadata()->name, "b");
  // The objects are lent to the list while it is written, not copied, and come back whole:
  // objects of their own and the item views of a list alike.
  EXPECT_EQ(a.metadata.mutable_get()->name, "a");
  EXPECT_EQ(b.metadata.mutable_get()->name, "b");
  std::vector<Hub*> views = (*back)->GetHubs();
  auto again = json_->EncodeList(views, {});
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *out);
  EXPECT_EQ(views[0]->GetMetadata()->name, "a");
  EXPECT_EQ(*json_->EncodeList(views, {}), *out);
  // One object given twice is written twice and kept.
  auto twice = json_->EncodeList({&a, &a}, {});
  ASSERT_TRUE(twice);
  auto twice_back = json_->DecodeList(*twice);
  ASSERT_TRUE(twice_back);
  ASSERT_EQ((*twice_back)->GetHubs().size(), 2u);
  EXPECT_EQ((*twice_back)->GetHubs()[1]->GetMetadata()->name, "a");
  EXPECT_EQ(a.metadata.mutable_get()->name, "a");

  ResourceList rl{commonpb::ListMetadata{2, 0, 10}, {&a}};
  EXPECT_EQ(*json_->EncodeResourceList(rl),
            R"({"apiVersion":"fake.plexora/v3","kind":"FakeHubList","metadata":{"count":2,"limit":10},)"
            R"("items":[{"apiVersion":"fake.plexora/v3","kind":"FakeHub","metadata":{"name":"a"},"spec":{}}]})");
  EXPECT_EQ(*json_->EncodeResourceList(ResourceList{}), "null");

  Scheme empty;
  auto unreg = NewJSONLCodec(empty)->EncodeList({&a}, {});
  ASSERT_FALSE(unreg);
  EXPECT_EQ(unreg.error().Text(), "apiversion or kind not registered: FakeHub");
}

TEST_F(CodecTest, YamlEncodeSortsKeysAndRoundTrips) {
  FakeHub h;
  fake::defaultFakeHub(h);
  h.metadata.mutable_get()->name = "yes";
  h.metadata.mutable_get()->labels = {{"b", "010"}, {"a", "x: y"}};
  commonpb::File f;
  f.name = "f";
  f.data = "hi";
  f.sensitive = true;
  h.spec.mutable_get()->files = {f};
  auto out = yaml_->Encode(h, {});
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, R"(apiVersion: fake.plexora/v3
kind: FakeHub
metadata:
  labels:
    a: "x: y"
    b: "010"
  name: "yes"
spec:
  files:
  - data: aGk=
    name: f
    sensitive: true
)");
  auto back = yaml_->Decode(*out);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ(dynamic_cast<FakeHub&>(**back).metadata, h.metadata);
  EXPECT_EQ(dynamic_cast<FakeHub&>(**back).spec->files, h.spec->files);
  EXPECT_EQ(yaml_->Extension(), "yaml");
  EXPECT_EQ(yaml_->ContentType(), "application/yaml");
  EXPECT_EQ(json_->Extension(), "json");
  EXPECT_EQ(json_->ContentType(), "application/json");
}

// A list read one item at a time reads what the whole list reads, or fails as it fails, and is
// written as EncodeList writes the whole list's items: whatever the members' order, the spelling
// or repetition of the items, null items, no items, an item that cannot be read, or a text that
// is not one JSON object.
TEST_F(CodecTest, ListItemsReadAndWriteAsTheWholeList) {
  const std::string head = R"({"kind":"FakeHubList","apiVersion":"fake.plexora/v3",)";
  const std::string a = R"({"kind":"FakeHub","metadata":{"name":"a"},"spec":{"files":[{"name":"f","data":"aGk="}]}})";
  const std::string b = R"({"apiVersion":"fake.plexora/v3","metadata":{"name":"b","labels":{"x":"y"}}})";
  const std::vector<std::string> texts = {
      head + R"("metadata":{"count":2},"items":[)" + a + "," + b + "]}",
      head + R"( "items" : [ )" + b + " , " + a + R"( ] , "metadata":{"count":7} } )",
      head + R"("metadata":{"count":0}})",
      head + R"("items":[]})",
      head + R"("items":null})",
      head + R"("items":[)" + a + ",null]}",
      head + R"("items":[)" + a + R"(],"items":[)" + b + "]}",
      head + R"("Items":[)" + a + "]}",
      head + R"("items":[)" + a + R"(,{"metadata":{"labels":{"a":1}}},{"spec":{"files":{}}}]})",
      head + R"("items":[)" + a + ",5]}",
      head + R"("metadata":{"count":"x"},"items":[)" + a + "]}",
      head + R"("items":[)" + a + "],}",
      head + R"("items":[)" + a + "]} {}",
      // Half a surrogate pair, unpaired, in an item's key or text: no JSON to the whole reading;
      // a whole pair is a character.
      head + R"("items":[{"k\uDaef":"x","metadata":{"name":"a"}}]})",
      head + R"("items":[{"metadata":{"name":"a\udc00b"}}]})",
      head + R"("items":[{"metadata":{"name":"a\ud83d\ude00b"}}]})",
      R"({"kind":"FakeHub","apiVersion":"fake.plexora/v3","items":[]})",
      "[1]",
  };
  for (const std::string& text : texts) {
    auto whole = json_->DecodeList(text);
    auto listing = DecodeListItems(scheme_, text);
    auto each = [](Hub&) { return utils::Result<void>(); };
    utils::Result<ListText> written = listing ? WriteListItems(*listing, 100, each, false)
                                              : utils::Result<ListText>(std::unexpected(listing.error()));
    if (!whole || !written) {
      ASSERT_FALSE(whole) << text;
      ASSERT_FALSE(written) << text;
      EXPECT_EQ(written.error().Text(), whole.error().Text()) << text;
      continue;
    }
    auto expected = json_->EncodeList((*whole)->GetHubs(), {});
    ASSERT_TRUE(expected) << text;
    std::string joined = written->text;
    if (!written->items.empty()) {
      std::string items = "[";
      for (size_t i = 0; i < written->items.size(); ++i) items.append(i > 0 ? "," : "").append(written->items[i]);
      joined.replace(written->at, written->end - written->at, items + "]");
    }
    EXPECT_EQ(joined, *expected) << text;
    EXPECT_EQ(listing->size(), (*whole)->GetHubs().size()) << text;
    const auto* count = (*whole)->GetMetadata();
    const auto* read = listing->Envelope().GetMetadata();
    ASSERT_EQ(count == nullptr, read == nullptr) << text;
    if (count != nullptr) {
      EXPECT_EQ(read->count, count->count) << text;
    }
  }
  // A listing's items are handed to `each` before they are written, only as many as asked for,
  // and are spent once written.
  auto listing = DecodeListItems(scheme_, texts[0]);
  ASSERT_TRUE(listing);
  auto first = listing->Item(0);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)->GetMetadata()->name, "a");
  auto rename = [](Hub& h) {
    h.GetMetadata()->name += "-seen";
    return utils::Result<void>();
  };
  auto one = WriteListItems(*listing, 1, rename, false);
  ASSERT_TRUE(one);
  ASSERT_EQ(one->items.size(), 1u);
  EXPECT_NE(one->items[0].find(R"("name":"a-seen")"), std::string_view::npos) << one->items[0];
  EXPECT_FALSE(listing->Item(1));
}

TEST(ResolvePlainScalar, Yaml11) {
  struct Case {
    const char* in;
    const char* json;
  } cases[] = {
      {"y", "true"},     {"On", "true"},   {"NO", "false"},  {"off", "false"}, {"~", "null"},   {"", "null"},
      {"Null", "null"},  {"010", "8"},     {"0x1F", "31"},   {"0b101", "5"},   {"1_000", "1000"}, {"-12", "-12"},
      {"190:20:30", "685230"}, {"1.5", "1.5"}, {"1e3", "1000.0"}, {"0.", "0.0"}, {"abc", "\"abc\""},
      {"09", "\"09\""},  {"1.2.3", "\"1.2.3\""}, {"+7", "7"},   {"yess", "\"yess\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePlainScalar(c.in).dump(), c.json) << c.in;
}

}  // namespace
}  // namespace tkctl::hub::codec
