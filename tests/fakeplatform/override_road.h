// REST routes of the fake platform's cluster overrides below
// /v2/config/project/<project id>/overrides/<workloads|addons|clusterquotas>, kept in the
// store under "rest:override/<project>/<kind>/<name>". Reading an override below another
// kind than its own answers the platform's "unexpected cluster override type".
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// POST creates (named by the body's metadata.name), GET reads one or lists a kind (by limit
// and offset), PUT replaces, DELETE removes, and POST .../<name>/assignprojects and
// .../unassignprojects keep the payload under "rest:overrideshare/<project>/<kind>/<name>"
// and answer the stored override.
void InstallOverrideRoutes(FakePlatform& server);

void PutOverride(FakePlatform& server, const std::string& project_id, const std::string& kind,
                 const std::string& name, const nlohmann::json& record);

}  // namespace tkctl::fakeplatform
