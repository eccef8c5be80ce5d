// Decoding of the delivery kinds' documents on the typed road: the document is read with
// the resource codec over every registered kind, must be of the decoder's kind, and its
// "file://" files are loaded from below the document's directory (local_files.h). No
// decoder writes the document anywhere: registry, catalog and override documents may hold
// credentials.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::delivery {

// What one decoder accepts: the word of its mismatch text ("unable to find <word> in file
// '%s'"), the kinds it takes, and whether it loads local files. A decoder whose mismatch text
// is worded otherwise gives it whole (one "%s", the path); one whose decode failure reads
// "unable to decode file '%s', <cause>" sets comma_cause.
struct DecodeSpec {
  std::string_view word;
  std::vector<std::string_view> kinds;
  bool local_files = false;
  std::string_view mismatch = {};
  bool comma_cause = false;
};

// "unable to decode file '%s': <cause>", the mismatch text, then the local-file texts.
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3(const DecodeSpec& spec, const std::string& document_path,
                                                  std::string_view document);
// The same, reading the document from its file first (a read error comes back unchanged).
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3File(const DecodeSpec& spec, const std::string& path);

// The decoders of the delivery kinds.
extern const DecodeSpec kAddon, kBlueprint, kNamespace, kWorkload, kWorkloadTemplate, kCatalog, kClusterOverride,
    kRepository, kContainerRegistry;

inline auto DecodeV3AddonFromBinary(const std::string& name, std::string_view doc) { return DecodeV3(kAddon, name, doc); }
inline auto DecodeV3BlueprintFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kBlueprint, name, doc);
}
inline auto DecodeNamespaceV3FromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kNamespace, name, doc);
}
inline auto DecodeV3WorkloadFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kWorkload, name, doc);
}
inline auto DecodeV3WorkloadtemplateFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kWorkloadTemplate, name, doc);
}
inline auto DecodeV3CatalogFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kCatalog, name, doc);
}
inline auto DecodeV3RepositoryFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kRepository, name, doc);
}
inline auto DecodeV3ContainerRegistryFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kContainerRegistry, name, doc);
}
inline auto DecodeV3ClusterOverrideFromBinary(const std::string& name, std::string_view doc) {
  return DecodeV3(kClusterOverride, name, doc);
}

}  // namespace tkctl::delivery
