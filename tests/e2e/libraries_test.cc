// What the program maps when it starts: a command that never goes to the network loads only
// the C library's own shared libraries; everything else is linked in or loaded on first use.
// Seen through the dynamic loader's own report (LD_DEBUG=libs).
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace tkctl::tests::e2e {
namespace {

// The names the loader looked for ("find library=<name> [0]; searching").
std::set<std::string> LibrariesSought(const std::string& loader_report) {
  std::set<std::string> names;
  std::istringstream lines(loader_report);
  const std::string marker = "find library=";
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    at += marker.size();
    names.insert(line.substr(at, line.find_first_of(" \t", at) - at));
  }
  return names;
}

TEST(StartupLibraries, VersionMapsOnlyTheCLibraries) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build links its runtimes and the C++ library dynamically.
  const std::set<std::string> allowed = {"libc.so.6",      "libm.so.6",     "libasan.so.8",
                                         "libubsan.so.1",  "libstdc++.so.6", "libgcc_s.so.1"};
#else
  const std::set<std::string> allowed = {"libc.so.6", "libm.so.6"};
#endif
  Env env;
  auto config = LoadableConfig();
  // With a project id and name, loading the configuration does not look the name up on the
  // platform (which needs the HTTP library).
  config["project_id"] = "p1";
  config["project_name"] = "default";
  env.WriteConfig(config);
  env.Set("LD_DEBUG", "libs");
  auto r = env.Run({"version"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("VERSION: "), std::string::npos) << r.err;
  auto sought = LibrariesSought(r.err);
  EXPECT_TRUE(sought.count("libc.so.6")) << "no loader report in:\n" << r.err;
  for (const auto& name : sought) EXPECT_TRUE(allowed.count(name)) << name << " mapped by `tkctl version`";
}

}  // namespace
}  // namespace tkctl::tests::e2e
