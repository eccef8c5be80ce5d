// The hand-written JSON reader of the test enumeration Strict.
#include <fmt/format.h>

#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::testdata {

utils::Result<void> Strict_UnmarshalJSON(int32_t* value, std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '"') return utils::Failf("invalid enum - {}", raw);
  auto n = record::EnumNumber(Strict_table, raw.substr(1, raw.size() - 2));
  if (!n) return utils::Failf("invalid enum string - {}", raw.substr(1, raw.size() - 2));
  *value = *n;
  return {};
}

}  // namespace tkctl::testdata
