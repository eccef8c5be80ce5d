// The environment manager's runs on the fake platform: the deploy and destroy sub-endpoints of
// an environment kept on the typed road. A run of an environment the store holds is accepted
// (200, empty object) and noted as the environment's last run; an unknown environment gets 404
// and a request without the API key 401.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallEnvironmentRoad(FakePlatform& server, const std::string& api_key);

// The last run ("deploy" or "destroy") accepted for the environment; "" when none was.
std::string LastEnvironmentRun(const FakePlatform& server, const std::string& project, const std::string& name);

}  // namespace tkctl::fakeplatform
