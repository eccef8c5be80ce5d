#include "pkg/hub/conversion/types/storage/infra/infra.h"

namespace tkctl::hub::storage::infra {

std::string ToNamespaceArtifactName(std::string_view name) { return ToOverrideArtifactName(name); }

std::string ToOverrideArtifactName(std::string_view name) {
  // Join name and "<name>.yaml" with "/" and clean the path (an empty name is no element of the
  // join).
  std::string joined = name.empty() ? std::string(".yaml") : std::string(name) + "/" + std::string(name) + ".yaml";
  return "file://" + CleanPath(joined);
}

}  // namespace tkctl::hub::storage::infra
