// The day-two cluster operations road of the fake platform: support bundle downloads, the
// organization listing and its kubectl settings, gateway agents of the v2 infrastructure
// service (listed a page at a time by limit and offset), locations, and the Cluster kind's
// sub-endpoints of the typed road (cloud events, upgrade insights and power control).
// Install it after the typed road, whose object routes it leaves alone.
#pragma once

#include "utils/json/nlohmann.h"
#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallOpsRoad(FakePlatform& server);

// The bytes a cluster's support bundle holds (sent base64-encoded).
void PutSupportBundle(FakePlatform& server, const std::string& project, const std::string& cluster,
                      const std::string& bytes);
// The organization of the API key (none: the listing is empty) and its kubectl settings.
void PutOrganization(FakePlatform& server, const std::string& id, const std::string& name);
void PutKubeSetting(FakePlatform& server, const std::string& org, const nlohmann::json& setting);
std::optional<nlohmann::json> GetKubeSetting(const FakePlatform& server, const std::string& org);
// A gateway record of a project (its metadata.name is required).
void PutGateway(FakePlatform& server, const std::string& project, const nlohmann::json& gateway);
// The locations the metro listing answers with.
void PutLocations(FakePlatform& server, const nlohmann::json& locations);
// The power status the power sub-endpoint reports for a cluster of a project (by name).
void PutPowerStatus(FakePlatform& server, const std::string& project, const std::string& cluster,
                    const std::string& status);

}  // namespace tkctl::fakeplatform
