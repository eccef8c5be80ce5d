// The YAML of a JSON text takes the escapes of JSON alone: the token walk steps over them eight
// bytes at a time up to a backslash, and a text with a backslash that escapes nothing JSON knows
// (a NUL byte, a letter, a \u cut short) fails with the JSON reader's own error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::utils::yaml {
namespace json_escapes_test {

TEST(MarshalJsonText, TakesTheEscapesOfJsonAlone) {
  const std::vector<std::string> escapes = {
      R"(\")", R"(\\)", R"(\/)", R"(\b)", R"(\f)", R"(\n)", R"(\r)", R"(\t)", R"(\u0041)", R"(\ud83d\ude00)",
      std::string("\\") + '\0', R"(\q)", R"(\x)", R"(\u12)", R"(\ud83d\u12)", R"(\U0041)",
  };
  const size_t valid = 10;  // the escapes before the first that JSON has not
  for (size_t before = 0; before < 18; ++before) {
    for (size_t i = 0; i < escapes.size(); ++i) {
      const std::string& e = escapes[i];
      // As a value and as a key.
      const std::string text = "{\"k\":[\"" + std::string(before, 'a') + e + "z\"],\"" + e + "\":1}";
      SCOPED_TRACE(testing::PrintToString(text));
      auto yaml = MarshalJsonText(text);
      auto value = json::Parse(text);
      ASSERT_EQ(value.has_value(), i < valid);
      ASSERT_EQ(yaml.has_value(), value.has_value());
      if (value) {
        EXPECT_EQ(*yaml, Marshal(*value));
      } else {
        EXPECT_EQ(yaml.error().Text(), value.error().Text());
      }
    }
  }
}

}  // namespace json_escapes_test
}  // namespace tkctl::utils::yaml
