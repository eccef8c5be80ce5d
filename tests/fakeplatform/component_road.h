// REST routes of the fake platform for the blueprint, add-on and workload template commands
// below /v2/config/project/<project id>/: the blueprint routes (blueprint_road.h), plain
// collections of "addon", "managedAddon" and "workloadtemplate" (collection_road.h), and
//   GET aggregate/addon                 the summaries put with PutAddonSummary, in key order,
//                                       paged by options.limit and options.offset;
//   GET (workload|taskset)/<name>/snapshot  the versions put with PutAddonVersions, paged;
//   GET addon/<name>/download           "artifact:<name>:<query>" as the body;
//   GET psp                             the pod security policies put with PutPsps;
//   GET (opapolicy|networkpolicyprofile|meshprofile|costprofile)/<name>  a record whose
//                                       status lists the versions put with PutProfile.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallComponentRoutes(FakePlatform& server);

// One add-on summary of the project's aggregate listing (keyed by its addonName).
void PutAddonSummary(FakePlatform& server, const std::string& project_id, const nlohmann::json& summary);
// The versions of an add-on: `source` is "workload" or "taskset".
void PutAddonVersions(FakePlatform& server, const std::string& source, const std::string& project_id,
                      const std::string& name, const nlohmann::json& versions);

// The names of the project's pod security policies.
void PutPsps(FakePlatform& server, const std::string& project_id, const nlohmann::json& names);
// A profile or policy of a kind ("networkpolicyprofile", ...) with its version names.
void PutProfile(FakePlatform& server, const std::string& project_id, const std::string& kind, const std::string& name,
                const nlohmann::json& versions);

}  // namespace tkctl::fakeplatform
