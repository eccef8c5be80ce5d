// Test helpers of the tenancy and identity records: a record's JSON and column forms for
// comparison tables, and whole schema files checked against protoc and the name registry.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/json_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"

namespace tkctl::types::ostrel::testing {

// The record's JSON form ("" and a failure when it cannot be written).
template <class R>
std::string Json(const R& r) {
  return record::testutil::JsonOfTable(R::kTable, &r);
}

// Column name -> value (nullopt: NULL).
inline std::map<std::string, std::optional<std::string>> Row(const record::MessageTable& t, const void* r) {
  std::map<std::string, std::optional<std::string>> row;
  auto cols = record::Columns(t, r);
  EXPECT_TRUE(cols.has_value());
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

struct SchemaFile {
  const char* proto;       // below proto/
  const char* registered;  // the name it registers under
  std::vector<const record::MessageTable*> records;  // in index order
  // What protoc may print (a file that imports one it does not use makes it warn).
  record::testutil::ProtocNoise noise = record::testutil::ProtocNoise::kNone;
};

// A filled sample of every record agrees with protoc, the registered descriptor is protoc's,
// and every record is registered in the name table (only) at its index.
inline void ExpectSchemaFile(const SchemaFile& f) {
  SCOPED_TRACE(f.proto);
  record::testutil::ExpectEveryRecordAgreesWithProtoc(f.records, f.proto, 4, f.noise);
  record::testutil::ExpectRegisteredDescriptorIsProtocs(*f.records[0]->file(), f.proto, f.registered);
  const auto* file = record::FindFile(f.registered, record::Registry::kNameTable);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "corvane.ostrel.types.v2");
  EXPECT_EQ(record::FindFile(f.registered, record::Registry::kDescriptor), nullptr);
  for (size_t i = 0; i < f.records.size(); ++i) {
    const auto* t = f.records[i];
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
    ASSERT_EQ(t->path_len, 1);
    EXPECT_EQ(t->path()[0], static_cast<int32_t>(i)) << t->full_name();
    EXPECT_EQ(t->file(), file) << t->full_name();
  }
}

}  // namespace tkctl::types::ostrel::testing
