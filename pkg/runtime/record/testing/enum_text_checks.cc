/*
 * Drives the values of an enumeration's table through EnumToString, EnumTextMarshal and
 * EnumTextUnmarshal, expecting the word worked out here from the value's name, and ends with a
 * number the table must not declare.
 */
#include "pkg/runtime/record/testing/enum_text_checks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "pkg/runtime/record/record.h"

namespace tkctl::record::testutil {
namespace {

// The cast to unsigned char has to stay: toupper and tolower are undefined for a negative char.
std::string Cased(std::string s, int (*to)(int)) {
  for (char& c : s) c = static_cast<char>(to(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void ExpectTextForm(const EnumTable& t) {
  SCOPED_TRACE(t.full_name);
  ASSERT_TRUE(t.flags & kEnumJsonTextForm);
  std::string prefix = t.text_prefix;
  for (uint16_t i = 0; i < t.value_count; ++i) {
    const EnumValue& v = t.values[i];
    ASSERT_EQ(std::string(v.name).rfind(prefix, 0), 0u) << v.name;
    std::string word = Cased(std::string(v.name).substr(prefix.size()), ::tolower);
    EXPECT_EQ(EnumToString(t, v.number), word);
    auto json = EnumTextMarshal(t, v.number);
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, v.number == 0 ? "null" : "\"" + word + "\"");
    for (const std::string& in : {*json, "\"" + Cased(word, ::toupper) + "\"", "\"" + word + "\""}) {
      // Starting from -5 shows a read that reports success but stores nothing.
      int32_t back = -5;
      ASSERT_TRUE(EnumTextUnmarshal(t, &back, in)) << in;
      EXPECT_EQ(back, v.number) << in;
    }
    int32_t kept = -5;
    std::string full = Cased(v.name, ::tolower);
    auto doubled = EnumTextUnmarshal(t, &kept, "\"" + full + "\"");
    ASSERT_FALSE(doubled);
    EXPECT_EQ(doubled.error().Text(), "invalid enum string - " + full);
    EXPECT_EQ(kept, -5);
  }
  // A table that declares 99 cannot use this check.
  auto bad = EnumTextMarshal(t, 99);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid enum - 99");
  EXPECT_EQ(EnumToString(t, 99), "99");
}

}  // namespace tkctl::record::testutil
