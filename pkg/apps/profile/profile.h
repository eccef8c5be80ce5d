// The older REST look-ups of a project's installation profiles and policies (mesh, cost and
// network-policy profiles, OPA policies) with their versions, which blueprint versions check
// before naming them, and of the project's pod security policies. Each is one signed GET.
#pragma once

#include <string>
#include <vector>

#include "proto/models/profile.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::profile {

// A failed request: "there was an error while fetching <what>: <cause>"; a reply that does
// not read as the record: the operation error of "get" on its type ("mesh profile", ...).
utils::Result<models::MeshProfile> GetMeshProfileForProject(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id);
utils::Result<models::CostProfile> GetCostProfileForProject(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id);
utils::Result<models::NetworkPolicyProfile> GetNetworkPolicyProfileForProject(const config::Config& cfg,
                                                                              const std::string& name,
                                                                              const std::string& project_id);
utils::Result<models::OPAPolicy> GetOPAPolicyForProject(const config::Config& cfg, const std::string& name,
                                                        const std::string& project_id);

// The project's pod security policies; a failed request comes back unchanged, a reply that
// does not read as a list gives "there was an error while unmarshalling: <cause>".
utils::Result<std::vector<models::PSP>> ListPsp(const config::Config& cfg, const std::string& project_id);

}  // namespace tkctl::profile
