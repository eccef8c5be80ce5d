// The decoders of the delivery kinds' documents on the typed road (road/decode.h): registry,
// catalog and override documents may hold credentials, and no decoder writes them anywhere.
#pragma once

#include <string>
#include <string_view>

#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::delivery {

// The decoders of the delivery kinds.
extern const hub::client::road::DecodeSpec kAddon, kBlueprint, kNamespace, kWorkload, kWorkloadTemplate, kCatalog,
    kClusterOverride, kRepository, kContainerRegistry;

inline auto DecodeV3AddonFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kAddon, name, doc);
}
inline auto DecodeV3BlueprintFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kBlueprint, name, doc);
}
inline auto DecodeNamespaceV3FromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kNamespace, name, doc);
}
inline auto DecodeV3WorkloadFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kWorkload, name, doc);
}
inline auto DecodeV3WorkloadtemplateFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kWorkloadTemplate, name, doc);
}
inline auto DecodeV3CatalogFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kCatalog, name, doc);
}
inline auto DecodeV3RepositoryFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kRepository, name, doc);
}
inline auto DecodeV3ContainerRegistryFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kContainerRegistry, name, doc);
}
inline auto DecodeV3ClusterOverrideFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kClusterOverride, name, doc);
}

}  // namespace tkctl::delivery
