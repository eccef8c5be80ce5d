// The generated record behind a Hub object, for code that reads a kind's fields directly.
#pragma once

#include "pkg/hub/kind.h"

namespace tkctl::hub {

// The record of type T behind the object, or null when the object holds another record.
template <class T>
const T* RecordOf(const Hub* hub) {
  const auto* backed = dynamic_cast<const RecordBacked*>(hub);
  if (backed == nullptr || &backed->RecordTable() != &T::kTable) return nullptr;
  return static_cast<const T*>(backed->RecordData());
}

}  // namespace tkctl::hub
