// The fake platform's routes of cluster creation and the cluster kind's typed sub-endpoints:
// locations, global blueprints and published blueprints, edge records created with their node
// credentials, bootstrap manifest and (for bare-metal clusters) the nodes that will register,
// node approval that marks a node approved, provisioning that makes a record ready, the installer commands, power control and cloud
// events of current-form clusters. Installs the node road too; the apply routes come first.
#pragma once

#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallClusterCreateRoad(FakePlatform& server);

// A location (metro) of the platform.
void AddLocation(FakePlatform& server, const std::string& name);
// A blueprint of the project: global ones pass without more checks, others must be published.
void AddBlueprint(FakePlatform& server, const std::string& project, const std::string& name, bool global,
                  bool published);
// The manifest the bootstrap download of a cluster created later under that name returns.
void SetBootstrap(FakePlatform& server, const std::string& name, const std::string& manifest);
// Nodes (host name, interface map) that register with a bare-metal cluster created later
// under that name: they appear in its record with status "Pending" until approved.
struct RegisteringNode {
  std::string hostname;
  std::map<std::string, std::string> interfaces;
};
void SetRegisteringNodes(FakePlatform& server, const std::string& name, const std::vector<RegisteringNode>& nodes);
// The installer commands of a current-form cluster ({"commands": [...]}).
void SetInstallerCmds(FakePlatform& server, const std::string& project, const std::string& name,
                      const nlohmann::json& reply);

}  // namespace tkctl::fakeplatform
