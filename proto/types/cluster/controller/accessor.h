// Reading and editing a step object's raw Kubernetes manifest as a generic JSON document: its
// kind and API version, name and namespace, labels and annotations, any value at a key path,
// and the removal of the members the cluster fills in by itself. The manifest is never decoded
// into typed Kubernetes records: members keep their order and numbers keep their text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utils/error.h"

namespace tkctl::types::cluster::controller {

struct StepObject;

// Kubernetes group, version and kind.
struct GVK {
  std::string group;
  std::string version;
  std::string kind;
  bool operator==(const GVK&) const = default;
};

// One value of the document; scalars (texts included) keep their JSON text as read or set.
struct JsonNode {
  enum Type { kScalar, kObject, kArray };
  Type type = kScalar;
  std::string raw;                                         // kScalar
  std::vector<std::pair<std::string, JsonNode>> members;  // kObject, in document order
  std::vector<JsonNode> items;                             // kArray

  // Declared here, defined in the source: the implicit ones, which Accessor's inline
  // constructor needs, would instantiate the list of pairs of JsonNode while JsonNode is still
  // incomplete, which clang with libstdc++ refuses.
  JsonNode();
  JsonNode(const JsonNode&);
  JsonNode(JsonNode&&) noexcept;
  JsonNode& operator=(const JsonNode&);
  JsonNode& operator=(JsonNode&&) noexcept;
  ~JsonNode();

  bool IsNull() const { return type == kScalar && raw == "null"; }
  JsonNode* Member(std::string_view key);
  const JsonNode* Member(std::string_view key) const;
  // Replaces the member of that name in place, or adds it after the others.
  void Set(std::string_view key, JsonNode value);
  void Erase(std::string_view key);
};

// An accessor over its own parsed copy of a manifest: edits change the copy, and Bytes gives
// the text to store back. Failed setters may leave levels they created behind.
class Accessor {
 public:
  explicit Accessor(JsonNode doc) : doc_(std::move(doc)) {}

  // Top-level "kind" / "apiVersion": "kind not found" when absent, a type error when not text.
  utils::Result<std::string> Kind() const;
  utils::Result<std::string> APIVersion() const;
  // "name" / "namespace" inside "metadata": empty when absent (a null namespace too).
  utils::Result<std::string> Name() const;
  utils::Result<std::string> Namespace() const;
  // Kind, then the API version split into group and version.
  utils::Result<GVK> GroupVersionKind() const;
  // The text members of "labels" / "annotations" inside "metadata" (others are left out).
  utils::Result<std::map<std::string, std::string>> Labels() const;
  utils::Result<std::map<std::string, std::string>> Annotations() const;

  // The text is placed between double quotes as it stands and must read as one JSON string.
  utils::Result<void> SetKind(std::string_view kind);
  utils::Result<void> SetAPIVersion(std::string_view api_version);
  utils::Result<void> SetName(std::string_view name);
  utils::Result<void> SetNamespace(std::string_view ns);
  // Merged into the existing labels; each value as SetName takes its text.
  utils::Result<void> SetLabels(const std::map<std::string, std::string>& labels);
  // Merged into the existing annotations; any text, JSON-escaped first.
  utils::Result<void> SetAnnotations(const std::map<std::string, std::string>& annotations);

  // The compact text of the value at the key path (the whole document for none), or
  // "not found <k1.k2...>". A key selects an object member or an array element by index.
  utils::Result<std::string> GetRaw(const std::vector<std::string>& keys) const;
  // Sets the JSON value at the key path (at least one key), creating objects on the way; an
  // object given for a place that holds an object is merged into it one level deep.
  utils::Result<void> SetRaw(std::string_view json, const std::vector<std::string>& keys);
  // Drops the members of "metadata" the cluster fills in and the top-level "status"; fails
  // with "metadata filed not present" when there is no "metadata".
  utils::Result<void> ResetAutoFields();

  // The compact text of the whole document.
  std::string Bytes() const;

 private:
  JsonNode doc_;
};

// Parses a manifest (one JSON value, blanks around it allowed) into an accessor.
utils::Result<std::unique_ptr<Accessor>> NewAccessor(std::string_view manifest);
// The accessor over a step object's raw manifest.
utils::Result<std::unique_ptr<Accessor>> StepObjectAccessor(const StepObject& object);

}  // namespace tkctl::types::cluster::controller
