// Every record of the schema files linked here (the hub's cluster records, the stored config
// records, the Kubernetes records and what they build on) gives its columns: an optional
// scalar's column is NULL while the scalar is absent and holds a value once it is present, at
// zero too, whatever its kind.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"

namespace tkctl::types::textfuzz {
namespace {

using namespace ::tkctl::record;

const Column* Named(const std::vector<Column>& columns, std::string_view name) {
  for (const auto& c : columns)
    if (c.name == name) return &c;
  return nullptr;
}

bool StoredOptionalScalar(const MessageTable& t, const FieldInfo& f) {
  return f.card == Card::kOptional && f.kind != Kind::kMessage && !(f.flags & kNoColumn) && *FieldColumn(t, f);
}

TEST(ColumnsSweep, OptionalScalarsOfEveryLinkedRecordAreNullWhileAbsentAndSetWhenPresent) {
  size_t records = 0, optional_scalars = 0;
  for (const FileTable* file : Files()) {
    for (uint16_t m = 0; m < file->message_count; ++m) {
      const MessageTable& t = *file->messages[m];
      if (!t.ops() || (t.flags & kMapEntry)) continue;
      ++records;
      void* fresh = t.ops()->create();
      void* present = t.ops()->create();
      for (uint16_t i = 0; i < t.field_count; ++i)
        if (StoredOptionalScalar(t, t.fields()[i])) EmplaceOptional(t.fields()[i].kind, static_cast<char*>(present) + t.fields()[i].offset);
      auto fresh_columns = Columns(t, fresh);
      auto present_columns = Columns(t, present);
      EXPECT_TRUE(fresh_columns.has_value()) << t.full_name() << ": " << fresh_columns.error().Text();
      EXPECT_TRUE(present_columns.has_value()) << t.full_name() << ": " << present_columns.error().Text();
      for (uint16_t i = 0; fresh_columns && present_columns && i < t.field_count; ++i) {
        const FieldInfo& f = t.fields()[i];
        if (!StoredOptionalScalar(t, f)) continue;
        ++optional_scalars;
        const Column* absent = Named(*fresh_columns, FieldColumn(t, f));
        const Column* zero = Named(*present_columns, FieldColumn(t, f));
        ASSERT_TRUE(absent && zero) << t.full_name() << "." << FieldName(t, f);
        EXPECT_EQ(absent->value, std::nullopt) << t.full_name() << "." << FieldName(t, f);
        EXPECT_NE(zero->value, std::nullopt) << t.full_name() << "." << FieldName(t, f);
      }
      t.ops()->destroy(fresh);
      t.ops()->destroy(present);
    }
  }
  EXPECT_GE(records, 800u);
  EXPECT_GE(optional_scalars, 20u);
  RecordProperty("records", static_cast<int>(records));
  RecordProperty("optional_scalars", static_cast<int>(optional_scalars));
}

}  // namespace
}  // namespace tkctl::types::textfuzz
