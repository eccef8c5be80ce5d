// Plain scalars written in the binary form even when zero (binary_always): every scalar kind,
// the file setting and the field's own setting in both directions, the fields the setting does
// not touch, protoc's bytes for the same record, and the generator refusing the setting where
// it cannot hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/tkctl/testdata/zeros/zeros.rec.h"

namespace tkctl::testdata::zeros {
namespace {

namespace tu = record::testutil;

constexpr char kFile[] = "tkctl/testdata/zeros/zeros.proto";

// Every plain scalar of an empty record, in field order; bytes and the excepted text left out,
// the bytes field with a setting of its own written.
constexpr char kEmpty[] =
    "08 00 10 00 18 00 20 00 28 00 30 00 38 00 45 00 00 00 00 4d 00 00 00 00"
    " 51 00 00 00 00 00 00 00 00 59 00 00 00 00 00 00 00 00 65 00 00 00 00"
    " 69 00 00 00 00 00 00 00 00 72 00 78 00 92 01 00";

TEST(BinaryAlways, EveryPlainScalarOfAnEmptyRecordIsWritten) {
  Zeros z;
  auto bytes = z.Marshal();
  ASSERT_TRUE(bytes.has_value()) << bytes.error().Text();
  EXPECT_EQ(tu::Hex(*bytes), tu::Hex(tu::Unhex(kEmpty)));
  EXPECT_EQ(z.Size(), bytes->size());
  std::string err;
  std::string theirs = tu::ProtocEncode(kFile, "tkctl.testdata.zeros.Zeros",
                                        R"(b: false i32: 0 s32: 0 u32: 0 i64: 0 s64: 0 u64: 0 f32: 0 sf32: 0
                                           f64: 0 sf64: 0 fl: 0 db: 0 text: "" shade: Plain raw: "")",
                                        &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_EQ(tu::Hex(theirs), tu::Hex(*bytes));
  // The JSON form is not affected: empty values stay out.
  EXPECT_EQ(*z.MarshalJSON(), "{}");
}

TEST(BinaryAlways, ValuesAreWrittenAsUsual) {
  Zeros z;
  z.b = true;
  z.i32 = -1;
  z.s64 = -1;
  z.fl = -0.0f;  // a negative zero is written as its bits
  z.text = "t";
  z.shade = Shade::Dark;
  z.data = "d";
  z.quiet = "q";
  auto bytes = z.Marshal();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(tu::Hex(*bytes),
            tu::Hex(tu::Unhex("08 01 10 ff ff ff ff ff ff ff ff ff 01 18 00 20 00 28 00 30 01 38 00"
                              " 45 00 00 00 00 4d 00 00 00 00 51 00 00 00 00 00 00 00 00"
                              " 59 00 00 00 00 00 00 00 00 65 00 00 00 80 69 00 00 00 00 00 00 00 00"
                              " 72 01 74 78 01 82 01 01 64 8a 01 01 71 92 01 00")));
  Zeros back;
  ASSERT_TRUE(back.Unmarshal(*bytes).has_value());
  EXPECT_TRUE(back == z);
}

TEST(BinaryAlways, FieldsThatMayBeAbsentAreWrittenWhenPresent) {
  Zeros z;
  z.maybe = 0;
  z.numbers = {0};
  z.labels = {{"", ""}};
  z.inner.emplace();
  z.left = "";
  auto bytes = z.Marshal();
  ASSERT_TRUE(bytes.has_value());
  // After the plain scalars: maybe 0 (19), numbers packed (20), the entry with both halves
  // (21), the record with its own empty text (22), the oneof member (23).
  EXPECT_EQ(tu::Hex(*bytes), tu::Hex(tu::Unhex(std::string(kEmpty) +
                                               " 98 01 00 a2 01 01 00 aa 01 04 0a 00 12 00 b2 01 02 0a 00 ba 01 00")));
  std::string err;
  std::string text = tu::ProtocDecode(kFile, "tkctl.testdata.zeros.Zeros", *bytes, &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_EQ(tu::Hex(tu::ProtocEncode(kFile, "tkctl.testdata.zeros.Zeros", text, &err)), tu::Hex(*bytes)) << text;
  Zeros back;
  ASSERT_TRUE(back.Unmarshal(*bytes).has_value());
  EXPECT_TRUE(back == z);
}

// The generator refuses the setting on a field that may be absent or holds many values.
TEST(BinaryAlways, GeneratorRefusesItOffPlainScalars) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "tkrec-zeros-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const char* kFields[] = {
      "repeated string xs = 1 [(tkctl.field) = { binary_always: true }];",
      "optional int32 x = 1 [(tkctl.field) = { binary_always: true }];",
      "map<string, string> m = 1 [(tkctl.field) = { binary_always: true }];",
      "Bad inner = 1 [(tkctl.field) = { binary_always: true }];",
  };
  for (const char* field : kFields) {
    SCOPED_TRACE(field);
    {
      std::ofstream f(fs::path(dir) / "bad.proto");
      f << "syntax = \"proto3\";\npackage bad;\nimport \"tkctl/options.proto\";\nmessage Bad {\n  " << field << "\n}\n";
    }
    int status = 0;
    std::string err;
    tu::Run({TK_PROTOC, std::string("--plugin=protoc-gen-tkrec=") + TK_TKREC_PLUGIN, "--tkrec_out=" + dir, "-I" + dir,
             "-I" TK_PROTO_ROOT, "-I" TK_PROTOBUF_INCLUDE, dir + "/bad.proto"},
            "", &status, &err);
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("binary_always applies to plain scalar fields only"), std::string::npos) << err;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tkctl::testdata::zeros
