// Routes of the fake platform that the multi-document apply uses beside the plain typed
// store: the status and dry-run sub-endpoints of current-form clusters (answering with a
// task set), the task-set status of a declarative cluster apply, cluster templates and
// their snapshots (created from a posted document, found by name, deleted by id), and the
// user look-ups of acting as another user (users, their roles and API keys).
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// Installs the routes. Cluster status replies carry status.lastTasksets with one task set
// whose id is "ts-<cluster name>"; the task set of GET .../clusterctl/taskset/<id>/ is
// {"taskset_id": id, "status": "PROVISION_TASKSET_STATUS_COMPLETE"}.
void InstallApplyRoutes(FakePlatform& server);

// A user of the organisation for the user look-ups.
void AddUser(FakePlatform& server, const std::string& id, const std::string& username, bool org_admin,
             const std::string& api_key, const std::string& api_secret);

}  // namespace tkctl::fakeplatform
