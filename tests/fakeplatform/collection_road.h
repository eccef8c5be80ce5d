// A plain REST collection of the fake platform below /v2/config/project/<project id>/<name>:
// records kept under "rest:<name>/<project>/<record name as sent>", created by POST (named
// by the body's metadata.name), read, replaced by PUT, deleted, listed by options.limit and
// options.offset, and shared (the payload of .../<record>/assignprojects or
// .../unassignprojects kept under "rest:<name>share/<project>/<record>").
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallCollectionRoutes(FakePlatform& server, const std::string& collection);

}  // namespace tkctl::fakeplatform
