/*
 * Record lists are emptied through their field's ListOps, other kinds as a std::vector of the held
 * type.
 */
#include "pkg/runtime/record/lists.h"

#include <vector>

#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::record {

void ClearList(const MessageTable& t, const FieldInfo& f, void* slot) {
  if (f.kind == Kind::kMessage) {
    FieldList(t, f)->clear(slot);
    // Steps back from the member to its record, which NullEntries needs.
    if (auto* marks = NullEntries(t, f, static_cast<char*>(slot) - f.offset)) marks->clear();
    return;
  }
  ByHeldType(f.kind, [slot](auto held) { static_cast<std::vector<typename decltype(held)::type>*>(slot)->clear(); });
}

}  // namespace tkctl::record
