// The nesting limit of the record JSON form: the deepest document any reader accepts is read
// and written back exactly; one level more is refused by the reader, and a record nested
// deeper in code is refused by the writer rather than written unreadable.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/tkctl/testdata/standard.rec.h"
#include "utils/json/limits.h"

namespace tkctl::record {
namespace {

using testdata::Plain;
using utils::json::kMaxNesting;

// A Plain record's document whose value is `lists` arrays, each holding the next.
std::string PlainWithLists(int lists) {
  return "{\"value\":" + std::string(lists, '[') + std::string(lists, ']') + "}";
}

// A Value of `lists` nested lists, built in code.
Value NestedValue(int lists) {
  Value v = Value::Of(ListValue{});
  for (int i = 1; i < lists; ++i) {
    ListValue l;
    l.values.push_back(std::move(v));
    v = Value::Of(std::move(l));
  }
  return v;
}

TEST(JsonNesting, DeepestAcceptedDocumentIsWrittenBack) {
  std::string text = PlainWithLists(kMaxNesting - 1);  // the record's object is one level
  Plain p;
  auto r = p.UnmarshalJSON(text);
  ASSERT_TRUE(r) << r.error().Text();
  auto back = p.MarshalJSON();
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ(*back, text);
}

TEST(JsonNesting, OneLevelMoreIsRefusedByTheReader) {
  Plain p;
  auto r = p.UnmarshalJSON(PlainWithLists(kMaxNesting));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "exceeded max depth of JSON input");
}

TEST(JsonNesting, WriterRefusesWhatNoReaderWouldTakeBack) {
  Plain p;
  p.value = NestedValue(kMaxNesting);  // with the record's object: one level too many
  auto out = p.MarshalJSON();
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().Text(), "json: exceeded max depth");

  p.value = NestedValue(kMaxNesting - 1);
  auto ok = p.MarshalJSON();
  ASSERT_TRUE(ok) << ok.error().Text();
  EXPECT_EQ(*ok, PlainWithLists(kMaxNesting - 1));
}

}  // namespace
}  // namespace tkctl::record
