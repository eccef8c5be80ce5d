// The escapes of a JSON string in the JSON module's readers: the rule itself (EscapeSize), the
// one door of JSON text (Parse, in both modes, and Valid) and the writers that read a text's
// tokens on their own before they fall back to it (MarshalTextAppend, Pretty). A backslash
// takes one of " \ / b f n r t, or u and four hex digits; anything else, a NUL byte too, is
// refused with the reader's own error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/json/append.h"
#include "utils/json/escape.h"
#include "utils/json/json.h"
#include "utils/json/pretty.h"
#include "utils/json/repeated_keys.h"

namespace tkctl::utils::json {
namespace escape_test {

struct Escape {
  std::string written;
  size_t size;         // EscapeSize at its backslash, followed by "z\""
  std::string read;    // what the text reads as, when it is one
  std::string reason;  // the reader's reason, when it is none
};

const std::vector<Escape>& Escapes() {
  static const std::vector<Escape> escapes = {
      {R"(\")", 2, "\"", ""},
      {R"(\\)", 2, "\\", ""},
      {R"(\/)", 2, "/", ""},
      {R"(\b)", 2, "\b", ""},
      {R"(\f)", 2, "\f", ""},
      {R"(\n)", 2, "\n", ""},
      {R"(\r)", 2, "\r", ""},
      {R"(\t)", 2, "\t", ""},
      {R"(\u0041)", 6, "A", ""},
      {R"(\u00E9)", 6, "\xc3\xa9", ""},
      {std::string("\\") + '\0', 0, "", "invalid character U+0000 (NUL)"},
      {R"(\q)", 0, "", "forbidden character after backslash"},
      {R"(\x)", 0, "", "forbidden character after backslash"},
      {R"(\u12)", 0, "", "'\\u' must be followed by 4 hex digits"},
      {R"(\U0041)", 0, "", "forbidden character after backslash"},
  };
  return escapes;
}

TEST(EscapeSize, TheEscapesOfJson) {
  for (const Escape& e : Escapes()) {
    EXPECT_EQ(EscapeSize(e.written + "z\"", 0), e.size) << testing::PrintToString(e.written);
    // Only the bytes within the text count: one cut short at its end is no escape.
    EXPECT_EQ(EscapeSize(e.written.substr(0, e.written.size() - 1), 0), 0u) << testing::PrintToString(e.written);
  }
  EXPECT_EQ(EscapeSize("\\", 0), 0u);
  EXPECT_EQ(EscapeSize("ab\\", 2), 0u);
  EXPECT_EQ(EscapeSize("ab\\n", 2), 2u);
}

TEST(EscapeSize, EveryReaderOfTheModuleTakesTheSameEscapes) {
  for (size_t before = 0; before < 18; ++before) {
    for (const Escape& e : Escapes()) {
      const std::string text = "{\"k\":\"" + std::string(before, 'a') + e.written + "z\"}";
      SCOPED_TRACE(testing::PrintToString(text));
      const bool ok = e.size > 0;
      auto value = Parse(text);
      ASSERT_EQ(value.has_value(), ok);
      EXPECT_EQ(Valid(text), ok);
      auto kept = Parse(text, {.keep_repeated_keys = true});
      ASSERT_EQ(kept.has_value(), ok);
      std::string written;
      auto rewritten = MarshalTextAppend(written, text, {});
      ASSERT_EQ(rewritten.has_value(), ok);
      auto pretty = Pretty(text);
      ASSERT_EQ(pretty.has_value(), ok);
      if (ok) {
        EXPECT_EQ((*value)["k"], std::string(before, 'a') + e.read + "z");
        EXPECT_EQ(*kept, *value);
        EXPECT_EQ(written, *Marshal(*value));
        continue;
      }
      EXPECT_EQ(value.error().Text().rfind("json: parse error at line 1, column ", 0), 0u) << value.error().Text();
      EXPECT_NE(value.error().Text().find(e.reason), std::string::npos) << value.error().Text();
      // The mode that keeps repeated keys gives the reason without the prefix.
      EXPECT_EQ(kept.error().Text(), value.error().Text().substr(6));
      EXPECT_EQ(rewritten.error().Text(), value.error().Text());
      EXPECT_EQ(pretty.error().Text(), value.error().Text());
    }
  }
}

}  // namespace escape_test
}  // namespace tkctl::utils::json
