#include "pkg/services/common/ids.h"

#include <gtest/gtest.h>

#include "pkg/services/hashid/hashid.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::common {
namespace {

std::string Text(int64_t n) { return *hashid::Encoder().Encode({n}); }

TEST(TovikIDV2, Forms) {
  EXPECT_EQ(*idv2::ToInt64(""), 0);
  EXPECT_EQ(*idv2::ToInt64(Text(42)), 42);
  auto bad = idv2::ToInt64("!!!!!!!");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "alphabet used for hash was different");
  EXPECT_EQ(idv2::Debug(""), "<:0>");
  EXPECT_EQ(idv2::Debug("!!!!!!!"), "<!!!!!!!:0>");
  EXPECT_EQ(idv2::Debug(Text(7)), "<" + Text(7) + ":7>");
  std::string id = "keep";
  auto neg = idv2::FromInt64(&id, -1);
  ASSERT_FALSE(neg);
  EXPECT_EQ(neg.error().Text(), "negative number not supported");
  EXPECT_EQ(id, "keep");
  EXPECT_EQ(idv2::MarshalJSON(""), "\"\"");
  EXPECT_TRUE(idv2::UnmarshalJSON(&id, "\"\""));
  EXPECT_EQ(id, kDefaultIDText);
  EXPECT_TRUE(idv2::UnmarshalJSON(&id, "5"));
  EXPECT_EQ(id, kDefaultIDText);
  EXPECT_TRUE(idv2::UnmarshalJSON(&id, "null"));
  EXPECT_EQ(id, "ul");
  EXPECT_TRUE(idv2::UnmarshalJSON(&id, "12345"));
  EXPECT_EQ(id, "234");
  // Bytes that MarshalJSON could not write back between quotes as they stand are refused.
  for (std::string_view raw : {R"("s3cr\"t")", R"("a\\b")", R"("a\u0001")", R"({"a":"b"})", "\"a\nb\"", "\"\x1f\""}) {
    SCOPED_TRACE(raw);
    auto r = idv2::UnmarshalJSON(&id, raw);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "invalid id");
    EXPECT_EQ(id, "234");
  }
  EXPECT_EQ(*idv2::Value(""), record::ColumnValue::Int(0));
  ASSERT_TRUE(idv2::Scan(&id, record::ColumnValue::Text("0")));
  EXPECT_EQ(id, Text(0));
  EXPECT_NE(id, "");
  EXPECT_FALSE(idv2::Scan(&id, record::ColumnValue::Int(3)));
  EXPECT_EQ(id, Text(0));
  ASSERT_TRUE(idv2::Scan(&id, record::ColumnValue::Null()));
  EXPECT_EQ(id, Text(0));
}

TEST(BareTovikID, Forms) {
  EXPECT_EQ(*bareid::MarshalJSON(0), "\"" + Text(0) + "\"");
  auto neg = bareid::MarshalJSON(-1);
  ASSERT_FALSE(neg);
  EXPECT_EQ(neg.error().Text(), "negative number not supported");
  EXPECT_EQ(bareid::String(-1), "");
  int64_t id = 9;
  EXPECT_EQ(bareid::UnmarshalJSON(&id, "\"\"").error().Text(), "empty TovikID");
  EXPECT_EQ(bareid::UnmarshalJSON(&id, "12").error().Text(), "empty TovikID");
  ASSERT_TRUE(bareid::UnmarshalJSON(&id, "\"" + Text(77) + "\""));
  EXPECT_EQ(id, 77);
  EXPECT_FALSE(bareid::UnmarshalJSON(&id, "null"));
  EXPECT_EQ(id, 77);
  ASSERT_TRUE(bareid::Scan(&id, record::ColumnValue::Text("-5")));
  EXPECT_EQ(id, -5);
  EXPECT_FALSE(bareid::Scan(&id, record::ColumnValue::Text("99999999999999999999")));
  EXPECT_FALSE(bareid::Scan(&id, record::ColumnValue::Int(1)));
}

TEST(IdRecord, Forms) {
  auto empty = NewTovikIDFromString("");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().Text(), "no IDs could be constructed from string .");
  EXPECT_EQ(hashid::IDFromString("").error().Text(), "No IDs could be constructed from string ");
  auto made = NewTovikIDFromString(Text(42));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->id, 42);
  EXPECT_EQ(MarshalJSON(static_cast<const TovikID*>(nullptr)), "");
  TovikID no_text;
  no_text.id = 5;
  EXPECT_EQ(MarshalJSON(&no_text), "\"\"");
  EXPECT_EQ(UnmarshalJSON(&no_text, "\"\"").error().Text(), "invalid id");
  TovikID id;
  ASSERT_TRUE(UnmarshalJSON(&id, "\"\"\"" + Text(3) + "\"\""));
  EXPECT_EQ(id.id, 3);
  ASSERT_TRUE(Scan(&id, record::ColumnValue::Text("42")));
  EXPECT_EQ(id.id, 42);
  EXPECT_EQ(id.hash_id, Text(42));
  EXPECT_EQ(Value(&id), record::ColumnValue::Int(42));
  EXPECT_EQ(Value(nullptr), record::ColumnValue::Null());
  EXPECT_FALSE(Scan(&id, record::ColumnValue::Int(1)));
}

TEST(IdsInRecords, JsonOfIdFields) {
  types::common::RequestMeta r;
  r.accountID = 12;
  EXPECT_EQ(*r.MarshalJSON(), "{\"accountID\":\"" + Text(12) + "\",\"namespaces\":null}");
  types::common::RequestMeta back;
  ASSERT_TRUE(back.UnmarshalJSON(*r.MarshalJSON()));
  EXPECT_EQ(back.accountID, 12);
  types::common::QueryOptions q;
  q.accountID = -1;
  EXPECT_EQ(q.MarshalJSON().error().Text(), "negative number not supported");
  EXPECT_EQ(back.UnmarshalJSON(R"({"accountID":""})").error().Text(), "empty TovikID");
  types::common::TovikMeta m;
  ASSERT_TRUE(m.UnmarshalJSON(R"({"id":""})"));
  EXPECT_EQ(m.ID, kDefaultIDText);
}

}  // namespace
}  // namespace tkctl::common
