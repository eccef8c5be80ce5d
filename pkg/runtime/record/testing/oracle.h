// Test support: protoc as an independent judge of a record's binary form. Our bytes are read
// by protoc by the schema file alone, protoc writes its reading back to the very same bytes,
// and our decoder reads those into an equal record. Failures are reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::record::testutil {

// What protoc may print on its standard error while a check still passes: nothing, or warnings
// only (a schema file may import one it does not use).
enum class ProtocNoise { kNone, kWarnings };

// protoc's standard error without its warning lines.
std::string ProtocErrors(const std::string& err);

// Reports protoc's standard error when `noise` does not allow it.
void ExpectQuietProtoc(const std::string& err, ProtocNoise noise);

// The round trip of the record at `rec` (protoc decode, protoc encode, our decode; records
// compared by their text form). Returns protoc's text form of our bytes ("" when our encoder
// fails).
std::string ExpectProtocRoundTrip(const MessageTable& t, const void* rec, const std::string& proto_file,
                                  ProtocNoise noise = ProtocNoise::kNone);

// Reports a field protoc shows by its bare number ("7: ..."): one it cannot place by the schema.
void ExpectNoUnknownFields(const std::string& protoc_text);

// The round trip for a generated record type, compared with its own ==; also checks that protoc
// reads something and places every field. Returns protoc's text form.
template <class Record>
std::string ExpectProtocAgreement(const std::string& proto_file, const Record& sample,
                                  ProtocNoise noise = ProtocNoise::kNone) {
  std::string name(Record::XXX_MessageName());
  SCOPED_TRACE(name);
  auto ours = sample.Marshal();
  if (!ours) {
    ADD_FAILURE() << ours.error().Text();
    return "";
  }
  std::string err;
  std::string text = ProtocDecode(proto_file, name, *ours, &err);
  ExpectQuietProtoc(err, noise);
  EXPECT_FALSE(text.empty());
  ExpectNoUnknownFields(text);
  err.clear();
  std::string again = ProtocEncode(proto_file, name, text, &err);
  ExpectQuietProtoc(err, noise);
  EXPECT_EQ(Hex(again), Hex(*ours)) << text;
  Record back;
  auto read = back.Unmarshal(again);
  EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().Text());
  EXPECT_TRUE(back == sample) << text;
  return text;
}

}  // namespace tkctl::record::testutil
