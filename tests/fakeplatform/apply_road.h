// Routes of the fake platform that the multi-document apply uses beside the plain typed
// store: the older cluster road (edge_road.h: cluster records, the cluster-file endpoint
// and its task sets, the v2 cluster files), the status and dry-run sub-endpoints of
// current-form clusters (answering with a task set), cluster templates and their snapshots
// (created from a posted document, found by name, deleted by id), and the user look-ups of
// acting as another user (users, their roles and API keys).
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// Installs the routes. Cluster status replies carry status.lastTasksets with one task set
// whose id is "ts-<cluster name>"; task sets of the cluster-file endpoint are put in place
// with PutTaskSet.
void InstallApplyRoutes(FakePlatform& server);

// A user of the organisation for the user look-ups.
void AddUser(FakePlatform& server, const std::string& id, const std::string& username, bool org_admin,
             const std::string& api_key, const std::string& api_secret);

}  // namespace tkctl::fakeplatform
