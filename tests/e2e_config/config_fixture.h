// The fixture of the configuration's end-to-end tests: the fake platform on 127.0.0.1 with
// the credentials below and three projects (fixture_projects.h: alpha, beta, and locked, whose
// namespaces are refused), a temporary home, and the configuration file that works against that server.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "utils/json/nlohmann.h"

#include "tests/e2e/harness.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/fixture_projects.h"

namespace tkctl::tests::e2e {

inline constexpr const char* kKey = "e2e-api-key-0001";
inline constexpr const char* kSecret = "e2e-api-secret-xyz";

class ConfigE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    server.SetCredentials(kKey, kSecret);
    ASSERT_TRUE(server.Start());
    for (const auto& p : fakeplatform::kFixtureProjects) server.AddProject(p.id, p.name, p.accessible);
  }
  nlohmann::ordered_json FileConfig() const {
    return {{"rest_endpoint", server.Endpoint()},
            {"api_key", kKey},
            {"api_secret", kSecret},
            {"skip_server_cert_check", "true"},
            {"project_id", "p1"}};
  }
  // Permission bits of a file or directory; -1 when it is not there.
  static int Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return st.st_mode & 0777;
  }

  fakeplatform::FakePlatform server;
  Env env;
};

}  // namespace tkctl::tests::e2e
