// The node-group routes of the fake platform's edge service: the add request stores a node
// group in its cluster's record (answering with it and its new id "ng-<name>"), the update
// replaces the stored group, and provisioning, drain, uncordon, delete, scale, spot, label,
// tag and upgrade requests answer with an empty object; so do the EKS feature requests
// (add-ons, IAM service accounts, identity mappings, pod identity migration, logging), whose
// reads answer with what PutEksReply stored. The typed road's upgrade insights and
// access-entry migration of a cluster answer too. Every request is journaled; tests script
// other replies with Script.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallNodeGroupRoad(FakePlatform& server);

// The reply of GET requests below a cluster's edge path ending in `suffix` ("addons",
// "iamserviceaccounts/default/sa1", ...).
void PutEksReply(FakePlatform& server, const std::string& suffix, const nlohmann::json& reply);

}  // namespace tkctl::fakeplatform
