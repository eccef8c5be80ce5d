// A plain REST collection of the fake platform below /v2/config/project/<project id>/<name>:
// records kept under "rest:<name>/<project>/<record name as sent>", created by POST (named
// by the body's metadata.name), read, replaced by PUT, deleted, listed by options.limit and
// options.offset; a POST of an action on one record (.../<record>/<action>) keeps its body
// (as "payload", JSON or null) and its form parts (as "form", [field, file name, content])
// under "call:<name>/<project>/<record>/<action>" and answers the record.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallCollectionRoutes(FakePlatform& server, const std::string& collection);

}  // namespace tkctl::fakeplatform
