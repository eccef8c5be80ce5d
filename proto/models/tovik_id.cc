#include "proto/models/tovik_id.h"

#include <atomic>
#include <charconv>

#include <fmt/format.h>

#include "pkg/services/hashid/hashid.h"
#include "pkg/runtime/record/json.h"

namespace tkctl::models {
namespace {

std::atomic<const hashid::Hashids*> g_hashids{nullptr};

// The id of a bare JSON number (an integer), or nothing when the raw value is not one.
std::optional<int64_t> BareNumber(std::string_view raw) {
  if (raw.empty() || !(raw[0] == '-' || (raw[0] >= '0' && raw[0] <= '9'))) return std::nullopt;
  int64_t n = 0;
  auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), n);
  if (ec != std::errc() || p != raw.data() + raw.size()) return std::nullopt;
  return n;
}

}  // namespace

const hashid::Hashids& IDHashids() {
  const hashid::Hashids* h = g_hashids.load();
  return h ? *h : hashid::Encoder();
}

void UseHashids(const hashid::Hashids* encoder) { g_hashids.store(encoder); }

std::string IDText(const TovikID& id) {
  auto text = IDHashids().Encode({id.ID});
  return text ? *text : std::string();
}

utils::Result<int64_t> IDFromString(std::string_view text) {
  auto numbers = IDHashids().Decode(text);
  if (!numbers) return std::unexpected(numbers.error());
  if (numbers->empty()) return utils::Failf("No IDs could be constructed from string {}", text);
  return numbers->front();
}

int64_t Value(const TovikID& id) { return id.ID; }

utils::Result<void> Scan(TovikID& id, const ColumnValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  const auto* bytes = std::get_if<ColumnBytes>(&value);
  if (!bytes) return utils::Fail("unsupported column value for TovikID");
  const std::string& s = bytes->data;
  int64_t n = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  // A leading '+' is a valid sign for the column's decimal text.
  if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
  auto [p, ec] = std::from_chars(begin, end, n);
  if (ec == std::errc::result_out_of_range && p == end)
    return utils::Failf("strconv.ParseInt: parsing \"{}\": value out of range", s);
  if (ec != std::errc() || p != end || s.empty())
    return utils::Failf("strconv.ParseInt: parsing \"{}\": invalid syntax", s);
  id.ID = n;
  return {};
}

// ----- JSON form ------------------------------------------------------------------------------

bool TovikID::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& id = *static_cast<const TovikID*>(msg);
  auto text = IDHashids().Encode({id.ID});
  if (!text) return out.Fail(text.error());
  out.Raw("\"");
  out.Raw(*text);
  out.Raw("\"");
  return true;
}

// Reads the quoted hash-id text. Replies that carry an id as null or as a bare number are
// read too, so that one such id does not fail the whole reply: null leaves the id as it is
// (zero in a fresh record) and a number is taken as the id itself.
bool TovikID::JsonRead(void* msg, record::JsonIn& in) {
  auto& id = *static_cast<TovikID*>(msg);
  std::string_view raw = in.raw();
  if (in.IsNull()) return true;
  if (auto n = BareNumber(raw)) {
    id.ID = *n;
    return true;
  }
  if (raw.size() < 3) return in.Fail(utils::Error("empty ID"));
  // The bytes between the quotes as they stand: hash-id texts need no unescaping.
  auto n = IDFromString(raw.substr(1, raw.size() - 2));
  if (!n) return in.Fail(n.error());
  id.ID = *n;
  return true;
}

bool TovikID::JsonIsEmpty(const void* msg) { return static_cast<const TovikID*>(msg)->ID == 0; }

}  // namespace tkctl::models
