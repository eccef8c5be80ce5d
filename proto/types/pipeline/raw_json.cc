/*
 * Keeps JSON as checked text and parses it afresh on each look-up, so no parsed form is shared
 * between calls.
 */
#include "proto/types/pipeline/raw_json.h"

namespace tkctl::types::pipeline {

utils::Result<void> UnmarshalRawJSON(std::string* target, std::string_view data) {
  if (target == nullptr) return utils::Fail("RawJSON: UnmarshalJSON on nil pointer");
  if (!utils::json::Valid(data)) return utils::Failf("invalid JSON data {}", data);
  // Reached only after the check, so input such as "1 2" fails with the old text intact.
  target->assign(data);
  return {};
}

std::string MarshalRawJSON(std::string_view raw) { return raw.empty() ? "null" : std::string(raw); }

std::optional<utils::json::Value> RawJSONAsMap(std::string_view raw) {
  auto v = utils::json::Parse(raw);
  if (!v || !v->is_object()) return std::nullopt;
  return std::move(*v);
}

std::optional<utils::json::Value> RawJSONGet(std::string_view raw, std::string_view member) {
  auto object = RawJSONAsMap(raw);
  if (!object) return std::nullopt;
  auto it = object->find(std::string(member));
  if (it == object->end()) return std::nullopt;
  // Copied out, as the parsed object ends with this call; a member holding null comes back as a
  // value.
  return *it;
}

}  // namespace tkctl::types::pipeline
