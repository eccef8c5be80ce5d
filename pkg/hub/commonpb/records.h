// The shared records of current resource kinds that follow the general JSON rule
// (declared names as keys, zero values left out, enums and 64-bit integers as numbers,
// well-known timestamps as {seconds, nanos}, structured values as plain JSON; reading
// matches names exactly, else without regard to case, ignores unknown members, leaves
// fields unset for null and refuses values of the wrong JSON type), plus the records
// with small JSON forms of their own: the hub Timestamp, Time and BoolValue.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/commonpb/metadata.h"
#include "pkg/hub/commonpb/timefmt.h"
#include "pkg/hub/jsondoc/jsondoc.h"
#include "utils/error.h"

namespace tkctl::hub::commonpb {

using jsondoc::Json;
using jsondoc::ReadOptions;

enum class ConditionStatus : int {
  StatusNotSet = 0,
  StatusSubmitted = 1,
  StatusOK = 2,
  StatusFailed = 3,
  StatusPartiallyReady = 4,
};
// The value's name, or its decimal digits when the number is not in the table.
std::string ConditionStatusName(ConditionStatus s);
// The number of a name; absent for an unknown name.
std::optional<ConditionStatus> ConditionStatusValue(std::string_view name);

struct ListMetadata {
  long long count = 0;
  long long offset = 0;
  long long limit = 0;
  long long GetCount() const { return count; }
  long long GetOffset() const { return offset; }
  long long GetLimit() const { return limit; }
  bool operator==(const ListMetadata&) const = default;
};

struct FileOverrideOptions {
  std::string type;
  bool operator==(const FileOverrideOptions&) const = default;
};

struct Schema {
  std::optional<Json> jsonschema;  // structured value
  std::optional<Json> uischema;    // structured value
  bool operator==(const Schema&) const = default;
};

struct FileOptions {
  std::string description;
  bool sensitive = false;
  std::optional<FileOverrideOptions> override_;  // JSON "override"
  bool required = false;
  std::optional<Schema> schema;
  std::optional<Json> displayMetadata;  // structured value
  bool mask = false;
  bool operator==(const FileOptions&) const = default;
};

struct File {
  std::string name;
  std::string data;  // bytes
  bool sensitive = false;
  std::string mountPath;
  std::optional<FileOptions> options;

  const std::string& GetName() const { return name; }
  const std::string& GetData() const { return data; }
  bool operator==(const File&) const = default;
};

struct Extra {
  std::vector<File> files;
  std::optional<Json> data;  // structured value
  bool operator==(const Extra&) const = default;
};

struct Status {
  std::string conditionType;
  ConditionStatus conditionStatus = ConditionStatus::StatusNotSet;
  std::optional<WktTimestamp> lastUpdated;
  std::string reason;
  std::optional<Extra> extra;
  std::vector<std::string> unmanagedSyncOnClusters;
  std::vector<std::string> deployedClusters;

  const std::string& GetConditionType() const { return conditionType; }
  ConditionStatus GetConditionStatus() const { return conditionStatus; }
  const std::string& GetReason() const { return reason; }
  // "<conditionType>/<reason>".
  std::string PrettyString() const { return conditionType + "/" + reason; }
  bool operator==(const Status&) const = default;
};

// A project reference; its id is never written to JSON nor read from it.
struct ProjectMeta {
  std::string name;
  std::string id;
  bool operator==(const ProjectMeta&) const = default;
};

// The hub timestamp.
struct Timestamp {
  long long seconds = 0;
  int nanos = 0;
  bool operator==(const Timestamp&) const = default;
};

// Operations on a possibly absent hub timestamp.
Timestamp TimestampNow();
Instant TimestampAsTime(const Timestamp* t);
bool TimestampIsValid(const Timestamp* t);
utils::Result<void> TimestampCheckValid(const Timestamp* t);
// null for an absent value or exactly 0001-01-01T00:00:00Z, else whole-second RFC 3339.
Json TimestampToJson(const Timestamp* t);
// Strings only; fraction and offset are kept/applied; the range is not checked.
utils::Result<void> TimestampFromJson(const Json& value, Timestamp& t);

// The time wrapper: written as whole-second RFC 3339 text (the epoch when absent).
struct Time {
  std::optional<WktTimestamp> value;
  bool operator==(const Time&) const = default;
};
Json TimeToJson(const Time& t);
utils::Result<void> TimeFromJson(const Json& value, Time& t);

// The boolean wrapper: a bare JSON bool.
struct BoolValue {
  bool value = false;
  bool operator==(const BoolValue&) const = default;
};
Json BoolValueToJson(const BoolValue& b);
// Accepts the tokens 1, t, T, TRUE, true, True, 0, f, F, FALSE, false, False of the raw
// value; anything else sets false and fails with a syntax error quoting the text.
utils::Result<void> BoolValueFromJson(const Json& value, BoolValue& b);

// General-rule JSON of the records above.
Json ToJson(const ListMetadata& v);
Json ToJson(const WktTimestamp& v);
Json ToJson(const File& v);
Json ToJson(const FileOptions& v);
Json ToJson(const Extra& v);
Json ToJson(const Status& v);
Json ToJson(const ProjectMeta& v);
utils::Result<void> FromJson(const Json& j, ListMetadata& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, WktTimestamp& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, File& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, FileOptions& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, FileOverrideOptions& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, Schema& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, Extra& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, Status& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, ProjectMeta& v, const ReadOptions& o = {});

// Reading helpers shared by record readers: a record-valued field (null makes it
// absent, otherwise it is created when absent and read over), a list of records and a
// list of texts (null empties the list), and a structured value.
template <class T>
utils::Result<void> ReadRecord(const Json& j, std::optional<T>& field, const ReadOptions& o) {
  if (j.is_null()) {
    field.reset();
    return {};
  }
  if (!field) field.emplace();
  return FromJson(j, *field, o);
}
template <class T>
utils::Result<void> ReadList(const Json& j, std::string_view name, std::vector<T>& field, const ReadOptions& o) {
  if (j.is_null()) {
    field.clear();
    return {};
  }
  if (!j.is_array()) return std::unexpected(jsondoc::TypeError(j, name, "array"));
  std::vector<T> out;
  for (const auto& item : j) {
    T v{};
    if constexpr (std::is_same_v<T, std::string>) {
      if (auto r = jsondoc::ReadString(item, name, o, v); !r) return r;
    } else {
      if (!item.is_null()) {
        if (auto r = FromJson(item, v, o); !r) return r;
      }
    }
    out.push_back(std::move(v));
  }
  field = std::move(out);
  return {};
}
utils::Result<void> ReadStruct(const Json& j, std::string_view name, std::optional<Json>& field);

}  // namespace tkctl::hub::commonpb
