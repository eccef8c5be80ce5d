#include "pkg/services/documents/masked.h"

#include <vector>

#include "pkg/runtime/log/redact.h"
#include "pkg/runtime/log/redacted.h"
#include "pkg/services/config/config.h"
#include "utils/json/fields.h"

namespace tkctl::documents {
namespace {

// Whether a text is one the program prints in place of a secret: a kind's own mask of a set
// secret, or the blanking of the fields a schema marks secret.
bool IsMaskText(const std::string& text) {
  static const std::string masked = config::MaskSecret("set");
  return text == masked || text == log::kRedacted;
}

// A string of a document that reads as a mask text: where it is, and that place as the
// document's dotted path.
struct MaskPlace {
  utils::json::Value::json_pointer at;
  std::string dotted;
};

void FindMaskTexts(const utils::json::Value& v, const utils::json::Value::json_pointer& at, const std::string& dotted,
                   std::vector<MaskPlace>& found, int depth = 0) {
  if (depth > 64) return;
  auto below = [&](const std::string& step) { return dotted.empty() ? step : dotted + "." + step; };
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) FindMaskTexts(it.value(), at / it.key(), below(it.key()), found, depth + 1);
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) FindMaskTexts(v[i], at / i, below(std::to_string(i)), found, depth + 1);
  } else if (v.is_string() && IsMaskText(v.get_ref<const std::string&>())) {
    found.push_back({at, dotted});
  }
}

// A secret that is set, written over the mask texts of a document to see what its printing
// makes of them (also a valid base64 text, so that a field of bytes reads it).
constexpr std::string_view kProbe = "tkctlProbe00";

// The mask texts of the document are written over with a set secret and the document printed
// as its get prints it: a place the printing shows masked is a secret's place, and the mask
// text the document holds there was copied from a printout.
std::optional<std::string> MaskedField(const utils::json::Value& document, const Printing& printing) {
  std::vector<MaskPlace> places;
  FindMaskTexts(document, utils::json::Value::json_pointer(), "", places);
  if (places.empty()) return std::nullopt;
  utils::json::Value probed = document;
  for (const MaskPlace& place : places) probed[place.at] = std::string(kProbe);
  const std::optional<utils::json::Value> printed = printing(probed);
  if (!printed) return std::nullopt;
  for (const MaskPlace& place : places) {
    if (!printed->contains(place.at)) continue;
    const utils::json::Value& shown = printed->at(place.at);
    if (shown.is_string() && IsMaskText(shown.get_ref<const std::string&>())) return place.dotted;
  }
  return std::nullopt;
}

std::string MaskedValueLine(std::string_view kind, std::string_view name, std::string_view field) {
  std::string line;
  line.append(kind).append(" ").append(name).append(": ").append(field);
  return line + " holds a masked value; give the secret itself";
}

}  // namespace

utils::Result<void> RefuseMasked(const utils::json::Value& document, const Printing& printing) {
  const auto field = MaskedField(document, printing);
  if (!field) return {};
  const std::string kind = utils::json::TextField(utils::json::Member(document, "kind"));
  const std::string name = utils::json::TextField(utils::json::At(document, {"metadata", "name"}));
  return utils::Fail(utils::Error(MaskedValueLine(kind, name, *field)).WithPayload(MaskedValue{}));
}

void BlankOlderRecord(utils::json::Value& json, const record::MessageTable& table) {
  log::RedactBySchema(json, table);
}

utils::Result<void> RefuseMaskedOlder(const utils::json::Value& document, const record::MessageTable& table) {
  return RefuseMasked(document, [&table](const utils::json::Value& probed) -> std::optional<utils::json::Value> {
    utils::json::Value shown = probed;
    BlankOlderRecord(shown, table);
    return shown;
  });
}

}  // namespace tkctl::documents
