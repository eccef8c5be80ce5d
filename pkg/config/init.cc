/*
 * Builds the process-wide configuration and hands it out. InitConfig merges the file, then the
 * environment, checks that a key and an endpoint are there, settles the project and the profile,
 * and merges the profile's defaults last. All functions share one State, whose tracker holds the
 * merged values and their sources. Impersonation keys are stored beside the tracker and reach the
 * configuration when GetConfig is called.
 */
#include <cstdlib>
#include <iostream>

#include <fmt/format.h>

#include "pkg/config/config.h"
#include "pkg/log/log.h"

namespace tkctl::config {
namespace {

struct State {
  ConfigTracker tracker;
  std::string impersonation_key;
  std::string impersonation_secret;
};

State& GetState() {
  // Constructed on first use, so callers in other static initialisers find it ready. Later reads
  // and writes take no lock.
  static State state;
  return state;
}

std::string Env(const char* name) {
  // getenv gives null for an unset variable, which a std::string must not be built from; unset and
  // empty variables look the same to callers.
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

}  // namespace

ConfigTracker& GetTracker() { return GetState().tracker; }

Config& GetConfig() {
  State& s = GetState();
  // The key and secret are written into the tracker's own configuration, each on its own if not
  // empty. Clearing the impersonation later does not bring the earlier values back.
  if (!s.impersonation_key.empty()) s.tracker.config.APIKey = s.impersonation_key;
  if (!s.impersonation_secret.empty()) s.tracker.config.APISecret = s.impersonation_secret;
  return s.tracker.config;
}

void SetImpersonation(const std::string& api_key, const std::string& api_secret) {
  GetState().impersonation_key = api_key;
  GetState().impersonation_secret = api_secret;
}

// Assigns over the object in place, so references handed out earlier stay valid and see the reset
// values.
void ResetForTest() { GetState() = State(); }

utils::Result<void> MiniCheck() { return GetTracker().config.MiniCheck(); }

utils::Result<void> InitConfig(const context::CliContext& ctx) { return InitConfig(ctx, std::cout); }

utils::Result<void> InitConfig(const context::CliContext& ctx, std::ostream& out) {
  ConfigTracker& tracker = GetTracker();
  std::string path = ctx.ConfigFilename();
  log::GetLogger().Debugf("Config path: %v", path);

  // A missing, unreadable or broken file counts as no file.
  Config from_file;
  if (from_file.Load(path)) {
    tracker.Merge(from_file, FileSource(path), false);
    // Keeps the file's values apart from the environment and defaults merged into tracker.config.
    tracker.file = from_file;
  }

  Config from_env;
  from_env.Profile = Env("TKCTL_PROFILE");
  from_env.RESTEndpoint = Env("TKCTL_REST_ENDPOINT");
  from_env.OPSEndpoint = Env("TKCTL_OPS_ENDPOINT");
  from_env.APIKey = Env("TKCTL_API_KEY");
  from_env.APISecret = Env("TKCTL_API_SECRET");
  from_env.SkipServerCertValid = Env("TKCTL_SKIP_SERVER_CERT_VALIDATION");
  from_env.OrganizationName = Env("TKCTL_ORGANIZATION");
  tracker.Merge(from_env, kSourceEnvironment, true);

  Config& cfg = tracker.config;
  if (cfg.APIKey.empty()) out << "TKCTL_API_KEY is not set, Please set using TKCTL_API_KEY environment variable\n";
  if (cfg.RESTEndpoint.empty()) {
    out << "TKCTL_REST_ENDPOINT is not set, Please set using TKCTL_REST_ENDPOINT environment variable\n";
  }
  out.flush();
  // Both messages are printed before this return, so a user missing both values learns of them in
  // one run. Profile defaults are merged further down and cannot satisfy the test.
  if (cfg.APIKey.empty() || cfg.RESTEndpoint.empty()) {
    return utils::Fail("Please set above parameters for tkctl execution");
  }

  std::string project = Env("TKCTL_PROJECT");
  if (!project.empty()) {
    // An unknown project name is reported but does not fail the start; the project merged so far
    // stays in force.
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

  // The profile needs a name before its defaults can be looked up by it.
  if (cfg.Profile.empty()) {
    cfg.Profile = "prod";
    tracker.Source.Profile = kSourceDefault;
  }
  if (auto defaults = NewDefaultConfig(cfg.Profile)) {
    tracker.Merge(*defaults, ProfileSource(cfg.Profile), false);
  }

  if (cfg.ProjectName.empty()) {
    if (auto name = GetProjectNameById(cfg.ProjectID)) cfg.ProjectName = *name;
  }
  return {};
}

}  // namespace tkctl::config
