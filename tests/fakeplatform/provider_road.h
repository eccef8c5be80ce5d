// The cloud credentials ("providers") of the older REST road: pages of a project's
// credentials (limit, offset and the name query q, which matches every name that contains
// it, as a fuzzy search does), create, replace and delete by id, the share calls (answered
// and journaled), and one credential by id with its secret document as "plain_text".
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallProviderRoad(FakePlatform& server);

// Stores a credential of the project as the platform lists it; returns its text id.
std::string PutProvider(FakePlatform& server, const std::string& project, nlohmann::json record);

// The secret document GET ".../providers/<id>/" carries in "plain_text" (as a JSON string).
void PutProviderPlainText(FakePlatform& server, const std::string& project, const std::string& id,
                          const std::string& plain_text);

}  // namespace tkctl::fakeplatform
