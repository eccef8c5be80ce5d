#include "pkg/runtime/log/redact.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "pkg/runtime/log/redacted.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/table.h"

namespace tkctl::log {
namespace {

// Whole names, after lower-casing and dropping "_" and "-".
constexpr std::string_view kSecretNames[] = {"cert",        "passphrase", "token",      "usercert", "userkey",
                                             "usercacert",  "privatekey", "kubeconfig", "apikey",   "apisecret",
                                             "credentials", "plaintext",  "proxyauth",  "sshkey",   "key"};
// Parts of names.
constexpr std::string_view kSecretParts[] = {"password", "secret", "passphrase", "privatekey", "token", "cert"};

bool HoldsSomething(const utils::json::Value& v) {
  return !v.is_null() && !v.is_boolean() && !(v.is_string() && v.get_ref<const std::string&>().empty());
}

// Counts what it blanks.
void Blank(utils::json::Value& v, int& blanked) {
  if (!HoldsSomething(v)) return;
  v = kRedacted;
  ++blanked;
}

void ByName(utils::json::Value& v, int& blanked) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (IsSecretKey(it.key())) Blank(it.value(), blanked);
      else ByName(it.value(), blanked);
    }
  } else if (v.is_array()) {
    for (auto& e : v) ByName(e, blanked);
  }
}

// Whether a record's JSON says its value is sensitive, by its own `sensitive` or that of its
// `options` (the fields marked secret when sensitive). A text "true" counts too: a log line
// errs on the side of blanking.
bool SaysSensitive(const utils::json::Value& object) {
  auto flag = [](const utils::json::Value& o) {
    auto it = o.find("sensitive");
    if (it == o.end()) return false;
    return (it->is_boolean() && it->template get<bool>()) || (it->is_string() && it->template get<std::string>() == "true");
  };
  if (flag(object)) return true;
  auto options = object.find("options");
  return options != object.end() && options->is_object() && flag(*options);
}

// The table of a map's values, from its entry's table: the value field (number 2) says what
// the values are; none when they are no records.
const record::MessageTable* MapValueTable(const record::MessageTable& entry) {
  const record::MessageTable* value_table = nullptr;
  for (uint16_t j = 0; j < entry.field_count; ++j)
    if (entry.fields()[j].number == 2 && entry.fields()[j].kind == record::Kind::kMessage)
      value_table = record::FieldMessage(entry, entry.fields()[j]);
  return value_table;
}

// The two forms a record's fields are found in: its JSON form (JSON keys, inline records in
// their holder's object, fields never written left out) and the client's YAML printout
// (record::PrintYAML: every field under its printout key, every record nested).
enum class Form { kJson, kPrintout };

// The members of a structured value (in either form) under the secret keys, at any depth.
void BySecretKeys(utils::json::Value& v, const char* keys, int depth, int& blanked) {
  if (depth > 64) return;
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (record::IsSecretKeyOf(keys, it.key())) Blank(it.value(), blanked);
      else BySecretKeys(it.value(), keys, depth + 1, blanked);
    }
  } else if (v.is_array()) {
    for (auto& e : v) BySecretKeys(e, keys, depth + 1, blanked);
  }
}

// The fields the schema marks secret, following the record's table into the records it
// holds. In the JSON form, a record with a JSON form of its own is left to the names.
void BySchema(utils::json::Value& object, const record::MessageTable& t, Form form, int depth, int& blanked) {
  if (!object.is_object() || depth > 64) return;
  if (form == Form::kJson && t.json_hooks != nullptr) return;
  const std::vector<std::string>* keys = form == Form::kPrintout ? &record::PrintYAMLKeys(t) : nullptr;
  for (uint16_t n = 0; n < t.field_count; ++n) {
    const record::FieldInfo& f = keys == nullptr ? t.fields()[n] : t.fields()[t.json_order() ? t.json_order()[n] : n];
    if (keys == nullptr && (f.flags & record::kJsonNever)) continue;
    const record::MessageTable* sub = f.kind == record::Kind::kMessage ? record::FieldMessage(t, f) : nullptr;
    if (keys == nullptr && (f.flags & record::kJsonInline)) {
      if (sub != nullptr) BySchema(object, *sub, form, depth + 1, blanked);
      continue;
    }
    auto it = object.find(keys == nullptr ? std::string(record::FieldJson(t, f)) : (*keys)[n]);
    if (it == object.end()) continue;
    utils::json::Value& value = it.value();
    if (f.flags & record::kSecretKeys) {
      BySecretKeys(value, record::SecretKeys(t, f), depth + 1, blanked);
      continue;
    }
    constexpr uint32_t kWhenSensitive = record::kSecretHidden | record::kSecretMasked;
    if ((f.flags & kWhenSensitive) == kWhenSensitive && !SaysSensitive(object)) continue;
    if (f.flags & kWhenSensitive) {
      if (value.is_array() || value.is_object()) {
        for (auto& e : value) Blank(e, blanked);
      } else {
        Blank(value, blanked);
      }
      continue;
    }
    if (sub == nullptr) continue;
    if (f.card == record::Card::kMap) {
      const record::MessageTable* value_table = MapValueTable(*sub);
      if (value_table != nullptr && value.is_object())
        for (auto& e : value) BySchema(e, *value_table, form, depth + 1, blanked);
    } else if (value.is_array()) {
      for (auto& e : value) BySchema(e, *sub, form, depth + 1, blanked);
    } else {
      BySchema(value, *sub, form, depth + 1, blanked);
    }
  }
}

// BySecretKeys and BySchema (the JSON form) walked over the text of the value instead, to
// tell whether they would blank anything. Where the text has a key more than once the value
// keeps one of them; every one is looked at here, so that the answer is never "nothing" when
// the value would have something to blank.
namespace text {

namespace rj = record::json;

bool IsObject(std::string_view v) { return !v.empty() && v.front() == '{'; }
bool IsArray(std::string_view v) { return !v.empty() && v.front() == '['; }
// HoldsSomething of the value the text is.
bool Holds(std::string_view v) { return v != "null" && v != "true" && v != "false" && v != "\"\""; }

// The values of a container's members (an object) or elements (an array); none for others.
std::vector<std::string_view> Inside(std::string_view v) {
  std::vector<std::string_view> out;
  if (IsObject(v)) {
    if (auto members = rj::Members(v))
      for (auto& [key, value] : *members) out.push_back(value);
  } else if (IsArray(v)) {
    if (auto elements = rj::Elements(v)) out = std::move(*elements);
  }
  return out;
}

std::vector<std::pair<std::string, std::string_view>> MembersOf(std::string_view v) {
  if (!IsObject(v)) return {};
  auto members = rj::Members(v);
  return members ? std::move(*members) : std::vector<std::pair<std::string, std::string_view>>{};
}

bool BySecretKeys(std::string_view v, const char* keys, int depth) {
  if (depth > 64) return false;
  if (IsObject(v)) {
    for (const auto& [key, value] : MembersOf(v)) {
      if (record::IsSecretKeyOf(keys, key) ? Holds(value) : BySecretKeys(value, keys, depth + 1)) return true;
    }
  } else if (IsArray(v)) {
    for (std::string_view e : Inside(v))
      if (BySecretKeys(e, keys, depth + 1)) return true;
  }
  return false;
}

// SaysSensitive of the value, for any of the values its repeated keys may leave.
bool SaysSensitive(const std::vector<std::pair<std::string, std::string_view>>& members) {
  auto flag = [](const std::vector<std::pair<std::string, std::string_view>>& of) {
    for (const auto& [key, value] : of)
      if (key == "sensitive" && (value == "true" || value == "\"true\"" ||
                                 (value.front() == '"' && value.find('\\') != std::string_view::npos)))
        return true;  // a text with escapes may read "true" too
    return false;
  };
  if (flag(members)) return true;
  for (const auto& [key, value] : members)
    if (key == "options" && IsObject(value) && flag(MembersOf(value))) return true;
  return false;
}

bool BySchema(std::string_view object, const record::MessageTable& t, int depth) {
  if (!IsObject(object) || depth > 64) return false;
  if (t.json_hooks != nullptr) return false;
  const auto members = MembersOf(object);
  std::optional<bool> sensitive;
  for (uint16_t n = 0; n < t.field_count; ++n) {
    const record::FieldInfo& f = t.fields()[n];
    if (f.flags & record::kJsonNever) continue;
    const record::MessageTable* sub = f.kind == record::Kind::kMessage ? record::FieldMessage(t, f) : nullptr;
    if (f.flags & record::kJsonInline) {
      if (sub != nullptr && BySchema(object, *sub, depth + 1)) return true;
      continue;
    }
    const std::string_view key = record::FieldJson(t, f);
    for (const auto& [member, value] : members) {
      if (member != key) continue;
      if (f.flags & record::kSecretKeys) {
        if (BySecretKeys(value, record::SecretKeys(t, f), depth + 1)) return true;
        continue;
      }
      constexpr uint32_t kWhenSensitive = record::kSecretHidden | record::kSecretMasked;
      if ((f.flags & kWhenSensitive) == kWhenSensitive) {
        if (!sensitive) sensitive = SaysSensitive(members);
        if (!*sensitive) continue;
      }
      if (f.flags & kWhenSensitive) {
        if (IsArray(value) || IsObject(value)) {
          for (std::string_view e : Inside(value))
            if (Holds(e)) return true;
        } else if (Holds(value)) {
          return true;
        }
        continue;
      }
      if (sub == nullptr) continue;
      if (f.card == record::Card::kMap) {
        const record::MessageTable* value_table = MapValueTable(*sub);
        if (value_table != nullptr && IsObject(value))
          for (std::string_view e : Inside(value))
            if (BySchema(e, *value_table, depth + 1)) return true;
      } else if (IsArray(value)) {
        for (std::string_view e : Inside(value))
          if (BySchema(e, *sub, depth + 1)) return true;
      } else if (BySchema(value, *sub, depth + 1)) {
        return true;
      }
    }
  }
  return false;
}

// A \u escape of a surrogate, which the parser may refuse where the scanner does not.
bool HasSurrogateEscape(std::string_view json) {
  for (size_t at = json.find("\\u"); at != std::string_view::npos; at = json.find("\\u", at + 2))
    if (at + 2 < json.size() && (json[at + 2] == 'd' || json[at + 2] == 'D')) return true;
  return false;
}

// The decimal exponent of a number's leading digit, as the scanner checked the number (1e5
// and 12345 give 4, 0.05 gives -2; held within about 10^12 either way); 0 for a zero.
int64_t Magnitude(std::string_view number) {
  size_t i = number.front() == '-' ? 1 : 0;
  int64_t order = 0;
  bool seen = false;
  for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i) {
    if (seen) ++order;
    else seen = number[i] != '0';
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i) {
      if (seen) continue;
      --order;
      seen = number[i] != '0';
    }
  }
  if (!seen) return 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    int64_t exponent = 0;
    for (; i < number.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), 1000000000000);
    order += negative ? -exponent : exponent;
  }
  return order;
}

// Whether the parser takes the number as well as the scanner does: it reads every number as a
// double where it is no 64-bit integer, and refuses one past the double's range (1e99999, or
// four hundred digits), while one too small to tell from zero reads as zero.
bool NumberInRange(std::string_view number) {
  if (number.size() < 300 && number.find_first_of("eE") == std::string_view::npos) return true;
  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  return ec != std::errc::result_out_of_range || Magnitude(number) < 0;
}

// Whether a text may hold a number that NumberInRange must look at: one with an exponent (a
// digit followed by "e" or "E") or of 300 characters or more (of which, with no exponent, at
// most a sign and a point are not digits, so a run of 149 digits or more, which covers 17
// aligned 8-byte words). Most texts hold neither, and this is told eight bytes at a time
// without a branch per byte; a "yes" (a text like "1e5" too) leaves it to NumbersInRange.
bool MayHoldLongOrExponentNumber(std::string_view json) {
  if constexpr (std::endian::native != std::endian::little) return true;
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  uint64_t carry = 0;  // the high bit of the previous word's last byte, if it was a digit
  int digit_words = 0;
  const auto may_hold = [&](uint64_t x) {
    const uint64_t low = x & ~kHigh;
    // A byte's high bit: a digit ('0' to '9': at least 0x30, below 0x3a, no high bit).
    const uint64_t digits = (low + 0x50 * kOnes) & ~(low + 0x46 * kOnes) & ~x & kHigh;
    // A byte's high bit: "e" or "E" (exactly: no carry runs from byte to byte).
    const uint64_t y = (x | 0x20 * kOnes) ^ (0x65 * kOnes);
    const uint64_t exps = ~(((y & ~kHigh) + ~kHigh) | y) & kHigh;
    const bool exponent = (((digits << 8) | carry) & exps) != 0;
    carry = digits >> 56 & 0x80;
    digit_words = digits == kHigh ? digit_words + 1 : 0;
    return exponent || digit_words >= 17;
  };
  size_t at = 0;
  for (; at + 8 <= json.size(); at += 8) {
    uint64_t x;
    std::memcpy(&x, json.data() + at, 8);
    if (may_hold(x)) return true;
  }
  if (at == json.size()) return false;
  uint64_t last = 0;  // the bytes left, then zeros (neither digits nor exponents)
  std::memcpy(&last, json.data() + at, json.size() - at);
  return may_hold(last);
}

// NumberInRange of every number of a scanned value.
bool NumbersInRange(std::string_view json) {
  if (!MayHoldLongOrExponentNumber(json)) return true;
  const auto in_number = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' ||
                                             c == '.' || c == 'e' || c == 'E'; };
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') {
      // A checked string: its end is the first quote after an even run of backslashes. Found
      // quote by quote (memchr), not byte by byte: the strings are most of a record's text,
      // and this check runs over every record a listing may show with its secrets blanked.
      size_t end = i;
      for (;;) {
        end = json.find('"', end + 1);
        if (end == std::string_view::npos) return true;
        size_t backslashes = 0;
        while (json[end - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) break;
      }
      i = end;
      continue;
    }
    // Outside the strings only a number holds a sign or a digit.
    if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) continue;
    size_t end = i;
    while (end < json.size() && in_number(json[end])) ++end;
    if (!NumberInRange(json.substr(i, end - i))) return false;
    i = end - 1;
  }
  return true;
}

}  // namespace text

}  // namespace

bool MayRedactBySchema(std::string_view json, const record::MessageTable& table) {
  // The scanner accepts what the parser does, but for the few texts let through here and the
  // numbers past the double's range, looked for once the text has scanned.
  if (json.find('\0') != std::string_view::npos || text::HasSurrogateEscape(json)) return true;
  record::json::Document doc;
  size_t pos = 0;
  auto scanned = doc.Scan(json, &pos);
  if (!scanned) return true;
  if (json.find_first_not_of(" \t\n\r", pos) != std::string_view::npos) return true;
  if (!text::NumbersInRange(*scanned)) return true;
  record::json::DocumentScope scope(&doc);
  return text::BySchema(*scanned, table, 0);
}

bool IsSecretKey(std::string_view key) {
  std::string k;
  for (char c : key) {
    if (c == '_' || c == '-') continue;
    k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (std::find(std::begin(kSecretNames), std::end(kSecretNames), k) != std::end(kSecretNames)) return true;
  return std::any_of(std::begin(kSecretParts), std::end(kSecretParts),
                     [&](std::string_view p) { return k.find(p) != std::string::npos; });
}

bool Redact(utils::json::Value& value, const record::MessageTable* table) {
  int blanked = 0;
  if (table != nullptr) BySchema(value, *table, Form::kJson, 0, blanked);
  ByName(value, blanked);
  return blanked > 0;
}

bool RedactBySchema(utils::json::Value& value, const record::MessageTable& table) {
  int blanked = 0;
  BySchema(value, table, Form::kJson, 0, blanked);
  return blanked > 0;
}

bool RedactPrintoutBySchema(utils::json::Value& value, const record::MessageTable& table) {
  int blanked = 0;
  BySchema(value, table, Form::kPrintout, 0, blanked);
  return blanked > 0;
}

std::string RedactJSON(std::string_view json, const record::MessageTable* table) {
  auto doc = utils::json::Parse(json);
  if (!doc) return fmt::format("<{} bytes, not JSON>", json.size());
  if (!Redact(*doc, table)) return std::string(json);
  auto out = utils::json::Marshal(*doc);
  return out ? *out : std::string("<record not encodable>");
}

std::string RedactIfJSON(std::string_view text) {
  if (!LooksLikeJSON(text)) return std::string(text);
  auto doc = utils::json::Parse(text);
  if (!doc || !Redact(*doc)) return std::string(text);
  auto out = utils::json::Marshal(*doc);
  return out ? *out : std::string("<record not encodable>");
}

bool LooksLikeJSON(std::string_view text) {
  auto at = text.find_first_not_of(" \t\r\n");
  return at != std::string_view::npos && (text[at] == '{' || text[at] == '[');
}

}  // namespace tkctl::log
