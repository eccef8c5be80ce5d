#include "pkg/hub/kind.h"

namespace tkctl::hub::kind_detail {

std::pair<std::string_view, std::string_view> SplitDisplayType(std::string_view display_type) {
  if (!display_type.empty() && display_type.front() == '*') display_type.remove_prefix(1);
  size_t dot = display_type.rfind('.');
  if (dot == std::string_view::npos) return {std::string_view(), display_type};
  return {display_type.substr(0, dot), display_type.substr(dot + 1)};
}

record::JsonReadOptions RecordOptions(const ReadOptions& o) {
  return record::JsonReadOptions{.scalars_to_text = o.scalars_to_text};
}

}  // namespace tkctl::hub::kind_detail
