// A route for tests of cluster creation that waits: the PUT that starts a provisioning
// leaves every cluster of project p1 with the status and provision status the test holds in
// `status` and `provision` when the request comes.
#pragma once

#include <regex>
#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::commands::test {

inline void RouteProvisionStates(fakeplatform::FakePlatform& server, const std::string& status,
                                 const std::string& provision) {
  server.Route("PUT", "/edge/v1/projects/p1/edges/([^/]+)/provision/",
               [&status, &provision](fakeplatform::FakePlatform& s, const fakeplatform::Request&, const std::smatch&) {
                 for (const auto& key : s.Keys("edge/p1/")) {
                   auto c = *s.Get(key);
                   c["status"] = status;
                   c["provision"] = {{"status", provision}};
                   s.Put(key, c);
                 }
                 return fakeplatform::Response::Json(200, nlohmann::json::object());
               });
}

}  // namespace tkctl::commands::test
