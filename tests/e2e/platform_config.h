// A configuration that points tkctl at a running fake platform with the test credentials
// (the platform's own HTTP address, certificate check off, optionally a project).
#pragma once

#include <string>

#include "tests/e2e/harness.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::tests::e2e {

// Returns the path of the file written.
inline std::string WritePlatformConfig(const Env& env, const fakeplatform::FakePlatform& server,
                                const std::string& project_id = "", const std::string& project_name = "") {
  auto config = LoadableConfig();
  config["rest_endpoint"] = server.Endpoint();
  config["skip_server_cert_check"] = "true";
  config["api_key"] = "test-api-key";
  config["api_secret"] = "test-api-secret";
  if (!project_id.empty()) config["project_id"] = project_id;
  if (!project_name.empty()) config["project_name"] = project_name;
  return env.WriteConfig(config);
}

}  // namespace tkctl::tests::e2e
