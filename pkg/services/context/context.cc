/*
 * Turns the run context into its file path, JSON and log forms, and holds the process-wide
 * instance. The writers and log methods all go through ToJson, so a member added there shows up in
 * each of them.
 */
#include "pkg/services/context/context.h"

#include <filesystem>
#include <ostream>

#include "pkg/runtime/log/log.h"
#include "utils/home.h"
#include "utils/json/json.h"

namespace tkctl::context {

// An absolute ConfigFile replaces ConfigDir, as the path's / operator does.
std::string CliContext::ConfigFilename() const {
  // Joined and cleaned ("./c.json" is "c.json"), as path joining does elsewhere.
  return (std::filesystem::path(ConfigDir) / ConfigFile).lexically_normal().string();
}

nlohmann::ordered_json CliContext::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (!ConfigDir.empty()) j["config_dir"] = ConfigDir;
  if (!ConfigFile.empty()) j["config_file"] = ConfigFile;
  j["verbose"] = Verbose;
  j["debug"] = Debug;
  j["structured_output"] = StructuredOutput;
  j["v3"] = V3;
  return j;
}

void CliContext::Write(std::ostream& out) const { out << utils::json::Marshal(ToJson()).value_or("") << "\n"; }

void CliContext::WriteReadable(std::ostream& out) const {
  out << utils::json::Marshal(ToJson(), {.indent = 3}).value_or("") << "\n";
}

// The level is checked first so that no JSON is built for a line that would be dropped.
void CliContext::Log(log::Logger& logger, std::string_view prefix) const {
  if (logger.Enabled(log::Level::kInfo)) logger.Info(std::string(prefix), ToJson());
}

void CliContext::DLog(log::Logger& logger, std::string_view prefix) const {
  if (logger.Enabled(log::Level::kDebug)) logger.Debug(std::string(prefix), ToJson());
}

std::string DefaultConfigDir(const std::string& home) {
  return (std::filesystem::path(home) / ".tovik" / "cli").string();
}

CliContext& GetContext(const utils::Environment& env) {
  // Initialised once, on the first call: the env of later calls is not looked at, and changes made
  // through the reference are seen by every caller.
  static CliContext ctx{.ConfigDir = DefaultConfigDir(utils::GetUserHome(env)), .ConfigFile = "config.json"};
  return ctx;
}

}  // namespace tkctl::context
