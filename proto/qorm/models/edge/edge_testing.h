// Test helpers of the edge records: whole schema files checked against protoc and the name
// registry, and byte and error tables run through a record's codec.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "pkg/services/common/ids.h"
#include "proto/qorm/models/common/common.rec.h"

namespace tkctl::edge::testing {

namespace tu = record::testutil;

// The module path that heads every registered file name of the package.
inline constexpr const char* kModule = "corvane.dev/qorm/pkg/models/edge/";

// Every held TovikTime (below records and lists of records) made a time that JSON can write,
// and every held TovikID an id whose hash-id text reads back.
inline void MakeTimesWritable(const record::MessageTable& t, void* msg) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const auto& f = t.fields()[i];
    if (f.kind != record::Kind::kMessage || f.card == record::Card::kMap) continue;
    const record::MessageTable& sub = *record::FieldMessage(t, f);
    auto fix = [&](void* rec) {
      if (&sub == &common::TovikTime::kTable) {
        static_cast<common::TovikTime*>(rec)->seconds = 1;
        static_cast<common::TovikTime*>(rec)->nanos = 0;
      } else if (&sub == &common::TovikID::kTable) {
        static_cast<common::TovikID*>(rec)->id = 1;
        static_cast<common::TovikID*>(rec)->hash_id = *common::bareid::ToString(1);
      } else {
        MakeTimesWritable(sub, rec);
      }
    };
    void* slot = static_cast<char*>(msg) + f.offset;
    if (f.card == record::Card::kScalar) fix(slot);
    if (f.card == record::Card::kOptional && *static_cast<void**>(slot)) fix(*static_cast<void**>(slot));
    if (f.card == record::Card::kRepeated)
      for (size_t j = 0; j < record::FieldList(t, f)->size(slot); ++j) fix(record::FieldList(t, f)->at(slot, j));
  }
}

// Both JSON forms of every record of every edge schema file linked into the program (the
// registry's files under kModule): the record's own and the protocol-buffers mapping, each
// written and read back. Returns how many files it checked.
inline size_t ExpectBothJsonFormsOfLinkedFiles() {
  size_t checked = 0;
  for (const record::FileTable* file : record::Files()) {
    if (std::string_view(file->registered_name).rfind(kModule, 0) != 0) continue;
    SCOPED_TRACE(file->registered_name);
    tu::ExpectRecordAndProtoJsonOfEveryRecord(*file, &MakeTimesWritable);
    ++checked;
  }
  return checked;
}

struct SchemaFile {
  const char* proto;  // below proto/
  const char* name;   // the file's name, registered under kModule + name
  std::vector<const record::MessageTable*> records;  // declaration order (nested after their parent)
  std::vector<const record::EnumTable*> enums;
};

// A filled sample of every record agrees with protoc, the registered descriptor is protoc's,
// and every record and enumeration is registered (in the name table only) by its full name,
// with its index path.
inline void ExpectSchemaFile(const SchemaFile& f) {
  SCOPED_TRACE(f.proto);
  const std::string registered = std::string(kModule) + f.name;
  tu::ExpectEveryRecordAgreesWithProtoc(f.records, f.proto, 4);
  tu::ExpectRegisteredDescriptorIsProtocs(*f.records[0]->file(), f.proto, registered);
  const auto* file = record::FindFile(registered, record::Registry::kNameTable);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "qorm.models.edge");
  EXPECT_TRUE(file->flags & record::kOwnErrorValues);
  EXPECT_EQ(record::FindFile(registered, record::Registry::kDescriptor), nullptr);
  int top = -1, nested = 0;
  for (const auto* t : f.records) {
    SCOPED_TRACE(t->full_name());
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t);
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr);
    EXPECT_EQ(t->file(), file);
    if (t->path_len == 1) {
      EXPECT_EQ(t->path()[0], ++top);
      nested = 0;
    } else {
      ASSERT_EQ(t->path_len, 2);
      EXPECT_EQ(t->path()[0], top);
      EXPECT_EQ(t->path()[1], nested++);
    }
  }
  for (size_t i = 0; i < f.enums.size(); ++i) {
    EXPECT_EQ(record::FindEnum(f.enums[i]->full_name, record::Registry::kNameTable), f.enums[i]);
    ASSERT_EQ(f.enums[i]->path_len, 1);
    EXPECT_EQ(f.enums[i]->path[0], static_cast<int32_t>(i));
  }
}

// One row of a byte table: what a record built by `make` writes.
struct Bytes {
  const char* what;
  std::function<std::string()> hex;  // tu::MarshalHex of the record
  std::string want;
};
inline void ExpectBytes(const std::vector<Bytes>& rows) {
  for (const auto& r : rows) EXPECT_EQ(r.hex(), r.want) << r.what;
}

// One row of an error table: decoding `hex` into a fresh record fails with `want`.
struct Failure {
  const char* what;
  std::function<std::string(std::string_view)> decode;  // tu::UnmarshalError<R>
  std::string hex;
  const char* want;
};
inline void ExpectFailures(const std::vector<Failure>& rows) {
  for (const auto& r : rows) EXPECT_EQ(r.decode(r.hex), r.want) << r.what << ": " << r.hex;
}

}  // namespace tkctl::edge::testing
