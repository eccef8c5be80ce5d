// The PaaS workspaces' own compute instances and services on the fake platform: the
// sub-endpoints below a workspace kept on the typed road (InstallTypedRoad), each collection
// held per workspace. Apply (POST, refused with 409 under fail-on-exists=true when the name is
// taken), list, get and delete; publish and destroy answer with the object and note the run;
// remove drops the object whatever its state. An unknown workspace or object gets 404, a
// request without the API key 401.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallPaasRoad(FakePlatform& server, const std::string& api_key);

// The last run ("publish" or "destroy") accepted for a workspace's compute instance or service
// ("computeinstances" or "services"); "" when none was.
std::string LastWorkspaceRun(const FakePlatform& server, const std::string& project, const std::string& workspace,
                             const std::string& collection, const std::string& name);

}  // namespace tkctl::fakeplatform
