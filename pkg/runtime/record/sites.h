// Places below a record that its schema marks (a kind's artifact files, its secret fields), as
// rows of field numbers, and the one walk that reaches them over the record tables. Only the
// generated headers of records that have such rows include this.
#pragma once

#include <cstdint>

#include "pkg/runtime/record/table.h"

namespace tkctl::record {

// The field numbers from the record down, ending at the first 0, and the schema's text and
// setting for the place. Generated as constants of the kind's record.
struct FieldSite {
  uint32_t numbers[8];
  const char* text;
  uint32_t setting;
};

// Calls fn(ctx, value, value_table, index) for every value at the site below msg, a record of
// table t: the member itself (a text, a record), each element of a list on the way or at the
// end, nothing below an absent record. `value_table` is the value's table when it is a record
// (null for other values); `index` the element's index in the innermost list on the way (-1:
// none).
void VisitSite(const MessageTable& t, void* msg, const FieldSite& site, void* ctx,
               void (*fn)(void* ctx, void* value, const MessageTable* value_table, long index));

}  // namespace tkctl::record
