// REST routes of the fake platform's GitOps families below /v2/pipeline/project/<project id>/:
// pipelines (listed by limit and offset in key order, created by POST, replaced by PUT,
// deleted, activated and deactivated, started and stopped), the runs of a pipeline and the
// trigger event of a run; the triggers below .../trigger (listed by options.limit and
// options.offset, created, replaced, deleted); the approvals below .../approval (listed, read,
// approved, denied); and the agents below /v2/config/project/<project id>/agent (listed,
// created, read, deleted, upgraded). Objects live in the server's store under
// "rest:pipeline/<project id>/<name>", "rest:pipeline-instance/<project id>/<pipeline>/<job id>",
// "rest:triggerevent/<project id>/<pipeline>/<job id>", "rest:trigger/<project id>/<name>",
// "rest:approval/<project id>/<name>" and "rest:agent/<project id>/<name>"; a missing one
// answers 404 with the platform's "no rows" body.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallGitopsRoutes(FakePlatform& server);

// Puts one object of a collection ("pipeline", "pipeline-instance", "triggerevent", "trigger",
// "approval", "agent"); the key
// below the project is the name, or "<pipeline>/<job id>".
void PutGitopsObject(FakePlatform& server, const std::string& collection, const std::string& project_id,
                     const std::string& key, const nlohmann::json& object);

}  // namespace tkctl::fakeplatform
