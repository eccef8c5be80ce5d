// The cost of reading record JSON: one scan checks and indexes the document, and each nested
// record, Struct and Value is read from that scan, so the bytes examined stay a small multiple
// of the document's size however deep it nests.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {
namespace {

using testdata::Tree;

// `records` Trees each holding the next; the innermost holds data with `lists` nested lists
// around a long text, and each level a sibling with data of its own.
std::string DeepTree(int records, int lists, size_t payload) {
  std::string open, close;
  for (int i = 0; i < records; ++i) {
    open += "{\"name\":\"level-" + std::to_string(i) + "\",\"child\":";
    close = ",\"children\":[{\"data\":{\"k\":[1,2,\"x\"]}}]}" + close;
  }
  std::string data = "{\"data\":{\"v\":" + std::string(lists, '[') + "\"" + std::string(payload, 'p') + "\"" +
                     std::string(lists, ']') + "}}";
  return open + data + close;
}

TEST(JsonReadCost, DepthDoesNotMultiplyTheBytesScanned) {
  for (auto [records, lists] : {std::pair{1, 1}, std::pair{200, 1}, std::pair{1, 700}, std::pair{200, 700}}) {
    std::string text = DeepTree(records, lists, 64 * 1024);
    Tree tree;
    uint64_t before = json::ScannedBytes();
    auto r = tree.UnmarshalJSON(text);
    ASSERT_TRUE(r) << r.error().Text();
    uint64_t scanned = json::ScannedBytes() - before;
    // One checking scan of everything, then each string and key once at its own level.
    EXPECT_LE(scanned, 2 * text.size()) << records << " records, " << lists << " lists";
    EXPECT_GE(scanned, text.size());
    // And what was read is the document.
    auto back = tree.MarshalJSON();
    ASSERT_TRUE(back) << back.error().Text();
    EXPECT_EQ(*back, text);
  }
}

TEST(JsonReadCost, HookReadingPartOfTheDocumentUsesItsScan) {
  // A Value read on its own from inside a document being read: no second checking scan.
  std::string text = "{\"v\":" + std::string(500, '[') + "1" + std::string(500, ']') + "}";
  json::Document doc;
  size_t pos = 0;
  ASSERT_TRUE(doc.Scan(text, &pos));
  json::DocumentScope scope(&doc);
  std::string_view inner(text.data() + 5, text.size() - 6);
  Value v;
  uint64_t before = json::ScannedBytes();
  auto r = v.UnmarshalJSON(inner);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_LE(json::ScannedBytes() - before, 2000u);  // one step per list, not the text per level
  EXPECT_EQ(*v.MarshalJSON(), inner);
}

TEST(JsonReadCost, TextCutShortInsideTheDocumentIsStillChecked) {
  std::string text = R"({"a":[1,2,3],"b":"xyz"})";
  json::Document doc;
  size_t pos = 0;
  ASSERT_TRUE(doc.Scan(text, &pos));
  json::DocumentScope scope(&doc);
  for (std::string_view cut : {std::string_view(text.data() + 5, 4), std::string_view(text.data() + 17, 3)}) {
    pos = 0;
    EXPECT_FALSE(json::ScanValue(cut, &pos)) << cut;  // "[1,2" and "\"xy": not whole values
  }
  pos = 0;
  auto whole = json::ScanValue(std::string_view(text.data() + 5, 7), &pos);
  ASSERT_TRUE(whole);
  EXPECT_EQ(*whole, "[1,2,3]");
}

}  // namespace
}  // namespace tkctl::record
