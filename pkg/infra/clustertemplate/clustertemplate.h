// Cluster templates and their snapshots on the signed REST transport: listing them, turning
// names into ids, sharing a template with projects, deleting templates and snapshots by
// name, creating them from a resource document, reading a document's name, template name and
// project, and generating a bare-metal provisioning template from its inputs.
//
// Names become ids through a listing filtered by name; the platform's filter may match more
// than the name asked for, so a result is taken only when its name equals the one asked for,
// and a delete never removes another template than the one named.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::clustertemplate {

// metadata.name (a number gives its digits): "Invalid YAML. %s", "name is missing in the resource".
utils::Result<std::string> GetNameFromYaml(std::string_view document);
// metadata.templateName: "Invalid YAML. %s", "templateName missing in the resource".
utils::Result<std::string> GetTemplateNameFromSnapshotYaml(std::string_view document);
// metadata.project when it is a text ("" otherwise): "Invalid YAML: %s".
utils::Result<std::string> GetProjectName(std::string_view document);
// The id of the project the document names (metadata.project, by name), else `project_id`.
utils::Result<std::string> FindProject(const config::Config& cfg, std::string_view document,
                                       const std::string& project_id);

// One page of the project's templates, filtered by name when one is given.
utils::Result<models::ClusterTemplates> GetClusterTemplates(const config::Config& cfg, const std::string& project_id,
                                                            const std::string& name, int64_t limit, int64_t offset);
// The id of the template of that name: "no templates found %s",
// "error occurred while fetching cluster template: %s".
utils::Result<std::string> GetClusterTemplateId(const config::Config& cfg, const std::string& project_id,
                                                const std::string& name);
utils::Result<void> DeleteClusterTemplate(const config::Config& cfg, const std::string& project_id,
                                          const std::string& name);

// Shares (assign) or stops sharing (unassign) a template: mode "ALL" or "CUSTOM" with the
// project ids.
utils::Result<void> AssignClusterTemplateToProjects(const config::Config& cfg, const std::string& template_id,
                                                    const std::string& project_id, const std::string& share_mode,
                                                    const std::vector<std::string>& project_ids);
utils::Result<void> UnassignClusterTemplateFromProjects(const config::Config& cfg, const std::string& template_id,
                                                        const std::string& project_id, const std::string& share_mode,
                                                        const std::vector<std::string>& project_ids);

// One page of a template's snapshots (the template by name), filtered by snapshot name when
// one is given.
utils::Result<models::ClusterTemplateSnapshots> GetClusterTemplateSnapshots(const config::Config& cfg,
                                                                            const std::string& project_id,
                                                                            const std::string& template_name,
                                                                            const std::string& snapshot_name,
                                                                            int64_t limit, int64_t offset);
// "cannot get snapshot %s under template Id %s",
// "error occurred while fetching cluster template snapshot: %s".
utils::Result<std::string> GetClusterTemplateSnapshotId(const config::Config& cfg, const std::string& project_id,
                                                        const std::string& template_id,
                                                        const std::string& snapshot_name);
utils::Result<void> DeleteClusterTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_name, const std::string& snapshot_name);

// Creates or updates a template from its document; the platform's reply.
utils::Result<std::string> CreateTemplate(const config::Config& cfg, const std::string& project_id,
                                          std::string_view document);
// Creates a published snapshot of the template the document names; the platform's reply.
utils::Result<std::string> CreateTemplateSnapshot(const config::Config& cfg, const std::string& project_id,
                                                  const std::string& template_id, std::string_view document);

// The platform's reply text: "error while generating tb cluster template: %s".
utils::Result<std::string> GenerateTbClusterTemplate(const config::Config& cfg, const models::TbTemplateInputs& inputs);

}  // namespace tkctl::clustertemplate
