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

// `tkctl version` with the loader reporting `what` (LD_DEBUG) on standard error. With a
// project id and name, loading the configuration does not look the name up on the platform
// (which needs the HTTP library).
RunResult VersionUnderLoaderDebug(const char* what) {
  Env env;
  auto config = LoadableConfig();
  config["project_id"] = "p1";
  config["project_name"] = "default";
  env.WriteConfig(config);
  env.Set("LD_DEBUG", what);
  return env.Run({"version"});
}

TEST(StartupLibraries, VersionMapsOnlyTheCLibraries) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build links its runtimes and the C++ library dynamically.
  const std::set<std::string> allowed = {"libc.so.6",      "libm.so.6",     "libasan.so.8",
                                         "libubsan.so.1",  "libstdc++.so.6", "libgcc_s.so.1"};
#else
  const std::set<std::string> allowed = {"libc.so.6", "libm.so.6"};
#endif
  auto r = VersionUnderLoaderDebug("libs");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("VERSION: "), std::string::npos) << r.err;
  auto sought = LibrariesSought(r.err);
  EXPECT_TRUE(sought.count("libc.so.6")) << "no loader report in:\n" << r.err;
  for (const auto& name : sought) EXPECT_TRUE(allowed.count(name)) << name << " mapped by `tkctl version`";
}

// The figure after `label` in the loader's statistics (LD_DEBUG=statistics), or -1.
long LoaderFigure(const std::string& loader_report, const std::string& label) {
  std::istringstream lines(loader_report);
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(label);
    if (at == std::string::npos) continue;
    return std::stol(line.substr(at + label.size()));
  }
  return -1;
}

// The loader binds by symbol only what the program takes from the C library: a slot of an
// abstract class's table names the C++ runtime's pure-virtual handler, which is linked in, so
// it is a relative relocation and not one of the thousands of look-ups it would make.
TEST(StartupLibraries, LoaderLooksUpOnlyTheCLibrarysSymbols) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer build takes the C++ runtime from its shared library";
#endif
  auto r = VersionUnderLoaderDebug("statistics");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  long looked_up = LoaderFigure(r.err, "final number of relocations: ");
  long from_cache = LoaderFigure(r.err, "final number of relocations from cache: ");
  ASSERT_GE(looked_up, 0) << "no loader statistics in:\n" << r.err;
  ASSERT_GE(from_cache, 0) << r.err;
  EXPECT_LT(looked_up + from_cache, 500) << r.err;
}

}  // namespace
}  // namespace tkctl::tests::e2e
