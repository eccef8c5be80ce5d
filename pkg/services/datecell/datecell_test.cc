// The time cells of the older tables: both forms of a time in its own offset, the zero time
// included, and the cells read from texts and items.
#include "pkg/services/datecell/datecell.h"

#include <tuple>

#include <gtest/gtest.h>

namespace tkctl::datecell {
namespace {

TEST(DateCell, TimeForms) {
  const std::tuple<int64_t, int32_t, std::string, std::string> cases[] = {
      {1709622489, 0, "Tue Mar  5 07:08:09 UTC 2024", "Tue, 05 Mar 2024 07:08:09 UTC"},
      {1735164000, 3600, "Wed Dec 25 23:00:00 +0100 2024", "Wed, 25 Dec 2024 23:00:00 +0100"},
      {0, -5 * 3600 - 1800, "Wed Dec 31 18:30:00 -0530 1969", "Wed, 31 Dec 1969 18:30:00 -0530"},
      // The zero time: the year keeps its four digits in both forms.
      {-62135596800, 0, "Mon Jan  1 00:00:00 UTC 0001", "Mon, 01 Jan 0001 00:00:00 UTC"},
      {-61851600000, 0, "Fri Jan  1 00:00:00 UTC 0010", "Fri, 01 Jan 0010 00:00:00 UTC"},
  };
  for (const auto& [seconds, offset, unix_date, rfc1123] : cases) {
    const record::Time t{seconds, 0, offset};
    EXPECT_EQ(UnixDate(t), unix_date);
    EXPECT_EQ(RFC1123(t), rfc1123);
  }
}

TEST(DateCell, CellsOfTextsAndItems) {
  EXPECT_EQ(UnixDateOfText("2024-03-05T07:08:09Z"), "Tue Mar  5 07:08:09 UTC 2024");
  EXPECT_EQ(UnixDateOfText("2024-03-05T14:07:09+05:30"), "Tue Mar  5 14:07:09 +0530 2024");
  // A text that is no time is shown as it is, the empty text included.
  EXPECT_EQ(UnixDateOfText("yesterday"), "yesterday");
  EXPECT_EQ(UnixDateOfText(""), "");
  EXPECT_EQ(CreatedAtCell(utils::json::Value::parse(R"({"metadata":{"createdAt":"2024-07-01T00:00:00Z"}})")),
            "Mon Jul  1 00:00:00 UTC 2024");
  for (const char* item : {R"({})", R"({"metadata":"x"})", R"({"metadata":{"createdAt":5}})"})
    EXPECT_EQ(CreatedAtCell(utils::json::Value::parse(item)), "") << item;
}

}  // namespace
}  // namespace tkctl::datecell
