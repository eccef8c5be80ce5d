// REST routes of the fake platform's blueprints below /v2/config/project/<project id>/: the
// blueprint collection itself (collection_road, "rest:blueprint/..."), and
//   GET  blueprint/<name>/snapshot    the versions put (paged by options.limit and
//                                     options.offset, from offset 0 and 50 at a time when
//                                     those keys are missing), else the default record put,
//                                     else 404;
//   POST blueprint/<name>/<action> (publish, assignproject, ...) as collection_road keeps it;
//   POST blueprint/-/snapshot/<snapshot>/<action>: the snapshot name kept under
//        "call:blueprint/<project>/-/<action>";
//   GET  blueprint/<name>/job         the jobs put, paged the same way;
//   GET  aggregate/blueprint          the summaries put, paged the same way.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallBlueprintRoutes(FakePlatform& server);

// One page of a list: {"metadata": {"count": <all>}, "items": [...]}, read by options.limit
// and options.offset only (from 0 and 50 at a time when they are missing).
Response Page(const nlohmann::json& all, const Request& req);

// Lists answered as pages: "snapshots/<project>/<name>", "jobs/<project>/<name>",
// "summaries/<project>"; and the default record "default/<project>/<name>".
void PutBlueprintData(FakePlatform& server, const std::string& what, const nlohmann::json& value);

}  // namespace tkctl::fakeplatform
