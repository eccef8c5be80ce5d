// The blueprint client on the signed REST transport: blueprints of a project created, read,
// deleted, published and shared; their versions (snapshots) listed, found by the name the
// user gave them, enabled or disabled; fleet jobs and the project's blueprint summaries; and
// the checks other commands make before they attach a blueprint to a cluster.
#pragma once

#include <string>
#include <vector>

#include "proto/models/blueprint.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::log {
class Logger;
}

namespace tkctl::blueprint {

// "custom" and "golden" (exactly); "valid types are [custom, golden]" otherwise.
utils::Result<void> ValidateType(const std::string& type);

// A new blueprint that excludes "kubevirt", of the type "custom" or "golden" names.
utils::Result<void> CreateBlueprint(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                    const std::string& type);
// The blueprint, else (when that read fails) the record of its snapshot path.
utils::Result<models::Blueprint> GetBlueprint(const config::Config& cfg, const std::string& name,
                                              const std::string& project_id);
utils::Result<models::Blueprint> GetBlueprintDefault(const config::Config& cfg, const std::string& name,
                                                     const std::string& project_id);
utils::Result<void> DeleteBlueprint(const config::Config& cfg, const std::string& name, const std::string& project_id);

utils::Result<std::vector<models::Blueprint>> GetGlobalBlueprints(const config::Config& cfg,
                                                                  const std::string& project_id);
// Names compared exactly.
utils::Result<bool> IsGlobalBlueprint(const config::Config& cfg, const std::string& name,
                                      const std::string& project_id);
// The label "corvane/published" holds exactly "true".
utils::Result<bool> CheckPublished(const config::Config& cfg, const std::string& name, const std::string& project_id);

utils::Result<void> PublishBlueprint(const config::Config& cfg, const std::string& name, const std::string& version,
                                     const std::string& description, const std::string& project_id);
utils::Result<void> PublishBlueprintToFleet(const config::Config& cfg, const std::string& name,
                                            const std::string& version, const std::string& project_id);
// "enable" or "disable" of the snapshot named by the platform's snapshot name.
utils::Result<void> UpdateBlueprintVersionStatus(const config::Config& cfg, const std::string& project_id,
                                                 const std::string& snapshot, const std::string& action);

// Every version: a first page of 50, then the rest in one more page.
utils::Result<std::vector<models::BlueprintSnapshot>> GetBlueprintSnapshots(const config::Config& cfg,
                                                                            const std::string& name,
                                                                            const std::string& project_id);
// The version whose display name is the version name; "blueprint version does not exist".
utils::Result<models::BlueprintSnapshot> GetBlueprintVersionSnapshot(const config::Config& cfg,
                                                                     const std::string& name,
                                                                     const std::string& version,
                                                                     const std::string& project_id);
struct VersionState {
  bool found = false;
  bool enabled = false;
};
utils::Result<VersionState> CheckVersionPublishedAndEnabled(const config::Config& cfg, const std::string& name,
                                                            const std::string& version, const std::string& project_id);

// The checks made before a blueprint goes with a new cluster: a global blueprint passes (a
// version given with it is refused); any other must be published, and a version given must
// be published and enabled. A failed look-up of the global blueprints counts as "not
// global". With a logger, the check and an unpublished blueprint are told in debug lines.
utils::Result<void> CheckForNewCluster(const config::Config& cfg, const std::string& name, const std::string& version,
                                       const std::string& project_id, log::Logger* logger);

// One job (by id) or the blueprint's jobs, newest first.
std::string GetBlueprintFleetJobStatusUri(const std::string& name, const std::string& job_id,
                                          const std::string& project_id, long long limit, long long offset);
utils::Result<std::vector<models::BlueprintFleetJob>> GetBlueprintFleetJobStatus(const config::Config& cfg,
                                                                                 const std::string& name,
                                                                                 const std::string& job_id,
                                                                                 const std::string& project_id);

// Every summary of the project, 50 at a time, newest first.
utils::Result<std::vector<models::BlueprintSummary>> GetBlueprintSummary(const config::Config& cfg,
                                                                         const std::string& project_id);

// The reply text; the project list is sent only for the share mode "CUSTOM".
utils::Result<std::string> AssignBlueprintToProjects(const config::Config& cfg, const std::string& name,
                                                     const std::string& project_id, const std::string& share_mode,
                                                     const std::vector<std::string>& projects);
utils::Result<std::string> UnassignBlueprintFromProjects(const config::Config& cfg, const std::string& name,
                                                         const std::string& project_id, const std::string& share_mode,
                                                         const std::vector<std::string>& projects);

}  // namespace tkctl::blueprint
