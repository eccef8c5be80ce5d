// The text routines of the record JSON form: a JSON string's text and base64 bytes, read with
// escapes and line breaks anywhere among runs of plain bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"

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

// A string is stepped over eight bytes at a time where it can be: a quote, a backslash or a
// control byte at any offset of a word, and a text that ends inside a word, still read or fail
// as byte by byte.
TEST(ScanValue, StringsAtEveryOffsetOfAWord) {
  for (size_t at = 0; at < 20; ++at) {
    const std::string before(at, 'a');
    struct {
      std::string raw;
      bool ok;
      size_t end;  // where the value ends, when ok
    } cases[] = {
        {"\"" + before + "\"tail\"", true, at + 2},
        {"\"" + before + "\\\"x\" ", true, at + 5},
        {"\"" + before + "\\\\\"", true, at + 4},
        {"\"" + before + "\xc3\xa9\x7f\"", true, at + 5},
        {"\"" + before + "\x01\"", false, 0},
        {"\"" + before + "\x1f" + before + "\"", false, 0},
        {"\"" + before + "\\q\"", false, 0},
        {"\"" + before, false, 0},
        {"\"" + before + "\\\"", false, 0},
    };
    for (const auto& c : cases) {
      size_t pos = 0;
      auto got = json::ScanValue(c.raw, &pos);
      EXPECT_EQ(got.has_value(), c.ok) << at << ": " << c.raw;
      if (got && c.ok) {
        EXPECT_EQ(pos, c.end) << at << ": " << c.raw;
      }
    }
  }
}

// A document notes whether its strings are all ASCII as it is scanned, eight bytes at a time:
// a byte of 0x80 or above at any offset of a word, before or after a quote, a backslash or a
// control byte of the same word, is seen; a text it fails on fails as byte by byte.
TEST(DocumentScan, HighBytesAtEveryOffsetOfAWord) {
  for (size_t at = 0; at < 20; ++at) {
    const std::string before(at, 'a');
    struct {
      std::string raw;
      bool ok;
      bool ascii;
    } cases[] = {
        {"[\"" + before + "\"]", true, true},
        {"[\"" + before + "\xc3\xa9\"]", true, false},
        {"[\"" + before + "\\\"\xc3\xa9\"]", true, false},
        {"[\"" + before + "\\n\", \"b\xc3\xa9\"]", true, false},
        {"{\"" + before + "\xe2\x82\xac\": 1}", true, false},
        {"[\"" + before + "\\u00e9\"]", true, true},
        {"[\"" + before + "\xc3\x01\"]", false, false},
        {"[\"\xc3\xa9" + before + "\x01\"]", false, false},
    };
    for (const auto& c : cases) {
      json::Document doc;
      size_t pos = 0;
      auto got = doc.Scan(c.raw, &pos);
      EXPECT_EQ(got.has_value(), c.ok) << at << ": " << c.raw;
      if (got && c.ok) {
        EXPECT_EQ(pos, c.raw.size()) << at << ": " << c.raw;
        EXPECT_EQ(doc.ascii(), c.ascii) << at << ": " << c.raw;
      }
    }
  }
}

// The members of an object read one at a time inside a checked document are the members
// found in one go outside it: keys with escapes, strings that end in runs of backslashes or
// hold quotes and brackets, nested values.
TEST(ForEachMember, InsideADocumentAsOutside) {
  const std::string text =
      R"({"plain":"v","a\"b":"x\\","\\":"\\\"","k\u00e9y":{"in":["]",{"q":"}\""}]},)"
      R"( "long key of many words":"a string of many words with \"quotes\" and \\ inside\\\\",)"
      R"("n":-1.5e3,"t":true,"z":null,"e":{},"l":[]})";
  std::vector<std::pair<std::string, std::string>> outside;
  ASSERT_TRUE(json::ForEachMember(text, [&](std::string_view k, std::string_view v) -> Result<void> {
    outside.emplace_back(k, v);
    return {};
  }));
  ASSERT_EQ(outside.size(), 10u);
  EXPECT_EQ(outside[1], (std::pair<std::string, std::string>{"a\"b", R"("x\\")"}));
  EXPECT_EQ(outside[2], (std::pair<std::string, std::string>{"\\", R"("\\\"")"}));
  EXPECT_EQ(outside[3].first, "k\xc3\xa9y");
  json::Document doc;
  size_t pos = 0;
  ASSERT_TRUE(doc.Scan(text, &pos));
  json::DocumentScope scope(&doc);
  ASSERT_TRUE(json::MemberCursor::Walks(text));
  std::vector<std::pair<std::string, std::string>> inside;
  const uint64_t scanned = json::ScannedBytes();
  ASSERT_TRUE(json::ForEachMember(text, [&](std::string_view k, std::string_view v) -> Result<void> {
    inside.emplace_back(k, v);
    return {};
  }));
  EXPECT_EQ(inside, outside);
  EXPECT_LE(json::ScannedBytes() - scanned, text.size());  // each byte stepped over once at most
  // The first error of the callback ends the walk.
  int calls = 0;
  auto stopped = json::ForEachMember(text, [&](std::string_view, std::string_view) -> Result<void> {
    return ++calls == 3 ? utils::Fail("stop") : Result<void>();
  });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error().Text(), "stop");
  EXPECT_EQ(calls, 3);
}

// Outside a document, a malformed object is refused before the callback sees any member.
TEST(ForEachMember, AMalformedObjectReadsNothing) {
  int calls = 0;
  auto got = json::ForEachMember(R"({"a":1,"b":tru})", [&](std::string_view, std::string_view) -> Result<void> {
    ++calls;
    return {};
  });
  EXPECT_FALSE(got);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tkctl::record
