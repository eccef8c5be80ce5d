// The data-protection and infrastructure-provisioner roads of the fake platform: the
// locations, policies and agents as plain REST collections (their deploy, undeploy and
// upgrade calls kept as collection actions), the offered agent versions, the listing of
// data-protection jobs, and the older infrastructure provisioners, whose PUT creates or
// replaces the named record.
#pragma once

#include <string>

#include "utils/json/nlohmann.h"

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallDataProtectionRoad(FakePlatform& server);

// The reply of GET /v2/config/dataprotection/versions (an empty offer by default).
void PutDataProtectionVersions(FakePlatform& server, const nlohmann::json& versions);
// The reply body of the data-protection job listing of a project (empty by default).
void PutDataProtectionJobs(FakePlatform& server, const std::string& project, const std::string& body);
// A record of a collection below /v2/config/project/<project>/ (as the platform stores it).
void PutConfigRecord(FakePlatform& server, const std::string& collection, const std::string& project,
                     const std::string& name, const nlohmann::json& record);
std::optional<nlohmann::json> GetConfigRecord(const FakePlatform& server, const std::string& collection,
                                              const std::string& project, const std::string& name);
// The body of the last action call (deploy, undeploy, upgrade) on a record; null when none.
nlohmann::json ActionPayload(const FakePlatform& server, const std::string& collection, const std::string& project,
                             const std::string& name, const std::string& action);
void PutInfraProvisionerRecord(FakePlatform& server, const std::string& project, const std::string& name,
                               const nlohmann::json& record);
std::optional<nlohmann::json> GetInfraProvisionerRecord(const FakePlatform& server, const std::string& project,
                                                        const std::string& name);

}  // namespace tkctl::fakeplatform
