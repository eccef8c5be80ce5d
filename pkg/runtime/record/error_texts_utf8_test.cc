// Every reader's error text is UTF-8, whatever bytes it refuses: the JSON readers (the one door
// in both its modes, the record reader in its forms), the YAML readers and the column reader
// quote a character they stop inside as the whole character, and a byte that is no part of
// UTF-8 as \xNN.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"
#include "proto/tkctl/testdata/sample.rec.h"
#include "utils/json/json.h"
#include "utils/json/repeated_keys.h"
#include "utils/yaml/yaml.h"

namespace tkctl::record {
namespace {

using testdata::Sample;

// The error text of one reader over `in` ("" when it reads).
using Reader = std::function<std::string(const std::string& in)>;

template <class T>
std::string ErrorOf(const Result<T>& r) {
  return r ? std::string() : r.error().Text();
}

const Reader kJson = [](const std::string& in) { return ErrorOf(utils::json::Parse(in)); };
const Reader kJsonAsWritten = [](const std::string& in) {
  return ErrorOf(utils::json::Parse(in, {.keep_repeated_keys = true}));
};
const Reader kRecord = [](const std::string& in) {
  Sample s;
  return ErrorOf(UnmarshalJSON(Sample::kTable, &s, in));
};
const Reader kRecordProto = [](const std::string& in) {
  Sample s;
  return ErrorOf(UnmarshalProtoJSON(Sample::kTable, &s, in));
};
const Reader kYaml = [](const std::string& in) { return ErrorOf(utils::yaml::Load(in)); };
const Reader kRecordYaml = [](const std::string& in) {
  Sample s;
  return ErrorOf(UnmarshalYAML(Sample::kTable, &s, in));
};
// One column of a row, "<column>=<value>".
const Reader kColumns = [](const std::string& in) {
  const size_t eq = in.find('=');
  Sample s;
  return ErrorOf(ScanColumns(Sample::kTable, &s, {{in.substr(0, eq), in.substr(eq + 1)}}));
};

TEST(ErrorTextsUtf8, NoReaderCutsACharacterOrPassesABadByteThrough) {
  struct Case {
    const char* reader_name;
    Reader reader;
    std::string in;
    std::string error;  // the whole text
  } cases[] = {
      // A backslash before a character of two, three and four bytes: the reader stops on its
      // first byte and quotes all of it.
      {"json", kJson, "{\"text\":\"a\\\xc3\xa9\"}",
       "json: parse error at line 1, column 12: syntax error while parsing value - invalid string: forbidden "
       "character after backslash; last read: '\"a\\\xc3\xa9'"},
      {"json as written", kJsonAsWritten, "{\"text\":\"a\\\xe2\x82\xac\"}",
       "parse error at line 1, column 12: syntax error while parsing value - invalid string: forbidden character "
       "after backslash; last read: '\"a\\\xe2\x82\xac'"},
      {"json as written", kJsonAsWritten, "{\"text\":\"a\\\xf0\x9f\x98\x80\"}",
       "parse error at line 1, column 12: syntax error while parsing value - invalid string: forbidden character "
       "after backslash; last read: '\"a\\\xf0\x9f\x98\x80'"},
      // A character where a literal or a value stands.
      {"json", kJson, "[t\xc3\xa9]",
       "json: parse error at line 1, column 3: syntax error while parsing value - invalid literal; last read: "
       "'[t\xc3\xa9'"},
      {"json as written", kJsonAsWritten, "\xc3\xa9",
       "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '\xc3\xa9'"},
      // The text ends inside the character: what there is of it is no UTF-8, and is escaped.
      // (The one door reads a cut character as U+FFFD, which it then quotes whole.)
      {"json", kJson, "{\"text\":\"a\\\xc3",
       "json: parse error at line 1, column 12: syntax error while parsing value - invalid string: forbidden "
       "character after backslash; last read: '\"a\\\xef\xbf\xbd'"},
      {"json as written", kJsonAsWritten, "{\"text\":\"a\\\xe2\x82",
       "parse error at line 1, column 12: syntax error while parsing value - invalid string: forbidden character "
       "after backslash; last read: '\"a\\\\xe2'"},
      // Bytes that are not UTF-8 at all, where the reader reads text as it stands.
      {"json as written", kJsonAsWritten, "{\"text\":\"a\\\xff\"}",
       "parse error at line 1, column 12: syntax error while parsing value - invalid string: forbidden character "
       "after backslash; last read: '\"a\\\\xff'"},
      {"json as written", kJsonAsWritten, "{\"text\":\"ab\xe2\x82\"}",
       "parse error at line 1, column 14: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
       "last read: '\"ab\\xe2\\x82\"'"},
      // The record reader: the character it stops at, whole, or the byte escaped.
      {"record", kRecord, "{\"text\":\xc3\xa9}",
       "invalid character '\xc3\xa9' looking for beginning of value at offset 8 of JSON input"},
      {"record", kRecord, "{\"text\":\xe2\x82}",
       "invalid character '\\xe2' looking for beginning of value at offset 8 of JSON input"},
      {"record", kRecord, "{\"text\":\"a\",\xf0\x9f\x98\x80:1}",
       "invalid character '\xf0\x9f\x98\x80' looking for beginning of object key string at offset 12 of JSON input"},
      {"record", kRecord, "{} \xc3\xa9", "invalid character '\xc3\xa9' after top-level value"},
      {"record", kRecord, "{} \xc3", "invalid character '\\xc3' after top-level value"},
      {"record", kRecord, "{} \xff", "invalid character '\\xff' after top-level value"},
      {"record", kRecord, "{\"modified\":\"2020-01-01\xff\"}",
       "parsing time \"2020-01-01\\xff\" as \"2006-01-02T15:04:05Z07:00\": cannot parse"},
      {"record", kRecord, "{\"modified\":\"\xc3\xa9\"}",
       "parsing time \"\xc3\xa9\" as \"2006-01-02T15:04:05Z07:00\": cannot parse"},
      {"record, protocol-buffers mapping", kRecordProto, "{\"color\":\"R\xe2\x82\"}",
       "invalid value for enum type tkctl.testdata.Color: \"R\\xe2\\x82\""},
      {"record, protocol-buffers mapping", kRecordProto, "{\"rawTs\":{\"a\":\"\xff\"}}",
       "invalid google.protobuf.Timestamp value {\"a\":\"\\xff\"}"},
      // The YAML readers take no text that is not UTF-8, and say where without quoting it.
      {"yaml", kYaml, "text: \"a\xc3\"\n", "yaml: invalid UTF-8 at byte 9: invalid trailing UTF-8 octet"},
      {"yaml", kYaml, "a: \xff\n", "yaml: invalid UTF-8 at byte 3: invalid leading UTF-8 octet"},
      {"record yaml", kRecordYaml, "text: \"a\\\xc3\xa9\"\n",
       "yaml: found unknown escape character"},
      {"record yaml", kRecordYaml, "modified: \"\xc3\xa9\"\n",
       "yaml: parsing time \"\xc3\xa9\" as \"2006-01-02T15:04:05Z07:00\": cannot parse"},
      // The column reader quotes the column's text with its bad bytes escaped.
      {"columns", kColumns, "i32=1\xff", "column i32 of Sample: not a number of its kind: 1\\xff"},
      {"columns", kColumns, "i32=\xc3\xa9", "column i32 of Sample: not a number of its kind: \xc3\xa9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reader_name << ": " << testing::PrintToString(c.in));
    const std::string error = c.reader(c.in);
    EXPECT_TRUE(utils::json::ValidUtf8(error)) << testing::PrintToString(error);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tkctl::record
