#include "proto/types/hub/commonpb/variant_json.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace tkctl::types::hub::commonpb {
namespace {

namespace rj = ::tkctl::record::json;

// A copy of the record's table without its JSON hooks, so that the engine handles the record
// by its fields. One per table, kept for the life of the process.
const record::MessageTable& FieldKeyed(const record::MessageTable& t) {
  static std::mutex mu;
  static auto* tables = new std::map<const record::MessageTable*, std::unique_ptr<record::MessageTable>>();
  std::lock_guard<std::mutex> lock(mu);
  auto& slot = (*tables)[&t];
  if (!slot) {
    slot = std::make_unique<record::MessageTable>(t);
    slot->json_hooks = nullptr;
    slot->json_choice = nullptr;
  }
  return *slot;
}

}  // namespace

utils::Result<JsonMembers> PlainMembers(const record::MessageTable& t, const void* msg) {
  record::JsonOut out;
  if (!rj::WriteRecord(out, FieldKeyed(t), msg)) {
    return std::unexpected(out.error().value_or(utils::Error("cannot write JSON")));
  }
  auto members = rj::Members(out.buf());
  if (!members) return std::unexpected(members.error());
  JsonMembers copy;
  for (auto& [key, raw] : *members) copy.emplace_back(key, std::string(raw));
  return copy;
}

utils::Result<void> ReadPlain(const record::MessageTable& t, void* fresh, std::string_view raw) {
  return rj::ReadRecord(FieldKeyed(t), fresh, raw);
}

void WriteOrdered(record::JsonOut& out, const JsonMembers& members, std::span<const std::string_view> order) {
  out.Raw("{");
  bool first = true;
  for (std::string_view key : order) {
    for (const auto& [name, raw] : members) {
      if (name != key) continue;
      if (!first) out.Raw(",");
      first = false;
      out.Quoted(name);
      out.Raw(":");
      out.Raw(raw);
      break;
    }
  }
  out.Raw("}");
}

utils::Result<std::string> WithTellingKeys(const record::MessageTable& t, const void* msg,
                                           std::span<const std::string_view> keys) {
  auto members = PlainMembers(t, msg);
  if (!members) return std::unexpected(members.error());
  std::vector<std::string_view> order;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const record::FieldInfo& f = t.fields[t.json_order ? t.json_order[i] : i];
    const std::string_view json = record::FieldJson(t, f);
    order.push_back(json);
    const bool telling = std::find(keys.begin(), keys.end(), json) != keys.end();
    const bool held = std::any_of(members->begin(), members->end(), [&](const auto& m) { return m.first == json; });
    if (telling && !held) {
      const bool list = f.card == record::Card::kRepeated;
      const bool text = f.kind == record::Kind::kString || f.kind == record::Kind::kBytes;
      members->emplace_back(std::string(json), list ? "[]" : text ? "\"\"" : "null");
    }
  }
  record::JsonOut out;
  WriteOrdered(out, *members, order);
  return std::move(out.buf());
}

std::optional<std::string_view> RawAt(std::string_view doc, std::string_view path) {
  std::string_view at = doc;
  while (true) {
    size_t dot = path.find('.');
    std::string_view key = path.substr(0, dot);
    if (at.empty() || at[0] != '{') return std::nullopt;
    auto members = rj::Members(at);
    if (!members) return std::nullopt;
    std::optional<std::string_view> next;
    for (const auto& [name, raw] : *members)
      if (name == key) next = raw;
    if (!next) return std::nullopt;
    if (dot == std::string_view::npos) return next;
    at = *next;
    path.remove_prefix(dot + 1);
  }
}

utils::Result<std::string> TextAt(std::string_view doc, std::string_view path) {
  auto raw = RawAt(doc, path);
  if (!raw || *raw == "null") return std::string();
  if ((*raw)[0] == '"') return rj::Unquote(*raw);
  if ((*raw)[0] == '{' || (*raw)[0] == '[') {
    return utils::Failf("{}: want a text, a number or a bool, not {}", path, rj::TypeOf(*raw));
  }
  return std::string(*raw);
}

utils::Result<int> ChooseByKeys(std::string_view object, std::span<const VariantKeys> members) {
  if (object.empty() || object[0] != '{') return -1;
  auto keys = rj::Members(object);
  if (!keys) return std::unexpected(keys.error());
  auto holds = [&](const std::vector<std::string_view>& names) -> std::string_view {
    for (const auto& [key, raw] : *keys)
      for (std::string_view n : names)
        if (key == n) return n;
    return {};
  };
  int strong = -1;
  std::string_view strong_key;
  for (size_t i = 0; i < members.size(); ++i) {
    std::string_view key = holds(members[i].strong);
    if (key.empty()) continue;
    if (strong >= 0) {
      return utils::Failf("credentials hold keys of both {} ({}) and {} ({}): give one kind of credentials",
                          members[strong].member, strong_key, members[i].member, key);
    }
    strong = static_cast<int>(i);
    strong_key = key;
  }
  if (strong >= 0) return strong;
  for (size_t i = 0; i < members.size(); ++i)
    if (!holds(members[i].weak).empty()) return static_cast<int>(i);
  return -1;
}

}  // namespace tkctl::types::hub::commonpb
