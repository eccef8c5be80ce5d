// The escapes of a JSON string in every reader of the record engine: the scanner that checks a
// text (eight bytes at a time up to a backslash, at any offset of a word), a document's scan,
// unquoting, the member reading outside a document and the cursor inside one, and a record
// read whole. An escape is a backslash and one of " \ / b f n r t, or \u and four hex digits;
// anything else after a backslash (a NUL byte too) is refused by each of them alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace tkctl::record {
namespace json_escapes_test {

struct Escape {
  std::string written;  // as it stands in the text
  bool ok;
  std::string read;  // what it reads as, when ok
};

const std::vector<Escape>& Escapes() {
  static const std::vector<Escape> escapes = {
      {R"(\")", true, "\""},
      {R"(\\)", true, "\\"},
      {R"(\/)", true, "/"},
      {R"(\b)", true, "\b"},
      {R"(\f)", true, "\f"},
      {R"(\n)", true, "\n"},
      {R"(\r)", true, "\r"},
      {R"(\t)", true, "\t"},
      {R"(\u0041)", true, "A"},
      {R"(\u00e9)", true, "\xc3\xa9"},
      {R"(\uD83D\uDE00)", true, "\xf0\x9f\x98\x80"},
      {std::string("\\") + '\0', false, ""},
      {R"(\q)", false, ""},
      {R"(\x)", false, ""},
      {R"(\u12)", false, ""},
      {R"(\u12zz)", false, ""},
      {R"(\uD83D\u12)", false, ""},
      {R"(\')", false, ""},
      {R"(\U0041)", false, ""},
  };
  return escapes;
}

// A text of `before` plain bytes, the escape and a tail, quoted.
std::string Quoted(size_t before, const std::string& escape) { return "\"" + std::string(before, 'a') + escape + "z\""; }
std::string Read(size_t before, const Escape& e) { return std::string(before, 'a') + e.read + "z"; }

TEST(JsonEscapes, TheScannerAndADocumentTakeTheEscapesOfJsonAlone) {
  for (size_t before = 0; before < 18; ++before) {
    for (const Escape& e : Escapes()) {
      const std::string raw = Quoted(before, e.written);
      SCOPED_TRACE(testing::PrintToString(raw));
      size_t pos = 0;
      auto scanned = json::ScanValue(raw, &pos);
      ASSERT_EQ(scanned.has_value(), e.ok);
      if (e.ok) {
        EXPECT_EQ(pos, raw.size());
      } else {
        EXPECT_EQ(scanned.error().Text(), "invalid character in string literal at offset 0 of JSON input");
      }
      // In a document, as a value and as a key.
      for (const std::string& text : {"[1," + raw + "]", "{" + raw + ":1}"}) {
        json::Document doc;
        size_t at = 0;
        auto indexed = doc.Scan(text, &at);
        ASSERT_EQ(indexed.has_value(), e.ok) << text;
        if (!e.ok) {
          const size_t quote = text[0] == '[' ? 3 : 1;
          EXPECT_EQ(indexed.error().Text(),
                    "invalid character in string literal at offset " + std::to_string(quote) + " of JSON input");
        }
      }
    }
  }
}

TEST(JsonEscapes, UnquotingTakesTheEscapesOfJsonAlone) {
  for (size_t before = 0; before < 18; ++before) {
    for (const Escape& e : Escapes()) {
      const std::string raw = Quoted(before, e.written);
      SCOPED_TRACE(testing::PrintToString(raw));
      auto text = json::Unquote(raw);
      ASSERT_EQ(text.has_value(), e.ok);
      if (e.ok) {
        EXPECT_EQ(*text, Read(before, e));
      } else {
        EXPECT_EQ(text.error().Text(), "not a JSON string");
      }
    }
  }
  // A backslash at the end: it would escape the closing quote.
  for (const std::string& raw : std::vector<std::string>{R"("\")", R"("abc\")", R"("\u00e9\")", R"("\ud83d\")"}) {
    auto text = json::Unquote(raw);
    ASSERT_FALSE(text) << raw << " reads as " << testing::PrintToString(*text);
    EXPECT_EQ(text.error().Text(), "not a JSON string");
  }
  // The text ends inside an escape, or at a backslash.
  for (const std::string& raw : std::vector<std::string>{R"("\)", R"("abc\)", R"("\u00e)", "\"a\\"}) {
    size_t pos = 0;
    EXPECT_FALSE(json::ScanValue(raw, &pos)) << raw;
  }
}

TEST(JsonEscapes, MembersOutsideAndInsideADocumentReadKeysByTheSameRule) {
  for (size_t before = 0; before < 18; ++before) {
    for (const Escape& e : Escapes()) {
      const std::string text = "{" + Quoted(before, e.written) + ":1}";
      SCOPED_TRACE(testing::PrintToString(text));
      auto members = json::Members(text);
      ASSERT_EQ(members.has_value(), e.ok);
      if (!e.ok) {
        EXPECT_EQ(members.error().Text(), "invalid character in string literal at offset 1 of JSON input");
        continue;
      }
      ASSERT_EQ(members->size(), 1u);
      EXPECT_EQ(members->front().first, Read(before, e));
      json::Document doc;
      size_t at = 0;
      ASSERT_TRUE(doc.Scan(text, &at));
      json::DocumentScope scope(&doc);
      std::vector<std::string> keys;
      ASSERT_TRUE(json::ForEachMember(text, [&](std::string_view k, std::string_view) -> Result<void> {
        keys.emplace_back(k);
        return {};
      }));
      EXPECT_EQ(keys, std::vector<std::string>{Read(before, e)});
    }
  }
}

// A record read whole: a text field, an unknown key (skipped when it reads) and a text of a list,
// in each of the record's forms.
TEST(JsonEscapes, ARecordIsReadOrRefusedAsItsTextIs) {
  using testdata::Tree;
  for (size_t before = 0; before < 10; ++before) {
    for (const Escape& e : Escapes()) {
      const std::string q = Quoted(before, e.written);
      for (const std::string& text :
           {R"({"name":)" + q + "}", "{" + q + R"(:"x","name":"n"})", R"({"children":[{"name":)" + q + "}]}"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        for (int form = 0; form < 3; ++form) {
          Tree t;
          auto read = form == 0   ? UnmarshalJSON(Tree::kTable, &t, text)
                      : form == 1 ? UnmarshalPlainJSON(Tree::kTable, &t, text)
                                  : UnmarshalProtoJSON(Tree::kTable, &t, text);
          if (!e.ok) {
            ASSERT_FALSE(read) << form << ": " << testing::PrintToString(t.name);
            EXPECT_NE(read.error().Text().find("invalid character in string literal at offset "), std::string::npos)
                << read.error().Text();
            continue;
          }
          if (form == 2 && text[2] != 'n' && text[2] != 'c') continue;  // the mapping refuses unknown keys
          ASSERT_TRUE(read) << form << ": " << read.error().Text();
          const std::string& name = text[2] == 'c' ? t.children.at(0).name : t.name;
          EXPECT_EQ(name, text[2] == 'n' || text[2] == 'c' ? Read(before, e) : "n") << form;
        }
      }
    }
  }
}

}  // namespace json_escapes_test
}  // namespace tkctl::record
