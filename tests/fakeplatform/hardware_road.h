// The bare-metal routes of the fake platform: a cluster's hardware inventory on the v2
// infrastructure service (create answers with the cluster record whose configJson lists the
// machines now in the inventory, update replaces one machine, get, list and delete), the
// generation of a bare-metal provisioning template, and the sharing of cluster templates.
// Every request is journaled as usual; tests script other replies with Script.
#pragma once

#include "utils/json/nlohmann.h"
#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallHardwareRoad(FakePlatform& server);

// A machine of a cluster's inventory (its "hostname" member names it).
void PutHardware(FakePlatform& server, const std::string& project, const std::string& cluster,
                 const nlohmann::json& machine);
// Host names the create and update replies leave out of the cluster record, as a platform
// that did not take them would.
void DropHardwareFromReplies(FakePlatform& server, const std::string& hostname);
// The "templateConfig" value of the template generation reply (default: a small template).
void SetGeneratedTemplate(FakePlatform& server, const nlohmann::json& template_config);

}  // namespace tkctl::fakeplatform
