// Internals shared by the JSON writer and reader of records (json_*.cc).
#pragma once

#include <cstddef>
#include <string_view>

#include "pkg/record/json.h"
#include "pkg/record/record.h"

namespace tkctl::record::json_detail {

// Number of elements of a list field.
size_t ListSize(const FieldInfo& f, const void* slot);

// The record whose fields are being read and the switches of the read.
struct ReadCtx {
  const MessageTable* record;
  const JsonReadOptions* options;
  // Bools and numbers are read as text (and 1.0 as whole) in this record's fields.
  bool Coerce() const { return options->scalars_to_text && (record->flags & kHubJson); }
};

extern const JsonReadOptions kNoOptions;

// Reads one member's raw value into field f of msg.
Result<void> ReadField(const ReadCtx& ctx, const FieldInfo& f, void* msg, std::string_view raw);

}  // namespace tkctl::record::json_detail
