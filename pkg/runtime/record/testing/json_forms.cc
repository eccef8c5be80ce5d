/*
 * Runs the runtime's JSON reader and writer through a record's table and turns their errors into
 * nonfatal GoogleTest failures, so the calling test goes on.
 */
#include "pkg/runtime/record/testing/json_forms.h"

#include "pkg/runtime/record/record.h"

namespace tkctl::record::testutil {

void ReadJsonInto(const MessageTable& t, void* rec, std::string_view json) {
  auto r = record::UnmarshalJSON(t, rec, json);
  EXPECT_TRUE(r.has_value()) << r.error().Text();
}

std::string JsonOfTable(const MessageTable& t, const void* rec) {
  auto j = record::MarshalJSON(t, rec);
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

}  // namespace tkctl::record::testutil
