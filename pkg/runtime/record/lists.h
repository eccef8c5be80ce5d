// Emptying a list field whatever its element kind, for the readers and setters of the runtime.
#pragma once

#include "pkg/runtime/record/table.h"

namespace tkctl::record {

// Clears the list held at `slot`, the member of a repeated (not map) field `f` of a record of
// table t (its null marks too, for a list that keeps them).
void ClearList(const MessageTable& t, const FieldInfo& f, void* slot);

}  // namespace tkctl::record
