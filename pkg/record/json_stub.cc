#include "pkg/record/record.h"

namespace tkctl::record {

Result<std::string> MarshalJSON(const MessageTable& t, const void*) {
  return utils::Failf("JSON form of {} not available yet", t.full_name);
}
Result<void> UnmarshalJSON(const MessageTable& t, void*, std::string_view) {
  return utils::Failf("JSON form of {} not available yet", t.full_name);
}
Result<std::vector<Column>> Columns(const MessageTable& t, const void*) {
  return utils::Failf("column form of {} not available yet", t.full_name);
}

}  // namespace tkctl::record
