// API group, version and kind of current resource objects: the records that split an
// apiVersion such as "infra.plexora/v3" into group, suffix and version, their text forms,
// the parser, and the reader that takes apiVersion and kind from the head of a document.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "utils/json/repeated_keys.h"
#include "utils/error.h"

namespace tkctl::hub::schema {

struct APIGroupVersionKind;

struct APIGroupVersion {
  std::string Group;
  std::string GroupSuffix;
  std::string Version;

  // Group + "." + GroupSuffix + "/" + Version; separators are always written.
  std::string APIVersion() const;
  std::string String() const { return APIVersion(); }
  APIGroupVersionKind WithKind(std::string kind) const;

  bool operator==(const APIGroupVersion&) const = default;
  auto operator<=>(const APIGroupVersion&) const = default;
};

struct APIGroupVersionKind {
  std::string Group;
  std::string GroupSuffix;
  std::string Version;
  std::string Kind;

  std::string APIVersion() const;
  schema::APIGroupVersion APIGroupVersion() const { return {Group, GroupSuffix, Version}; }
  // "apiVersion=<apiVersion>, Kind=<kind>", the form error texts show.
  std::string String() const;

  // Reads apiVersion and kind from a JSON document (only those two members, matched
  // exactly); the fields are assigned only when reading succeeds.
  utils::Result<void> UnmarshalJSON(std::string_view bytes);
  utils::Result<void> ReadFrom(const utils::json::Value& doc);

  bool operator==(const APIGroupVersionKind&) const = default;
  auto operator<=>(const APIGroupVersionKind&) const = default;
};

// Splits an apiVersion text into group, suffix and version. Never fails: anything but
// exactly one "/" gives three empty parts; the group part is split at its first ".".
std::tuple<std::string, std::string, std::string> ParseAPIVersion(std::string_view text);

// The head of a resource document: apiVersion and kind.
struct TypeMeta {
  std::string APIVersion;
  std::string Kind;

  // {"apiVersion":"...","kind":"..."}, both always present.
  std::string MarshalJSON() const;
  // A null document leaves both empty; otherwise an object whose members "apiVersion"
  // and "kind" (exact names) must be strings or null; every other member is skipped.
  utils::Result<void> UnmarshalJSON(const utils::json::Value& doc);
};

}  // namespace tkctl::hub::schema
