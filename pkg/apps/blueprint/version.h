// The blueprint version builder: the settings of a new version turned into the blueprint
// record the platform keeps (add-ons at fixed versions with their dependencies, pod security
// policies, excluded system components, profile and policy references, placement) and sent
// back with PUT. The blueprint is created first when it cannot be read. Every check runs
// before the PUT, so a refused version changes nothing but that created blueprint.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::blueprint {

struct VersionInput {
  std::string blueprint, project_id, type, version, description;
  // Absent switches keep their components installed.
  std::optional<bool> ingress, monitoring;
  bool kubevirt = false, logging = false;
  std::map<std::string, std::string> addons;                    // add-on -> version
  std::map<std::string, std::vector<std::string>> depends_on;  // add-on -> add-ons deployed first
  std::vector<std::string> critical_components;
  std::string psp_scope;  // accepted, not sent
  std::vector<std::string> psps;
  std::string drift_action;  // "", "BlockAndNotify" or "DetectAndNotify"
  // JSON texts written into the record unchanged.
  std::optional<std::string> monitoring_customization, secret_store_customization;
  std::string relay_network;
  std::map<std::string, std::string> opa_policies;
  std::string base_blueprint, base_blueprint_version;
  bool placement = false;
  std::vector<std::string> fleet_values;
  bool auto_publish = false;
  std::string opa_profile, opa_profile_version;
  std::string network_profile, network_profile_version;
  std::map<std::string, std::string> network_policies;
  std::string mesh_profile, mesh_profile_version;
  std::map<std::string, std::string> mesh_policies;
  std::string cost_profile, cost_profile_version;
};

utils::Result<void> CreateBlueprintVersion(const config::Config& cfg, const VersionInput& in,
                                           utils::Clock& clock);

}  // namespace tkctl::blueprint
