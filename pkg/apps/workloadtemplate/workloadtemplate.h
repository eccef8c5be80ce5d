// The workload template client on the signed REST transport: templates of a project
// created, read, listed a page at a time, updated, deleted and shared with other projects.
#pragma once

#include <string>
#include <vector>

#include "proto/models/workload.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::workloadtemplate {

utils::Result<void> CreateWorkloadTemplate(const config::Config& cfg, const std::string& project_id,
                                           const models::WorkloadTemplate& t);
utils::Result<models::WorkloadTemplate> GetWorkloadTemplate(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id);
// One page; negative limits and offsets are refused before sending.
utils::Result<std::vector<models::WorkloadTemplate>> ListWorkloadTemplates(const config::Config& cfg,
                                                                           const std::string& project_id,
                                                                           long long limit, long long offset);
// PUT below the record's own name.
utils::Result<void> UpdateWorkloadTemplate(const config::Config& cfg, const std::string& project_id,
                                           const models::WorkloadTemplate& t);
utils::Result<void> DeleteWorkloadTemplate(const config::Config& cfg, const std::string& name,
                                           const std::string& project_id);

// The reply text; the project list is sent only for the share mode "CUSTOM".
utils::Result<std::string> AssignWorkloadTemplateFromProjects(const config::Config& cfg, const std::string& name,
                                                              const std::string& project_id,
                                                              const std::string& share_mode,
                                                              const std::vector<std::string>& projects);
utils::Result<std::string> UnassignWorkloadTemplateFromProjects(const config::Config& cfg, const std::string& name,
                                                                const std::string& project_id,
                                                                const std::string& share_mode,
                                                                const std::vector<std::string>& projects);

}  // namespace tkctl::workloadtemplate
