// What the column writer (columns.cc) and reader (columns_scan.cc) agree on, beyond the tables.
#pragma once

#include "pkg/runtime/record/record.h"

namespace tkctl::record::column_detail {

// A list of scalars stored as a database array literal rather than as its JSON text.
inline bool IsArrayColumn(const FieldInfo& f) {
  return (f.flags & kArrayLiteral) && f.card == Card::kRepeated && f.kind != Kind::kMessage && f.kind != Kind::kTime;
}

// Whether the elements of such an array stand quoted: texts, and enumerations stored by name.
inline bool ArrayElementQuoted(const MessageTable& t, const FieldInfo& f) {
  if (f.kind == Kind::kString || f.kind == Kind::kBytes) return true;
  if (f.kind != Kind::kEnum) return false;
  const EnumTable* e = FieldEnum(t, f);
  return !(e && (e->flags & kEnumColumnNumber));
}

}  // namespace tkctl::record::column_detail
