/*
 * Joins the configuration paths and holds the one run context.
 */
#include "pkg/context/context.h"

#include <filesystem>

#include "utils/home.h"

namespace tkctl::context {

std::string CliContext::ConfigFilename() const {
  // An absolute ConfigFile replaces the directory, as std::filesystem's "/" does: "/a" and
  // "/b.json" give "/b.json".
  return (std::filesystem::path(ConfigDir) / ConfigFile).string();
}

std::string DefaultConfigDir(const std::string& home) {
  return (std::filesystem::path(home) / ".tovik" / "cli").string();
}

CliContext& GetContext() {
  static CliContext ctx{.ConfigDir = DefaultConfigDir(utils::GetUserHome()), .ConfigFile = "config.json"};
  return ctx;
}

}  // namespace tkctl::context
