/*
 * Builds the process's one configuration and remembers where its values came from. InitConfig
 * merges the file, then the environment over it, stops if the key or the endpoint is still
 * missing, and only then asks the server about the project and lets the built-in profile fill what
 * is left. The result lives in a static state that GetConfig hands out by reference, with the
 * impersonation values written over it. Nothing here locks.
 */
#include <filesystem>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::config {
namespace {

struct State {
  ConfigTracker tracker;
  std::string impersonation_key;
  std::string impersonation_secret;
};

State& GetState() {
  static State state;
  return state;
}

struct EnvSetting {
  const char* variable;
  std::string Config::*field;
  const char* key;  // the file's name of the setting, which decides its checks
};

// The settings the environment can give, each replacing the file's value when set.
constexpr EnvSetting kEnvSettings[] = {
    {"TKCTL_PROFILE", &Config::Profile, "profile"},
    {"TKCTL_REST_ENDPOINT", &Config::RESTEndpoint, "rest_endpoint"},
    {"TKCTL_OPS_ENDPOINT", &Config::OPSEndpoint, "ops_endpoint"},
    {"TKCTL_API_KEY", &Config::APIKey, "api_key"},
    {"TKCTL_API_SECRET", &Config::APISecret, "api_secret"},
    {"TKCTL_SKIP_SERVER_CERT_VALIDATION", &Config::SkipServerCertValid, "skip_server_cert_check"},
    {"TKCTL_ORGANIZATION", &Config::OrganizationName, "organization_name"},
};

// The file's values. Only a file that is not there counts as no file: one that cannot be
// read or decoded is an error, so that a typing mistake in it is not mistaken for missing
// settings.
utils::Result<std::optional<Config>> LoadFileIfPresent(const std::string& path) {
  // exists() also answers false when the path cannot be examined, and then sets ec; Load is tried
  // in that case so that its error is returned instead of "no file".
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return std::nullopt;
  Config from_file;
  if (auto loaded = from_file.Load(path); !loaded) return std::unexpected(loaded.error());
  return from_file;
}

}  // namespace

ConfigTracker& GetTracker() { return GetState().tracker; }

// The impersonation values are written into the tracker's own record, so setting them back to
// empty later does not bring the earlier key or secret back.
Config& GetConfig() {
  State& s = GetState();
  if (!s.impersonation_key.empty()) s.tracker.config.APIKey = s.impersonation_key;
  if (!s.impersonation_secret.empty()) s.tracker.config.APISecret = s.impersonation_secret;
  return s.tracker.config;
}

void SetImpersonation(const std::string& api_key, const std::string& api_secret) {
  GetState().impersonation_key = api_key;
  GetState().impersonation_secret = api_secret;
}

void ResetForTest() { GetState() = State(); }

// Reads the tracker directly, so impersonation values not yet applied by GetConfig are not seen.
utils::Result<void> MiniCheck() { return GetTracker().config.MiniCheck(); }

utils::Result<void> InitConfig(const context::CliContext& ctx, const utils::Environment& env, std::ostream& out) {
  ConfigTracker& tracker = GetTracker();
  std::string path = ctx.ConfigFilename();
  log::GetLogger().Debugf("Config path: %v", path);

  auto from_file = LoadFileIfPresent(path);
  if (!from_file) return std::unexpected(from_file.error());
  if (*from_file) {
    tracker.Merge(**from_file, FileSource(path), false);
    tracker.file = **from_file;
  }

  Config from_env;
  for (const auto& s : kEnvSettings) {
    // The variables are checked before the merge, so a refused one leaves only the file's values
    // in the tracker.
    from_env.*s.field = env.Get(s.variable);
    if (auto ok = CheckSetting(s.key, s.variable, from_env.*s.field); !ok) return ok;
  }
  tracker.Merge(from_env, kSourceEnvironment, true);

  Config& cfg = tracker.config;
  if (cfg.APIKey.empty()) out << "TKCTL_API_KEY is not set, Please set using TKCTL_API_KEY environment variable\n";
  if (cfg.RESTEndpoint.empty()) {
    out << "TKCTL_REST_ENDPOINT is not set, Please set using TKCTL_REST_ENDPOINT environment variable\n";
  }
  out.flush();
  if (cfg.APIKey.empty() || cfg.RESTEndpoint.empty()) {
    return utils::Fail("Please set above parameters for tkctl execution");
  }

  std::string project = env.Get("TKCTL_PROJECT");
  if (!project.empty()) {
    // Must follow the check above, as the look-up needs the endpoint and the key. When it fails, a
    // project given by the file stays in place.
    auto id = GetProjectIdByNameInConfig(cfg, project);
    if (id) {
      cfg.ProjectID = *id;
      cfg.ProjectName = project;
      tracker.Source.ProjectID = kSourceEnvironment;
    } else {
      out << fmt::format(
          "Project ({}) configured as environment variable \"TKCTL_PROJECT\" is invalid. Please configure a valid "
          "project. Ignoring the environmental variable for now..\n",
          project);
      out.flush();
    }
  }

  if (cfg.Profile.empty()) {
    cfg.Profile = "prod";
    tracker.Source.Profile = kSourceDefault;
  }
  if (auto defaults = NewDefaultConfig(cfg.Profile)) {
    tracker.Merge(*defaults, ProfileSource(cfg.Profile), false);
  }

  if (cfg.ProjectName.empty()) {
    // A failed look-up, as with an empty id, leaves the name empty and does not fail the run.
    if (auto name = GetProjectNameById(cfg, cfg.ProjectID)) cfg.ProjectName = *name;
  }
  return {};
}

}  // namespace tkctl::config
