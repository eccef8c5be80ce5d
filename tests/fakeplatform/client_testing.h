// Test support of the clients driven against the fake platform: a configuration pointed at a
// started server, with the key pair the tests sign with and the server's own certificate
// accepted, and the requests the server saw.
#pragma once

#include <string>
#include <vector>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// Points `c` at `server` (started) with the test key pair; nothing else of `c` changes.
inline void PointAt(config::Config& c, const FakePlatform& server) {
  c.RESTEndpoint = server.Endpoint();
  c.SkipServerCertValid = "true";
  c.APIKey = "test-api-key";
  c.APISecret = "test-api-secret";
}

// Every request the server saw, in order, as "METHOD path" with "?query" when there was one.
inline std::vector<std::string> Calls(const FakePlatform& server) {
  std::vector<std::string> out;
  for (const auto& r : server.Journal()) {
    out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
  }
  return out;
}

}  // namespace tkctl::fakeplatform
