// The optional settings file: ~/.tkctl.json, ~/.tkctl.yaml or ~/.tkctl.yml. Nothing reads
// a value from it; when one is found and parses, its path is logged. The home directory
// must be known: without one the process ends before the command runs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmd/cmd.h"
#include "pkg/runtime/log/log.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::cmd {
namespace {

std::string HomeDir() {
  for (const char* name : {"USERPROFILE", "HOME"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return v;
  }
  return "";
}

bool Parses(const std::string& path, const std::string& ext) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream text;
  text << f.rdbuf();
  if (ext == "json") return utils::json::Valid(text.str());
  return utils::yaml::LoadAll(text.str()).has_value();
}

}  // namespace

void InitSettingsFile() {
  std::string home = HomeDir();
  if (home.empty()) {
    std::fputs("home directory not found: neither USERPROFILE nor HOME is set\n", stdout);
    std::fflush(nullptr);
    std::exit(1);
  }
  for (const char* ext : {"json", "yaml", "yml"}) {
    std::string path = (std::filesystem::path(home) / (std::string(".tkctl.") + ext)).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (Parses(path, ext)) {
      log::GetLogger().Info("Using config file: " + path);
      return;
    }
  }
}

}  // namespace tkctl::cmd
