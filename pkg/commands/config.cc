/*
 * Carries out the config commands: importing a JSON file as the saved configuration, printing the
 * one in effect, and switching the current project. Import builds a fresh Config, checks it and
 * saves it. Switching resolves a name to an id, probes access, then updates the factory's shared
 * Config and saves the tracker's record of the file. Printing goes through small adapters that let
 * the printer handle a Config or a tracker alike. When import or switching fails, the error goes
 * to the exit module with code 1 while Run returns success, so the returned Result does not reveal
 * the failure.
 */
#include "pkg/commands/config.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/context.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/url.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

// What `config show` prints: the masked configuration, or the tracker with sources.
class ShownConfig : public printer::Outputer {
 public:
  explicit ShownConfig(const config::Config& cfg) : cfg_(cfg) {}
  void Output(std::ostream& out) const override { cfg_.Output(out); }
  // JSON is built from the masked copy, so the raw values do not pass through this path.
  printer::Value ToJson() const override { return cfg_.Masked().ToJSON(); }

 private:
  // Held by reference: the adapter must not outlive the Config, which holds for its use as a
  // temporary in ConfigShowOptions::Run.
  const config::Config& cfg_;
};

// The counterpart for --source. It stays separate because the tracker has its own text form and
// its own masked JSON.
class ShownTracker : public printer::Outputer {
 public:
  explicit ShownTracker(const config::ConfigTracker& tracker) : tracker_(tracker) {}
  void Output(std::ostream& out) const override { tracker_.Output(out); }
  printer::Value ToJson() const override { return tracker_.MaskedJSON(); }

 private:
  const config::ConfigTracker& tracker_;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(ConfigInitOptions);
TKCTL_REGISTER_OPTIONS(ConfigShowOptions);
TKCTL_REGISTER_OPTIONS(ConfigSetProjectOptions);

utils::Result<void> ConfigInitOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  log::Logger& logger = factory_.Logger();
  if (args.empty()) {
    exit::SetExitWithError(utils::Error("invalid command"), 1, "Failed to get the config file argument");
    return {};
  }
  const std::string& file = args[0];
  logger.Infof("Start [%s %s]", cmd.CommandPath(), file);

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // errno is read straight after the failed open, before logging or other calls can change it.
    utils::Error err(Sprintf("open %s: %s", file, std::strerror(errno)));
    logger.Debugf("Failed to open file %s, [ERROR: %s]", file, err);
    exit::SetExitWithError(err, 1, Sprintf("Failed to open file %s", file));
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = utils::json::Parse(text.str());
  // A syntax error and a failed conversion end up in the same Result, so the one branch below
  // reports both.
  utils::Result<config::Config> imported =
      parsed ? config::Config::FromJSON(nlohmann::json(*parsed)) : std::unexpected(parsed.error());
  if (!imported) {
    logger.Debugf("Failed to parse file %s, [ERROR: %s]", file, imported.error());
    exit::SetExitWithError(imported.error(), 1, Sprintf("Failed to parse file as json file %s", file));
    return {};
  }
  config::Config cfg = *imported;
  // The imported Config is a local copy, so the factory's logger, environment, clock and trace
  // file are attached by hand before it is logged, checked and saved.
  cfg.Logger = &logger;
  cfg.Env = &factory_.Env();
  cfg.Clock = &factory_.Clock();
  cfg.TraceFile = factory_.TraceFile();
  cfg.Log(logger, Sprintf("Init with file %s: ", file));
  // Filled in ahead of the check and the save, so both see "prod" when the import leaves the
  // profile empty.
  if (cfg.Profile.empty()) cfg.Profile = "prod";
  if (auto check = cfg.MiniCheck(); !check) {
    logger.Debugf("Config file has missing fields %s, [ERROR: %s]", file, check.error());
    exit::SetExitWithError(check.error(), 1, Sprintf("Config file has missing fields %s", file));
    return {};
  }
  logger.Info("Minicheck ok");
  // The pre-run hook leaves the context alone for this command: always the default file.
  std::string path = factory_.Context().ConfigFilename();
  if (auto saved = cfg.Save(path); !saved) {
    logger.Debugf("Error in saving config file, [ERROR: %s]", saved.error());
    exit::SetExitWithError(saved.error(), 1, "Error saving confing file");
    return {};
  }
  logger.Infof("Save config to file %s", path);
  logger.Infof("End [%s %s]", cmd.CommandPath(), file);
  return {};
}

void ConfigShowOptions::AddFlags(cli::Command& cmd) {
  cmd.Flags().BoolVar(&source_, "source", "s", false, "Display the source of each configuration entry");
}

utils::Result<void> ConfigShowOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  log::Logger& logger = factory_.Logger();
  logger.Infof("Start [%s]", cmd.CommandPath());
  std::ostream& out = factory_.Call(cmd).Out;
  const auto form = printer::ParseForm(ReadGlobalOptions(cmd).Output, printer::Dialect::kWordsOrLetters);
  if (source_) {
    printer::PrintRecord(form, ShownTracker(factory_.Tracker()), out);
  } else {
    printer::PrintRecord(form, ShownConfig(factory_.Config()), out);
  }
  // Flushed so that the printed configuration is out before the end is logged.
  out.flush();
  logger.Infof("End [%s]", cmd.CommandPath());
  return {};
}

utils::Result<std::string> testProjectAccess(const config::Config& cfg, const std::string& project_id) {
  // An empty id would give the path "/config/v1/projects//namespaces/", so it is refused before a
  // request is made.
  if (project_id.empty()) return utils::Fail("empty name in URL path");
  // A read-only probe: the caller looks only at whether the request succeeded and drops the body.
  return cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/config/v1/projects/%s/namespaces/", utils::PathSegment(project_id)), "GET", std::nullopt);
}

utils::Result<void> ConfigSetProjectOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  log::Logger& logger = factory_.Logger();
  // This line runs before the argument check, hence its own guard against an empty list.
  logger.Debugf("Start [%s %s]", cmd.CommandPath(), args.empty() ? std::string() : args[0]);
  if (args.empty()) {
    exit::SetExitWithError(utils::Error("invalid command"), 1, "Failed to get the command args");
    return {};
  }
  const std::string& name = args[0];
  auto id = config::GetProjectIdByNameInConfig(factory_.Config(), name);
  if (!id) {
    exit::SetExitWithError(id.error(), 1, Sprintf("Failed to get the project by name %s", name));
    return {};
  }
  // Tested before anything is changed, so a project that fails the probe leaves both the Config in
  // memory and the file as they were.
  if (auto access = testProjectAccess(factory_.Config(), *id); !access) {
    exit::SetExitWithError(access.error(), 1, Sprintf("Failed to set project %s", name));
    return {};
  }
  // A reference to the shared Config, unlike the copy in import, so the new project is seen by
  // whatever uses the factory afterwards, even if the save below fails.
  config::Config& cfg = factory_.Config();
  cfg.ProjectID = *id;
  cfg.ProjectName = name;
  std::string path = factory_.Context().ConfigFilename();
  // Only what the file held goes back to it, with the new project: values that came from
  // the environment (a CI system's key and secret) or a built-in profile stay off the disk.
  if (auto saved = factory_.Tracker().FileRecordWithProject(*id, name).Save(path); !saved) {
    logger.Debugf("Error in saving config file, [ERROR: %s]", saved.error());
    exit::SetExitWithError(saved.error(), 1, "Error saving confing file");
    return {};
  }
  logger.Infof("Save config to file %s", path);
  logger.Debugf("End [%s]", cmd.CommandPath());
  return {};
}

}  // namespace tkctl::commands
