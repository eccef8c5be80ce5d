// The older cluster road of the fake platform: cluster records of the edge service (list
// with paging and the look-up by name, by id, update, delete, conditions, configuration
// file, sharing and conversion), the cluster-file endpoint with its task sets, the
// scheduler's labels, bootstrap download, blueprint publishing and fleets, the alert
// configuration, and the v2 infrastructure service's cluster records, cluster files,
// condition status, debug commands and termination. Every request is journaled as usual;
// tests script other replies (errors, other states) with Script or their own Route.
#pragma once

#include "utils/json/nlohmann.h"
#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallEdgeRoad(FakePlatform& server);

// A cluster record of a project (its "name" and "id" members are required).
void PutEdgeCluster(FakePlatform& server, const std::string& project, const nlohmann::json& details);
std::optional<nlohmann::json> GetEdgeCluster(const FakePlatform& server, const std::string& project,
                                             const std::string& name);

// A task set (its reply record) under its id text.
void PutTaskSet(FakePlatform& server, const std::string& project, const std::string& id, const nlohmann::json& reply);
// The reply of the next cluster-file posts of a project (the default names no task set).
void SetClusterCtlReply(FakePlatform& server, const std::string& project, const nlohmann::json& reply);
// A v2 infrastructure cluster record.
void PutV2Cluster(FakePlatform& server, const std::string& project, const nlohmann::json& record);
// Reconciler conditions of a cluster id.
void PutConditions(FakePlatform& server, const std::string& project, const std::string& id,
                   const nlohmann::json& results);

}  // namespace tkctl::fakeplatform
