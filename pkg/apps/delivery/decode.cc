#include "pkg/apps/delivery/decode.h"

#include <algorithm>

#include "pkg/apps/delivery/local_files.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::delivery {
namespace {

using utils::gofmt::Sprintf;

const hub::codec::Codec& YAMLCodec() {
  static const auto codec = hub::codec::NewYAMLCodec(hub::types::AllScheme());
  return *codec;
}

}  // namespace

const DecodeSpec kAddon{"addon", {"Addon"}, true};
const DecodeSpec kBlueprint{"blueprint", {"Blueprint"}, false};
const DecodeSpec kNamespace{"namespace", {"Namespace"}, true};
const DecodeSpec kWorkload{"workload", {"Workload"}, true};
const DecodeSpec kWorkloadTemplate{"workloadtemplate", {"WorkloadTemplate"}, true};
const DecodeSpec kCatalog{"catalog", {"Catalog"}, false};
// A repository's CA certificate and secret may be named as local files.
const DecodeSpec kRepository{"repository", {"Repository"}, true};
const DecodeSpec kContainerRegistry{"containerregistry", {"ContainerRegistry"}, false};
const DecodeSpec kClusterOverride{"clusterOverride", {"AddonOverride", "Override", "ClusterQuotaOverride"}, true};

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3(const DecodeSpec& spec, const std::string& document_path,
                                                  std::string_view document) {
  auto decoded = YAMLCodec().Decode(document);
  if (!decoded && spec.comma_cause)
    return utils::Fail(Sprintf("unable to decode file '%s', %s", document_path, decoded.error().Text()));
  if (!decoded) return std::unexpected(decoded.error().Wrap(Sprintf("unable to decode file '%s'", document_path)));
  const std::string kind = (*decoded)->GetKind();
  if (std::find(spec.kinds.begin(), spec.kinds.end(), kind) == spec.kinds.end()) {
    if (spec.mismatch.empty()) return utils::Fail(Sprintf("unable to find %s in file '%s'", spec.word, document_path));
    std::string text(spec.mismatch);
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, "'" + document_path + "'");
    return utils::Fail(text);
  }
  if (spec.local_files) {
    if (auto loaded = LoadLocalFiles(**decoded, document_path); !loaded) return std::unexpected(loaded.error());
  }
  return std::move(*decoded);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3File(const DecodeSpec& spec, const std::string& path) {
  auto text = ReadLocalFile(path);
  if (!text) return std::unexpected(text.error());
  return DecodeV3(spec, path, *text);
}

}  // namespace tkctl::delivery
