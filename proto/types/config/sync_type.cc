#include "proto/types/config/sync_type.h"

#include "proto/types/config/config.rec.h"
#include "utils/strings.h"

#include <string>

namespace tkctl::types::config {
namespace {

// Length of the UTF-8 white space character that `s` begins (or, with `at_end`, ends)
// with, or 0. White space is Unicode's White_Space property.
size_t SpaceAt(std::string_view s, bool at_end) {
  static constexpr std::string_view kSpaces[] = {
      " ", "\t", "\n", "\v", "\f", "\r",
      "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
      "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
      "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
      "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
      "\xE3\x80\x80"};
  for (std::string_view sp : kSpaces) {
    if (at_end ? s.ends_with(sp) : s.starts_with(sp)) return sp.size();
  }
  return 0;
}

std::string_view TrimSpace(std::string_view s) {
  while (size_t n = SpaceAt(s, false)) s.remove_prefix(n);
  while (size_t n = SpaceAt(s, true)) s.remove_suffix(n);
  return s;
}


}  // namespace

utils::Result<void> ReadSyncTypeJSON(std::optional<std::string_view> raw, int32_t& target) {
  if (!raw) return {};
  std::string_view inner;
  // A value shorter than two bytes (a one-digit number) has nothing between its ends.
  if (raw->size() >= 2) inner = raw->substr(1, raw->size() - 2);
  inner = TrimSpace(inner);
  // Simple case folding adds no other spellings of the letters of "Managed" and "Unmanaged"
  // (only k and s have non-ASCII partners), so folding ASCII letters is the whole rule here.
  if (utils::EqualFold(inner, "Managed")) {
    target = 0;
  } else if (utils::EqualFold(inner, "Unmanaged")) {
    target = 1;
  } else if (inner.empty()) {
    target = 0;
  } else {
    return utils::Fail(std::string(kSyncTypeError));
  }
  return {};
}

// The generated JSON reader of the enumeration hands every SyncType value to this one.
utils::Result<void> SyncType_UnmarshalJSON(int32_t* value, std::string_view raw) {
  return ReadSyncTypeJSON(raw, *value);
}

}  // namespace tkctl::types::config
