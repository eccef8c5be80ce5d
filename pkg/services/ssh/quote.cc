#include "pkg/services/ssh/quote.h"

#include <fmt/format.h>

namespace tkctl::ssh {

std::string Quote(std::string_view value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

utils::Result<void> CheckSafe(std::string_view what, std::string_view value) {
  static constexpr std::string_view kExtra = "._-:/@+=,%[]";
  for (unsigned char c : value) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              kExtra.find(static_cast<char>(c)) != std::string_view::npos;
    if (!ok) return utils::Fail(fmt::format("{} holds characters that are not allowed: {:?}", what, value));
  }
  return {};
}

}  // namespace tkctl::ssh
