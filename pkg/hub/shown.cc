#include "pkg/hub/shown.h"

#include "pkg/hub/kind.h"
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

utils::Result<std::string> ShownJSON(const std::string& encoded, std::span<Hub* const> items, bool list) {
  auto doc = utils::json::Parse(encoded);
  if (!doc) return std::unexpected(doc.error());
  if (!BlankSecretFields(*doc, items, list)) return encoded;
  return utils::json::Marshal(*doc);
}

}  // namespace tkctl::hub
