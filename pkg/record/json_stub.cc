/*
 * Columns builds nothing: every call fails with an error naming the record.
 */
#include "pkg/record/record.h"

namespace tkctl::record {

Result<std::vector<Column>> Columns(const MessageTable& t, const void*) {
  return utils::Failf("column form of {} not available yet", t.full_name);
}

}  // namespace tkctl::record
