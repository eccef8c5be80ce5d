// Small reusable records of current kinds in the general JSON form: sharing with other
// projects, drift settings, placement, references to other resources and raw configuration.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/commonpb/records.h"

namespace tkctl::hub::commonpb {

// The conversions treat the two fields independently: projects are read and written even when
// enabled is false. Equality depends on the order of the projects.
struct SharingSpec {
  bool enabled = false;
  std::vector<ProjectMeta> projects;  // a single "*" means every project
  bool operator==(const SharingSpec&) const = default;
};
// Reading and writing pass action through as plain text, without checking it against the known
// words.
struct DriftSpec {
  bool enabled = false;
  std::string action;  // "Notify" or "Deny"
  bool operator==(const DriftSpec&) const = default;
};
struct DriftWebhook {
  bool enabled = false;
  bool operator==(const DriftWebhook&) const = default;
};
struct PlacementLabel {
  std::string key;
  std::string value;
  bool operator==(const PlacementLabel&) const = default;
};
struct Environment {
  std::string name;
  bool operator==(const Environment&) const = default;
};
// Labels form a list, not a map, so their order and repeated keys are kept.
struct PlacementSpec {
  std::vector<PlacementLabel> labels;
  std::string selector;
  // Absent and present-but-unnamed are different states, and comparison and writing keep them
  // apart.
  std::optional<Environment> environment;
  bool operator==(const PlacementSpec&) const = default;
};
struct ResourceRef {
  std::string name;
  bool systemCatalog = false;
  bool operator==(const ResourceRef&) const = default;
};
// Built by position in places, as {"a", "v1", "", true}, so a change in field order would silently
// shift the texts.
struct ResourceNameAndVersionRef {
  std::string name;
  std::string version;
  std::string versionState;
  bool systemCatalog = false;
  bool operator==(const ResourceNameAndVersionRef&) const = default;
};
// Holds the decoded bytes; base64 exists just in the JSON.
struct Config {
  std::string raw;  // bytes
  bool operator==(const Config&) const = default;
};

// The writers return a plain Json and have no error result; a default record gives {}.
Json ToJson(const SharingSpec& v);
Json ToJson(const DriftSpec& v);
Json ToJson(const DriftWebhook& v);
Json ToJson(const PlacementLabel& v);
Json ToJson(const Environment& v);
Json ToJson(const PlacementSpec& v);
Json ToJson(const ResourceRef& v);
Json ToJson(const ResourceNameAndVersionRef& v);
Json ToJson(const Config& v);
// The readers update v in place, so pass a fresh record unless old values should remain where the
// JSON is silent. Without options a number is not accepted for a text field.
utils::Result<void> FromJson(const Json& j, SharingSpec& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, DriftSpec& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, DriftWebhook& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, PlacementLabel& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, Environment& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, PlacementSpec& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, ResourceRef& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, ResourceNameAndVersionRef& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, Config& v, const ReadOptions& o = {});

}  // namespace tkctl::hub::commonpb
