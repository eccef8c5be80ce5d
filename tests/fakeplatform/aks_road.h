// What the AKS cluster flows need of the fake platform beyond the edge road: the start of a
// cluster record's provisioning (PUT .../edges/<id>/provision/, which marks the stored
// record with "provision_started" and makes it READY at once) and the platform's locations (GET /edge/v1/metros/).
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallAksRoad(FakePlatform& server);

// A location (metro) the platform offers.
void PutLocation(FakePlatform& server, const std::string& name);

}  // namespace tkctl::fakeplatform
