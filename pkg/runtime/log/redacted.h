// The text that stands in for a secret value the program blanks (log lines, records printed
// to their user).
#pragma once

#include <string_view>

namespace tkctl::log {

inline constexpr std::string_view kRedacted = "[redacted]";

}  // namespace tkctl::log
