// The texts of a list reply, read whole (DecodeList) and item by item (DecodeListItems, as the
// typed client lists), by one rule: a byte that is not part of UTF-8 reads as U+FFFD where the
// platform's reader reads it so (a text of a record's field, a member passed over), and fails
// where the record's own mapping refuses it (the common metadata, "invalid UTF-8 in string") or
// where it stands outside any text; an escape is one of JSON's, any other backslash fails with
// the reader's error. Both readers give the same items or the same error.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub::codec {
namespace reply_texts_test {

constexpr const char* kFffd = "\xef\xbf\xbd";

class ReplyTexts : public ::testing::Test {
 protected:
  ReplyTexts() { EXPECT_TRUE(fake::AddToScheme(scheme_)); }

  // The file name of the first item read whole and item by item (they must agree), or the
  // error both give.
  utils::Result<std::string> FileName(const std::string& text) {
    auto name = [](const Hub& h) {
      const auto& backed = dynamic_cast<const RecordBacked&>(h);
      const auto& spec = static_cast<const fake::fakepb::FakeHub*>(backed.RecordData())->spec;
      return spec && !spec->files.empty() ? spec->files[0].name : std::string("(none)");
    };
    auto whole = json_->DecodeList(text);
    auto listing = DecodeListItems(scheme_, text);
    // The first item as it is handed out, then the listing written as a command writes it.
    std::optional<std::string> read, error;
    if (listing) {
      auto item = listing->Item(0);
      if (item) read = name(**item);
      auto written = WriteListItems(*listing, 1, [](Hub&) { return utils::Result<void>(); }, false);
      if (!written) error = written.error().Text();
    } else {
      error = listing.error().Text();
    }
    if (!whole) {
      EXPECT_EQ(error.value_or("(read)"), whole.error().Text());
      return std::unexpected(whole.error());
    }
    EXPECT_FALSE(error) << *error;
    EXPECT_EQ(listing->size(), (*whole)->GetHubs().size());
    const std::string want = name(*(*whole)->GetHubs().at(0));
    EXPECT_EQ(read.value_or("(not read)"), want);
    return want;
  }

  Scheme scheme_;
  std::unique_ptr<Codec> json_ = NewJSONLCodec(scheme_);
};

// A list of one item: `around` in the list's own members, `in_item` among the item's, `meta` in
// its metadata and `file` as its file's name, each as it stands in the text.
std::string List(const std::string& file, const std::string& meta = "a", const std::string& in_item = "",
                 const std::string& around = "") {
  return R"({"kind":"FakeHubList","apiVersion":"fake.plexora/v3",)" + around + R"("items":[{"kind":"FakeHub",)" +
         in_item + R"("metadata":{"name":")" + meta + R"("},"spec":{"files":[{"name":")" + file + R"("}]}}]})";
}

TEST_F(ReplyTexts, ABadByteReadsAsTheReplacementCharacterOrFailsAlikeInBothReaders) {
  struct Case {
    std::string text;
    std::string name;   // the file's name read, when it reads
    std::string error;  // else the error of both readers (a part of it)
  } cases[] = {
      {List("f\xff"), std::string("f") + kFffd, ""},
      {List("\xc0\x80 \xe2\x82"), std::string(kFffd) + kFffd + " " + kFffd + kFffd, ""},
      {List("caf\xc3\xa9"), "caf\xc3\xa9", ""},
      // Passed over: a member no record has, in an item or in the list.
      {List("f", "a", "\"x\":\"\xff\",\"\xfe\":1,"), "f", ""},
      {List("f", "a", "", "\"x\":[\"\xff\"],"), "f", ""},
      // The common metadata's mapping refuses them.
      {List("f", "a\xff"), "", "invalid UTF-8 in string"},
      // Outside any text, a bad byte is no JSON.
      {List("f", "a", "", "\xff"), "",
       "parse error at line 1, column 54: syntax error while parsing object key - invalid literal; last read: "},
      // In the list's kind: a kind that is not registered.
      {R"({"kind":"FakeHub)" "\xff" R"(List","apiVersion":"fake.plexora/v3","items":[]})", "",
       std::string("apiversion or kind not registered: apiVersion=fake.plexora/v3, Kind=FakeHub") + kFffd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    auto name = FileName(c.text);
    if (c.error.empty()) {
      ASSERT_TRUE(name) << name.error().Text();
      EXPECT_EQ(*name, c.name);
    } else {
      ASSERT_FALSE(name) << *name;
      EXPECT_NE(name.error().Text().find(c.error), std::string::npos) << name.error().Text();
    }
  }
}

TEST_F(ReplyTexts, AnEscapeIsOneOfJsonsInBothReaders) {
  struct Escape {
    std::string written;
    std::string read;   // when it reads
    std::string error;  // else a part of both readers' error
  } escapes[] = {
      {R"(\")", "\"", ""},
      {R"(\\)", "\\", ""},
      {R"(\/)", "/", ""},
      {R"(\b)", "\b", ""},
      {R"(\f)", "\f", ""},
      {R"(\n)", "\n", ""},
      {R"(\r)", "\r", ""},
      {R"(\t)", "\t", ""},
      {R"(\u00e9)", "\xc3\xa9", ""},
      {std::string("\\") + '\0', "", "invalid character U+0000 (NUL)"},
      {R"(\q)", "", "invalid string: forbidden character after backslash"},
      {R"(\x)", "", "invalid string: forbidden character after backslash"},
      {R"(\u12)", "", "invalid string: '\\u' must be followed by 4 hex digits"},
  };
  for (const Escape& e : escapes) {
    // In a field's text, in the metadata and in members passed over.
    for (const std::string& text : {List("f" + e.written), List("f", "a" + e.written),
                                     List("f", "a", "\"x" + e.written + "\":1,"),
                                     List("f", "a", "", "\"x\":\"" + e.written + "\",")}) {
      SCOPED_TRACE(testing::PrintToString(text));
      auto name = FileName(text);
      if (e.error.empty()) {
        ASSERT_TRUE(name) << name.error().Text();
        EXPECT_EQ(*name, text.find("\"f" + e.written) != std::string::npos ? "f" + e.read : "f");
        continue;
      }
      ASSERT_FALSE(name) << testing::PrintToString(*name);
      EXPECT_EQ(name.error().Text().rfind("parse error at line 1, column ", 0), 0u) << name.error().Text();
      EXPECT_NE(name.error().Text().find(e.error), std::string::npos) << name.error().Text();
    }
  }
}

}  // namespace reply_texts_test
}  // namespace tkctl::hub::codec
