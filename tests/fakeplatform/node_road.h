// The bare-metal node routes of the fake platform: node approval, node configuration,
// provisioning of one node and and labels of an edge (each answered with an empty object and journaled),
// the active task set of an edge, and the installer bundles under "/publish/" (served from
// the store; a missing one answers 404 with an error page).
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallNodeRoad(FakePlatform& server);

// The bytes served at "/publish/<name>".
void PutBundle(FakePlatform& server, const std::string& name, const std::string& bytes);

// The reply of "/edge/v1/projects/<project>/edges/<id>/activetaskset/".
void PutActiveTaskSet(FakePlatform& server, const std::string& project, const std::string& id,
                      const nlohmann::json& reply);

}  // namespace tkctl::fakeplatform
