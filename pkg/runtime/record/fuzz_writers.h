// The writers that the record fuzz targets run over every record they read, besides the ones
// they check against a reader (binary and JSON round trips): none may crash on any record a
// reader accepts.
#pragma once

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

template <class T>
void RunOtherWriters(const T& r) {
  (void)r.String();
  (void)r.MarshalYAML();
  (void)PrintYAML(r);
  (void)Columns(T::kTable, &r);
}

}  // namespace tkctl::record
