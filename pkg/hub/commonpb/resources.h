// Resource amounts and limits (quantities are plain texts, ratios single-precision
// numbers) and the version list of versioned resources, in the general JSON form; a
// version's creation time is a hub Timestamp under the member "created_at".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/commonpb/records.h"

namespace tkctl::hub::commonpb {

struct ResourceQuantity {
  std::string memory;
  std::string cpu;
  bool operator==(const ResourceQuantity&) const = default;
};
struct ResourceRequirements {
  std::optional<ResourceQuantity> limits;
  bool operator==(const ResourceRequirements&) const = default;
};
struct ResourceRatio {
  float memory = 0;
  float cpu = 0;
  bool operator==(const ResourceRatio&) const = default;
};
struct VersionMeta {
  std::string name;
  std::optional<Timestamp> created_at;
  bool operator==(const VersionMeta&) const = default;
};
struct VersionList {
  std::optional<ListMetadata> metadata;
  std::vector<VersionMeta> items;
  bool operator==(const VersionList&) const = default;
};

Json ToJson(const ResourceQuantity& v);
Json ToJson(const ResourceRequirements& v);
Json ToJson(const ResourceRatio& v);
Json ToJson(const VersionMeta& v);
Json ToJson(const VersionList& v);
utils::Result<void> FromJson(const Json& j, ResourceQuantity& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, ResourceRequirements& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, ResourceRatio& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, VersionMeta& v, const ReadOptions& o = {});
utils::Result<void> FromJson(const Json& j, VersionList& v, const ReadOptions& o = {});

}  // namespace tkctl::hub::commonpb
