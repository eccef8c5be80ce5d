// The object metadata of every current resource kind and the user reference inside it.
// Unlike the rest of a resource document, metadata is read and written in the canonical
// protocol-buffers JSON mapping: case-sensitive member names, unknown and repeated
// members refused, label values strictly strings, RFC 3339 times with 0/3/6/9 digits.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "pkg/hub/jsondoc/jsondoc.h"
#include "utils/error.h"

namespace tkctl::hub::commonpb {

// The well-known timestamp: seconds since the epoch and nanoseconds within the second.
struct WktTimestamp {
  long long seconds = 0;
  int nanos = 0;
  bool operator==(const WktTimestamp&) const = default;
};

struct UserMeta {
  std::string id;
  bool isSSOUser = false;
  std::string username;

  const std::string& GetId() const { return id; }
  bool GetIsSSOUser() const { return isSSOUser; }
  const std::string& GetUsername() const { return username; }
  bool operator==(const UserMeta&) const = default;
};

struct Metadata {
  std::string name;                            // 1
  std::string description;                     // 2
  std::map<std::string, std::string> labels;   // 3
  std::map<std::string, std::string> annotations;  // 4
  std::string project;                         // 5
  std::string id;                              // 6
  std::optional<WktTimestamp> modifiedAt;      // 7
  std::string projectID;                       // 8
  std::optional<WktTimestamp> createdAt;       // 9
  std::string displayName;                     // 10
  std::optional<UserMeta> createdBy;           // 11
  std::optional<UserMeta> modifiedBy;          // 12
  std::string workspace;                       // 13
  std::string workspaceID;                     // 14

  const std::string& GetName() const { return name; }
  const std::string& GetDescription() const { return description; }
  const std::map<std::string, std::string>& GetLabels() const { return labels; }
  const std::map<std::string, std::string>& GetAnnotations() const { return annotations; }
  const std::string& GetProject() const { return project; }
  const std::string& GetId() const { return id; }
  const std::string& GetProjectID() const { return projectID; }
  const std::string& GetDisplayName() const { return displayName; }
  const std::string& GetWorkspace() const { return workspace; }
  const std::string& GetWorkspaceID() const { return workspaceID; }
  void Reset() { *this = Metadata{}; }

  bool operator==(const Metadata&) const = default;
};

// Canonical JSON of metadata; fails on a timestamp outside the years 1 to 9999, nanos
// outside 0..999999999 or text that is not valid UTF-8.
utils::Result<jsondoc::Json> MetadataToJson(const Metadata& m);
// Strict reading; on failure the record is left as it was.
utils::Result<void> MetadataFromJson(const jsondoc::Json& value, Metadata& m);

bool ValidUTF8(std::string_view s);

}  // namespace tkctl::hub::commonpb
