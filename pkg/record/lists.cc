/*
 * Empties a list field in place: message lists through their FieldList entry, every other kind as
 * a std::vector of its held type.
 */
#include "pkg/record/lists.h"

#include <vector>

#include "pkg/record/held.h"
#include "pkg/record/record.h"

namespace tkctl::record {

void ClearList(const MessageTable& t, const FieldInfo& f, void* slot) {
  if (f.kind == Kind::kMessage) {
    FieldList(t, f)->clear(slot);
    return;
  }
  ByHeldType(f.kind, [slot](auto held) { static_cast<std::vector<typename decltype(held)::type>*>(slot)->clear(); });
}

}  // namespace tkctl::record
