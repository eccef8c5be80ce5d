// Cluster templates and their snapshots on the signed REST transport: reading a template
// document's name, project and template name, creating templates and snapshots from a
// document, and deleting them by name (the platform addresses them by id, so each name is
// looked up first).
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::clustertemplate {

// metadata.name: "Invalid YAML. %s", "name is missing in the resource".
utils::Result<std::string> GetNameFromYaml(std::string_view document);
// metadata.templateName: "Invalid YAML. %s", "templateName missing in the resource".
utils::Result<std::string> GetTemplateNameFromSnapshotYaml(std::string_view document);
// The id of the project the document names (metadata.project, by name), else `project_id`.
utils::Result<std::string> FindProject(const config::Config& cfg, std::string_view document,
                                       const std::string& project_id);

// The id of the first template of that name: "no templates found %s",
// "error occurred while fetching cluster template: %s".
utils::Result<std::string> GetTemplateID(const config::Config& cfg, const std::string& project_id,
                                         const std::string& name);

// Creates or updates a template from its document; the platform's reply.
utils::Result<std::string> CreateTemplate(const config::Config& cfg, const std::string& project_id,
                                          std::string_view document);
// Creates a published snapshot of the template the document names; the platform's reply.
utils::Result<std::string> CreateTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_id, std::string_view document);

utils::Result<void> DeleteClusterTemplate(const config::Config& cfg, const std::string& project_id,
                                          const std::string& name);
// "cannot get snapshot %s under template Id %s",
// "error occurred while fetching cluster template snapshot: %s".
utils::Result<void> DeleteClusterTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_name, const std::string& snapshot_name);

}  // namespace tkctl::clustertemplate
