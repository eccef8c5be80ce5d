// Add-on listings and shares over REST: pages of ordinary add-ons (1000 at a time), the
// managed add-ons, the versions of an add-on (the snapshots of its workload or task set,
// 100 at a time), a managed add-on's version, sharing with projects, and the artifact type
// the platform keeps for a type named on the command line.
#pragma once

#include <string>
#include <vector>

#include "proto/models/blueprint.rec.h"
#include "proto/models/workload.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::addon {

struct AddonPage {
  std::vector<models::AddonFullSpec> items;
  long long count = 0;  // the platform's total
};
utils::Result<AddonPage> ListAddons(const config::Config& cfg, const std::string& project_id, long long limit,
                                    long long offset);
utils::Result<std::vector<models::AddonFullSpec>> ListAllAddons(const config::Config& cfg,
                                                                const std::string& project_id);
utils::Result<std::vector<models::ManagedAddon>> ListManagedAddons(const config::Config& cfg,
                                                                   const std::string& project_id);
utils::Result<std::vector<models::WorkloadSnapshot>> GetAddonVersionList(const config::Config& cfg,
                                                                         const std::string& name,
                                                                         const std::string& project_id);
utils::Result<std::vector<models::TaskSetSnapshot>> GetAddonVersionTaskList(const config::Config& cfg,
                                                                           const std::string& name,
                                                                           const std::string& project_id);
// "addon version does not exist" when the reply has no component.
utils::Result<models::ManagedAddon> GetManagedAddonVersion(const config::Config& cfg, const std::string& name,
                                                           const std::string& version, const std::string& project_id);

// `managed` picks the managed add-on collection; "assignproject" or "unassignproject".
utils::Result<std::string> ShareAddon(const config::Config& cfg, bool managed, const std::string& action,
                                      const std::string& name, const std::string& project_id,
                                      const std::string& share_mode, const std::vector<std::string>& projects);

// Whether the command-line type names one of the kinds below ("helm", "helm3", "helmingit",
// "helminhelm", "yaml", "yamlingit", "Helm", "Helm3", "NativeYaml").
bool IsUpdatedAddonTypeProvided(const std::string& type);
// The platform's artifact type for the type, a repository reference and its options:
// "failed to find out addon type" when none fits.
utils::Result<std::string> GetUpdatedAddonType(const std::string& type, const std::string& repository_ref,
                                               bool git_options, bool helm_options);

}  // namespace tkctl::addon
