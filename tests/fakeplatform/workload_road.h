// REST routes of the fake platform's workloads under /config/v1/projects/<project id>/:
// the basic-info list, one workload's record and its downloads, and the aggregate status
// of /v2. Paths are matched as sent (escapes kept), so a test sees what the client encoded.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// GET .../workloads/list/basic_info/ answers {"result": <the list put>} (404 when none);
// GET .../workloads/<id>/ the record put; GET .../workloads/<id>/<action>/<suffix> the text
// put for that action (the suffix, as sent, in the journal); GET
// /v2/config/project/<project>/aggregate/status/<name> the status put, else 404 with the
// platform's "resource does not exist" text. POST .../workloads/ creates the record under
// the id "id-<name>" with its upload links; PUT .../workloads/<id>/ keeps the body under
// "cfg:wlput/<project>/<id>"; POST .../workloads/<id>/upload/ and .../upload_values/ keep
// their form parts as [field, file name, content] under "cfg:wlupload/<project>/<id>/<kind>".
void InstallWorkloadRoutes(FakePlatform& server);

void PutWorkloadList(FakePlatform& server, const std::string& project_id, const nlohmann::json& result);
void PutWorkloadRecord(FakePlatform& server, const std::string& project_id, const std::string& id,
                       const nlohmann::json& record);
void PutWorkloadFile(FakePlatform& server, const std::string& project_id, const std::string& id,
                     const std::string& action, const std::string& text);
void PutWorkloadStatus(FakePlatform& server, const std::string& project_id, const std::string& name,
                       const nlohmann::json& status);

}  // namespace tkctl::fakeplatform
