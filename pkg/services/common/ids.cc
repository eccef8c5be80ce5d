#include "pkg/services/common/ids.h"

#include <charconv>

#include <fmt/format.h>

#include "pkg/services/hashid/hashid.h"
#include "pkg/runtime/record/id_text.h"
#include "pkg/runtime/record/json.h"

namespace tkctl::common {

using utils::Error;

namespace {

Result<std::string> Encode(int64_t n) { return hashid::Encoder().Encode({n}); }
Result<int64_t> DecodeFirst(std::string_view text) { return hashid::IDFromString(std::string(text)); }

// The record runtime's id fields use the platform's hash-id scheme. Installed while the
// program starts, before any record is read or written.
const record::IdCodec kPlatformIds = {Encode, DecodeFirst, kDefaultIDText};
[[maybe_unused]] const bool kPlatformIdsInstalled = (record::SetIdCodec(&kPlatformIds), true);

Error NotText() { return Error("unsupported column value: want text or NULL"); }

}  // namespace

void InstallPlatformIds() { record::SetIdCodec(&kPlatformIds); }

Result<int64_t> ParseColumnInt(std::string_view text) {
  int64_t n = 0;
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec == std::errc::invalid_argument || p != digits.data() + digits.size())
    return utils::Failf("strconv.ParseInt: parsing \"{}\": invalid syntax", text);
  if (ec == std::errc::result_out_of_range)
    return utils::Failf("strconv.ParseInt: parsing \"{}\": value out of range", text);
  return n;
}

// ----- TovikIDV2

Result<int64_t> idv2::ToInt64(std::string_view id) {
  if (id.empty()) return 0;
  auto n = hashid::IDFromString(std::string(id));
  if (!n) return std::unexpected(n.error());
  return *n;
}

Result<void> idv2::FromInt64(std::string* id, int64_t n) {
  auto text = Encode(n);
  if (!text) return std::unexpected(text.error());
  *id = std::move(*text);
  return {};
}

std::string idv2::Debug(std::string_view id) {
  auto n = ToInt64(id);
  return fmt::format("<{}:{}>", id, n ? *n : 0);
}

std::string idv2::MarshalJSON(std::string_view id) { return "\"" + std::string(id) + "\""; }

Result<void> idv2::UnmarshalJSON(std::string* id, std::string_view raw) {
  if (!id) return {};
  if (raw.size() <= 2) {
    *id = kDefaultIDText;
    return {};
  }
  std::string_view text = raw.substr(1, raw.size() - 2);
  if (!record::IdTextFitsJson(text)) return utils::Fail("invalid id");
  *id = std::string(text);
  return {};
}

Result<ColumnValue> idv2::Value(std::string_view id) {
  auto n = ToInt64(id);
  if (!n) return std::unexpected(n.error());
  return ColumnValue::Int(*n);
}

Result<void> idv2::Scan(std::string* id, const ColumnValue& v) {
  if (v.IsNull()) return {};
  if (v.type != ColumnValue::Type::kText) return std::unexpected(NotText());
  auto n = ParseColumnInt(v.text);
  if (!n) return std::unexpected(n.error());
  return FromInt64(id, *n);
}

// ----- bare TovikID

Result<std::string> bareid::ToString(int64_t id) { return Encode(id); }

std::string bareid::String(int64_t id) {
  auto t = ToString(id);
  return t ? *t : std::string();
}

Result<std::string> bareid::MarshalJSON(int64_t id) {
  auto t = ToString(id);
  if (!t) return std::unexpected(t.error());
  return "\"" + *t + "\"";
}

Result<void> bareid::UnmarshalJSON(int64_t* id, std::string_view raw) {
  if (!id) return {};
  if (raw.size() < 3) return utils::Fail("empty TovikID");
  auto n = hashid::IDFromString(std::string(raw.substr(1, raw.size() - 2)));
  if (!n) return std::unexpected(n.error());
  *id = *n;
  return {};
}

ColumnValue bareid::Value(int64_t id) { return ColumnValue::Int(id); }

Result<void> bareid::Scan(int64_t* id, const ColumnValue& v) {
  if (v.IsNull()) return {};
  if (v.type != ColumnValue::Type::kText) return std::unexpected(NotText());
  auto n = ParseColumnInt(v.text);
  if (!n) return std::unexpected(n.error());
  *id = *n;
  return {};
}

// ----- the id record

Result<TovikID> NewTovikIDFromString(std::string_view text) {
  auto numbers = hashid::Encoder().Decode(text);
  if (!numbers) return std::unexpected(numbers.error());
  if (numbers->empty()) return utils::Failf("no IDs could be constructed from string {}.", text);
  TovikID id;
  id.id = numbers->front();
  id.hash_id = std::string(text);
  return id;
}

std::string MarshalJSON(const TovikID* id) {
  if (!id) return "";
  return "\"" + id->hash_id + "\"";
}

Result<void> UnmarshalJSON(TovikID* id, std::string_view raw) {
  if (!id) return {};
  if (raw.size() == 2) return utils::Fail("invalid id");
  while (!raw.empty() && raw.front() == '"') raw.remove_prefix(1);
  while (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
  auto made = NewTovikIDFromString(raw);
  if (!made) return std::unexpected(made.error());
  *id = std::move(*made);
  return {};
}

ColumnValue Value(const TovikID* id) { return id ? ColumnValue::Int(id->id) : ColumnValue::Null(); }

Result<void> Scan(TovikID* id, const ColumnValue& v) {
  if (v.IsNull()) return {};
  if (v.type != ColumnValue::Type::kText) return std::unexpected(NotText());
  auto n = ParseColumnInt(v.text);
  if (!n) return std::unexpected(n.error());
  auto text = Encode(*n);
  if (!text) return std::unexpected(text.error());
  id->id = *n;
  id->hash_id = std::move(*text);
  return {};
}

// The record's own JSON form, called by the engine wherever a TovikID stands in a document.
bool TovikID::JsonWrite(const void* msg, record::JsonOut& out) {
  out.Raw(common::MarshalJSON(static_cast<const TovikID*>(msg)));
  return true;
}
bool TovikID::JsonRead(void* msg, record::JsonIn& in) {
  auto r = common::UnmarshalJSON(static_cast<TovikID*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}
bool TovikID::JsonIsEmpty(const void*) { return false; }

// The column form, called by the engine wherever a TovikID field is one column: its number.
bool TovikID::ColumnText(const void* msg, std::string* text, bool*, std::string*) {
  *text = std::to_string(static_cast<const TovikID*>(msg)->id);
  return true;
}
bool TovikID::ColumnScan(void* msg, std::string_view text, std::string* error) {
  auto r = Scan(static_cast<TovikID*>(msg), ColumnValue::Text(std::string(text)));
  if (!r) *error = r.error().Text();
  return r.has_value();
}

}  // namespace tkctl::common
