// Places below a record that its schema marks (a kind's artifact files, its secret fields), as
// rows of field numbers, and the one walk that reaches them over the record tables. Only the
// generated headers of records that have such rows include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// A text field below a record that holds a secret only when its own record's data says so.
// Generated as constants of the kind's record, in the order of a depth-first walk of the
// schema (declaration order).
struct WhenSite {
  // The field numbers from the record down to the text field, ending at the first 0.
  uint32_t numbers[8];
  // The path segment each of those fields adds ("" none). "{<number>}" stands for the text
  // field of that number of the record the field holds (of each element, for a list),
  // "{index}" for the element's index in its list.
  const char* segments[8];
  // The text is secret when any test holds: the field at `numbers` (from the text's record,
  // through single records, ending at the first 0) is a text equal to `equals` without regard
  // to letter case, or, without `equals`, a bool that is true.
  struct Test {
    uint32_t numbers[4];
    const char* equals;
  };
  Test tests[2];
};

// Calls fn(ctx, text, path) for every secret text at the sites below msg, a record of table
// t: depth first, each element of a list with all its sites before the next element (the
// sites sharing the way to a field share one pass over it). `path` is the segments on the
// way joined with ".".
void VisitWhenSites(const MessageTable& t, void* msg, const WhenSite* sites, size_t count, void* ctx,
                    void (*fn)(void* ctx, std::string* text, std::string_view path));

}  // namespace tkctl::record
