// The text routines of the record JSON form: a JSON string's text and base64 bytes, read with
// escapes and line breaks anywhere among runs of plain bytes.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/json.h"

namespace tkctl::record {
namespace {

TEST(Unquote, EscapesAmongRunsOfPlainBytes) {
  struct {
    std::string raw;
    std::string want;
  } cases[] = {
      {R"("")", ""},
      {R"("plain text")", "plain text"},
      {R"("\"quoted\" at both ends\\")", "\"quoted\" at both ends\\"},
      {R"("a\nb\tc\rd\be\ff\/g")", "a\nb\tc\rd\be\ff/g"},
      {R"("caf\u00e9 \ud83d\ude00 and \u2028")", "caf\xc3\xa9 \xf0\x9f\x98\x80 and \xe2\x80\xa8"},
      {R"("lone \ud800 and \udc00 surrogates")", "lone \xef\xbf\xbd and \xef\xbf\xbd surrogates"},
      {"\"caf\xc3\xa9 as written\"", "caf\xc3\xa9 as written"},
  };
  for (const auto& c : cases) {
    auto got = json::Unquote(c.raw);
    ASSERT_TRUE(got) << c.raw;
    EXPECT_EQ(*got, c.want) << c.raw;
  }
  EXPECT_FALSE(json::Unquote("\"open"));
  EXPECT_FALSE(json::Unquote("x"));
}

TEST(Unbase64, LineBreaksPaddingAndErrors) {
  struct {
    std::string text;
    std::string want;
  } cases[] = {
      {"", ""},
      {"aGVsbG8gd29ybGQ=", "hello world"},
      {"aGVs\nbG8g\r\nd29y\nbGQ=", "hello world"},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"+/+/", "\xfb\xff\xbf"},
  };
  for (const auto& c : cases) {
    auto got = json::Unbase64(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, c.want) << c.text;
    if (c.text.find('\n') == std::string::npos) {
      EXPECT_EQ(json::Base64(*got), c.text);
    }
  }
  EXPECT_EQ(json::Unbase64("YQ=").error().Text(), "illegal base64 data at input byte 3");
  EXPECT_EQ(json::Unbase64("Y\nQ=").error().Text(), "illegal base64 data at input byte 3");
  EXPECT_EQ(json::Unbase64("Y*==").error().Text(), "illegal base64 data at input byte 1");
  EXPECT_EQ(json::Unbase64("YQ==YQ==").error().Text(), "illegal base64 data at input byte 2");
}

}  // namespace
}  // namespace tkctl::record
