#include "pkg/commands/config_document.h"

#include "pkg/commands/common.h"
#include "pkg/services/documents/documents.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands {

utils::Result<ProjectDocument> ReadProjectDocument(log::Logger& logger, const config::Config& cfg,
                                                   const std::string& path, std::string project_id) {
  auto content = documents::ReadYAMLFileContents(logger, path);
  if (!content) return std::unexpected(content.error());
  auto doc = utils::yaml::Load(*content);
  if (!doc) return std::unexpected(doc.error());
  if (auto project = Text(*doc, {"metadata", "project"}); !project.empty()) {
    auto id = config::GetProjectIdByNameInConfig(cfg, project);
    if (!id) return std::unexpected(id.error());
    project_id = *id;
  }
  return ProjectDocument{std::move(*doc), std::move(project_id)};
}

}  // namespace tkctl::commands
