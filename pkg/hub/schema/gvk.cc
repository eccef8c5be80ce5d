/*
 * Converts API versions between their text and split forms and reads the head of a JSON document.
 * Bytes are parsed first, then ReadFrom lets a TypeMeta pick out the two members and splits the
 * version text. Results are collected in locals and assigned last, so a failed read leaves the
 * target unchanged.
 */
#include "pkg/hub/schema/gvk.h"

#include "utils/json/kind.h"

namespace tkctl::hub::schema {

std::string APIGroupVersion::APIVersion() const { return Group + "." + GroupSuffix + "/" + Version; }

APIGroupVersionKind APIGroupVersion::WithKind(std::string kind) const {
  return {Group, GroupSuffix, Version, std::move(kind)};
}

std::string APIGroupVersionKind::APIVersion() const { return Group + "." + GroupSuffix + "/" + Version; }

std::string APIGroupVersionKind::String() const { return "apiVersion=" + APIVersion() + ", Kind=" + Kind; }

std::tuple<std::string, std::string, std::string> ParseAPIVersion(std::string_view text) {
  if (text.empty()) return {};
  auto slash = text.find('/');
  if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos) return {};
  std::string_view head = text.substr(0, slash);
  std::string version(text.substr(slash + 1));
  auto dot = head.find('.');
  // Without a dot the whole head is the group: "group/v1" gives "group", "" and "v1".
  if (dot == std::string_view::npos) return {std::string(head), "", version};
  return {std::string(head.substr(0, dot)), std::string(head.substr(dot + 1)), version};
}

utils::Result<void> APIGroupVersionKind::UnmarshalJSON(std::string_view bytes) {
  // Repeated members are kept so that TypeMeta::UnmarshalJSON goes through them itself.
  auto doc = utils::json::Parse(bytes, {.keep_repeated_keys = true});
  if (!doc) return std::unexpected(doc.error());
  return ReadFrom(*doc);
}

utils::Result<void> APIGroupVersionKind::ReadFrom(const utils::json::Value& doc) {
  // Starts empty, so a member absent from the document clears the field here rather than keeping
  // its old value. An apiVersion that does not split, such as "v1", still succeeds and leaves
  // group, suffix and version empty.
  TypeMeta tm;
  if (auto r = tm.UnmarshalJSON(doc); !r) return r;
  auto [g, s, v] = ParseAPIVersion(tm.APIVersion);
  Group = g;
  GroupSuffix = s;
  Version = v;
  Kind = tm.Kind;
  return {};
}

std::string TypeMeta::MarshalJSON() const {
  utils::json::Value j = utils::json::Value::object();
  j["apiVersion"] = APIVersion;
  j["kind"] = Kind;
  return utils::json::Dump(j);
}

utils::Result<void> TypeMeta::UnmarshalJSON(const utils::json::Value& doc) {
  if (doc.is_null()) return {};
  if (!doc.is_object()) {
    return utils::Failf("json: cannot unmarshal {} into value of type schema.typeMeta", utils::json::KindName(doc));
  }
  // The copies start from the current values, so an absent or null member keeps what the object
  // held.
  std::string api_version = APIVersion, kind = Kind;
  for (const auto& [key, value] : doc.items()) {
    std::string* target = key == "apiVersion" ? &api_version : key == "kind" ? &kind : nullptr;
    // A null does not reset: "A" followed by a repeated null stays "A".
    if (target == nullptr || value.is_null()) continue;
    if (!value.is_string()) {
      return utils::Failf("json: cannot unmarshal {} into field typeMeta.{} of type string", utils::json::KindName(value),
                          key);
    }
    *target = value.get<std::string>();
  }
  // Reached only when the loop found no wrong type, so a bad kind after a good apiVersion assigns
  // neither.
  APIVersion = std::move(api_version);
  Kind = std::move(kind);
  return {};
}

}  // namespace tkctl::hub::schema
