#include "pkg/commands/createcluster/cluster_file.h"

#include "pkg/infra/clusterctl/readers.h"
#include "pkg/services/documents/documents.h"

namespace tkctl::commands::createcluster {

utils::Result<ClusterFileProbe> ReadClusterFileProbe(std::string_view text) {
  auto doc = clusterctl::FirstDocument(text);
  if (!doc) return std::unexpected(doc.error());
  const clusterctl::Value* top = doc->value.is_object() ? &doc->value : nullptr;
  auto spec = clusterctl::Section(doc->value, "spec");
  if (!spec) return std::unexpected(spec.error());
  return ClusterFileProbe{clusterctl::Text(*doc, top, "", "apiVersion"),
                          clusterctl::Text(*doc, *spec, "/spec", "type")};
}

utils::Result<std::string> ReadClusterFile(log::Logger& logger, const cli::Command& cmd) {
  auto path = cmd.Flags().GetString("config-file");
  if (!path) return std::unexpected(path.error());
  return documents::ReadYAMLFileContents(logger, *path);
}

}  // namespace tkctl::commands::createcluster
