// The secret road of the fake platform on the older REST API: secret sealer records with their
// key revisions (a new revision and a revoked one noted as actions) and the upgrade of a secret
// store. The typed secret stores, sealers and groups live on the typed road.
#pragma once

#include <string>

#include "utils/json/nlohmann.h"

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallSecretsRoad(FakePlatform& server);

// The sealer record GET /v2/config/project/<project>/secretsealer/<name> answers with.
void PutSealerRecord(FakePlatform& server, const std::string& project, const std::string& name,
                     const nlohmann::json& record);

}  // namespace tkctl::fakeplatform
