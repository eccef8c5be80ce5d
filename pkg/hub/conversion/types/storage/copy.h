// The same-named field copier: copies a record into a record of another type field by field,
// matching fields by their declared names over the generated tables. Values of the same kind are
// copied (numbers, texts, times, lists and maps of them); enumerations go by value name when the
// two enumerations differ (a name the target lacks gives 0); nested records are made anew in the
// target and copied the same way. Fields without a same-named, same-kind peer are left alone.
#pragma once

#include <vector>

#include "pkg/runtime/record/table.h"

namespace tkctl::hub::storage {

void CopySameNamed(const record::MessageTable& from, const void* src, const record::MessageTable& to, void* dst);

template <class From, class To>
void CopySameNamed(const From& src, To& dst) {
  CopySameNamed(From::kTable, &src, To::kTable, &dst);
}

// ----- lists of records ----------------------------------------------------------------------

// Each element copied by CopySameNamed into a new record of type To, in order.
template <class To, class From>
std::vector<To> CopyList(const std::vector<From>& in) {
  std::vector<To> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) CopySameNamed(in[i], out[i]);
  return out;
}

}  // namespace tkctl::hub::storage
