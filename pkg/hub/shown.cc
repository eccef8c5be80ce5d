#include "pkg/hub/shown.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include "pkg/hub/kind.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/log/redact.h"

namespace tkctl::hub {

bool BlankSecretFields(utils::json::Value& doc, std::span<Hub* const> items, bool list) {
  bool blanked = false;
  auto blank = [&](utils::json::Value& json, const Hub* from) {
    if (const auto* backed = dynamic_cast<const RecordBacked*>(from))
      blanked = log::RedactBySchema(json, backed->RecordTable()) || blanked;
  };
  if (!list) {
    if (!items.empty()) blank(doc, items.front());
  } else if (doc.is_object() && doc.contains("items") && doc["items"].is_array()) {
    auto& listed = doc["items"];
    for (size_t i = 0; i < listed.size() && i < items.size(); ++i) blank(listed[i], items[i]);
  }
  return blanked;
}

namespace {

// Opens a member of the compact object being written in `out` (its '{' written): a comma past
// the first member, the key quoted as the writer quotes it, and the colon.
void OpenMember(std::string& out, std::string_view key) {
  if (out.size() > 1) out += ',';
  utils::json::AppendQuoted(out, key, true);
  out += ':';
}

// A list's form read one item at a time, never whole: the text as it came when no item has
// anything to blank (nothing when one cannot be read so), else the text the whole form would
// be written as after blanking, each member and item written on its own (compact JSON is
// written member by member). Nothing when the form is not an object with one "items" list.
std::optional<utils::Result<std::string>> ShownList(const std::string& encoded, std::span<Hub* const> items) {
  const size_t first = encoded.find_first_not_of(" \t\n\r");
  if (first == std::string::npos || encoded[first] != '{') return std::nullopt;
  auto members = record::json::Members(std::string_view(encoded).substr(first));
  if (!members) return std::nullopt;
  const std::string_view* listed = nullptr;
  std::set<std::string_view> keys;
  for (const auto& [key, raw] : *members) {
    if (!keys.insert(key).second) return std::nullopt;  // a repeated key: read whole
    if (key == "items") listed = &raw;
  }
  if (listed == nullptr || listed->empty() || listed->front() != '[') return std::nullopt;
  auto elements = record::json::Elements(*listed);
  if (!elements) return std::nullopt;
  // An item as shown: read, its secrets blanked; whether any was.
  auto shown = [&](size_t i, utils::json::Value& item) -> std::optional<bool> {
    auto read = utils::json::Parse((*elements)[i]);
    if (!read) return std::nullopt;
    item = std::move(*read);
    return i < items.size() && BlankSecretFields(item, items.subspan(i, 1), false);
  };
  bool blanked = false;
  for (size_t i = 0; i < elements->size() && !blanked; ++i) {
    utils::json::Value item;
    auto b = shown(i, item);
    if (!b) return std::nullopt;
    blanked = *b;
  }
  if (!blanked) return utils::Result<std::string>(encoded);
  std::string out;
  out.reserve(encoded.size());
  out += '{';
  for (const auto& [key, raw] : *members) {
    OpenMember(out, key);
    if (key != "items") {
      auto value = utils::json::Parse(raw);
      if (!value) return std::nullopt;
      auto text = utils::json::Marshal(*value);
      if (!text) return utils::Result<std::string>(std::unexpected(text.error()));
      out += *text;
      continue;
    }
    out += '[';
    for (size_t i = 0; i < elements->size(); ++i) {
      utils::json::Value item;
      if (!shown(i, item)) return std::nullopt;
      auto text = utils::json::Marshal(item);
      if (!text) return utils::Result<std::string>(std::unexpected(text.error()));
      if (i > 0) out += ',';
      out += *text;
    }
    out += ']';
  }
  out += '}';
  return utils::Result<std::string>(std::move(out));
}

// Whether a record of the table, or one it holds, has a field that RedactBySchema may blank.
bool MayBlank(const record::MessageTable& t, std::set<const record::MessageTable*>& seen) {
  if (t.json_hooks != nullptr || !seen.insert(&t).second) return false;
  constexpr uint32_t kSecret = record::kSecretKeys | record::kSecretHidden | record::kSecretMasked;
  for (uint16_t n = 0; n < t.field_count; ++n) {
    const record::FieldInfo& f = t.fields()[n];
    if (f.flags & kSecret) return true;
    if (f.kind != record::Kind::kMessage) continue;
    if (const record::MessageTable* sub = record::FieldMessage(t, f); sub != nullptr && MayBlank(*sub, seen))
      return true;
  }
  return false;
}

bool MayBlank(const record::MessageTable& t) {
  static std::mutex lock;
  static std::map<const record::MessageTable*, bool> known;
  const std::lock_guard<std::mutex> held(lock);
  auto it = known.find(&t);
  if (it != known.end()) return it->second;
  std::set<const record::MessageTable*> seen;
  return known.emplace(&t, MayBlank(t, seen)).first->second;
}

}  // namespace

utils::Result<std::string> ShownItem(std::string encoded, const Hub& item, bool* blanked) {
  *blanked = false;
  const auto* backed = dynamic_cast<const RecordBacked*>(&item);
  if (backed == nullptr || !MayBlank(backed->RecordTable())) return encoded;
  // Most records hold none of the secrets their schema may: told from the text, without
  // building its value.
  if (!log::MayRedactBySchema(encoded, backed->RecordTable())) return encoded;
  auto value = utils::json::Parse(encoded);
  if (!value) return std::unexpected(value.error());
  if (!log::RedactBySchema(*value, backed->RecordTable())) return encoded;
  *blanked = true;
  return utils::json::Marshal(*value);
}

utils::Result<void> ShownAgain(std::string& text, size_t& at, size_t& end, std::vector<std::string_view>& items,
                               std::deque<std::string>& own, const std::vector<bool>& blanked) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i < blanked.size() && blanked[i]) continue;
    auto value = utils::json::Parse(items[i]);
    if (!value) return std::unexpected(value.error());
    auto again = utils::json::Marshal(*value);
    if (!again) return std::unexpected(again.error());
    items[i] = own.emplace_back(std::move(*again));
  }
  auto members = record::json::Members(text);
  if (!members) return std::unexpected(members.error());
  std::string out;
  out.reserve(text.size());
  out += '{';
  for (const auto& [key, raw] : *members) {
    OpenMember(out, key);
    if (raw.data() == text.data() + at) {
      at = out.size();
      out += raw;
      end = out.size();
      continue;
    }
    auto value = utils::json::Parse(raw);
    if (!value) return std::unexpected(value.error());
    auto again = utils::json::Marshal(*value);
    if (!again) return std::unexpected(again.error());
    out += *again;
  }
  out += '}';
  text = std::move(out);
  return {};
}

utils::Result<std::string> ShownJSON(const std::string& encoded, std::span<Hub* const> items, bool list) {
  if (list)
    if (auto shown = ShownList(encoded, items)) return std::move(*shown);
  auto doc = utils::json::Parse(encoded);
  if (!doc) return std::unexpected(doc.error());
  if (!BlankSecretFields(*doc, items, list)) return encoded;
  return utils::json::Marshal(*doc);
}

}  // namespace tkctl::hub
