/*
 * Declares the root's global flags and prepares the shared run state before a command does its
 * work. The pre-run hook goes in a fixed order: log level, context, configuration load,
 * configuration check, then the project override. Each step relies on the earlier ones, and later
 * commands read the resulting configuration through the factory.
 */
#include "pkg/commands/global.h"


#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/context.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/output/exit.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(GlobalOptions);

std::pair<std::string, std::string> SplitPath(const std::string& path) {
  // For "conf/dev.yaml" sep is 4, so the first five characters, "conf/", become the directory and
  // "dev.yaml" the file. The slash stays with the directory.
  auto sep = path.find_last_of('/');
  if (sep == std::string::npos) return {"", path};
  return {path.substr(0, sep + 1), path.substr(sep + 1)};
}

void GlobalOptions::AddFlags(cli::Command& cmd) {
  auto& flags = cmd.PersistentFlags();
  flags.BoolVar(&Verbose, "verbose", "v", false, "Verbose mode. A lot more information output.");
  flags.BoolVar(&Debug, "debug", "d", false, "Enable debug logs");
  flags.BoolVar(&V3, "v3", "", false, "Enable v3 spec");
  (void)flags.MarkHidden("v3");
  flags.BoolVar(&wait_, "wait", "", false, "Wait for the operation to complete");
  flags.StringVar(&ConfigFile, "config", "c", "", "Customize cli config file");
  flags.StringVar(&Output, "output", "o", "table", "Print json, yaml or table output. Default is table");
  flags.StringVar(&Project, "project", "p", "", "provide a specific project context");
}

utils::Result<void> GlobalOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  // `config init` writes the configuration: it must work before one exists.
  if (cmd.Name() == "init") return {};

  log::Logger& logger = factory_.Logger();
  if (Verbose) logger.SetLevel(log::Level::kInfo);
  // Debug is applied after Verbose, so it decides the level when both flags are set.
  if (Debug) logger.SetLevel(log::Level::kDebug);

  context::CliContext& ctx = factory_.Context();
  if (!ConfigFile.empty()) {
    logger.Infof("Config options is set up %s \n", ConfigFile);
    auto [dir, file] = SplitPath(ConfigFile);
    // An empty part leaves the context's value alone: "-c dev.yaml" changes only the file name,
    // and "-c conf/" only the directory.
    if (!dir.empty()) ctx.ConfigDir = dir;
    if (!file.empty()) ctx.ConfigFile = file;
  }
  ctx.Verbose = Verbose;
  ctx.Debug = Debug;

  logger.Debug("Prerun");
  ctx.Log(logger, "Context: ");

  // The project look-ups made while loading report on the run's logger.
  factory_.Tracker().config.Logger = &logger;
  // The tracker's environment, clock and trace file must be set before InitConfig, as loading
  // already makes look-ups that use them.
  factory_.Tracker().config.Env = &factory_.Env();
  factory_.Tracker().config.Clock = &factory_.Clock();
  factory_.Tracker().config.TraceFile = factory_.TraceFile();
  if (auto r = config::InitConfig(ctx, factory_.Env(), factory_.Call(cmd).Out); !r) {
    // The exit record is filled first, then output::Exit ends the process with it, so the code
    // below runs only with a loaded configuration.
    exit::SetExitWithError(
        r.error(), 1,
        utils::gofmt::Sprintf("Failed to load config file from %s. Please use 'tkctl config init' to install the config file",
                              ctx.ConfigFilename()));
    output::Exit(logger, factory_.Call(cmd).Out, factory_.Call(cmd).Err);
  }
  // The version command skips the check but not the load above, so a configuration that cannot be
  // loaded still stops it.
  if (cmd.CommandPath() != "tkctl version") {
    if (auto r = config::MiniCheck(); !r) {
      exit::SetExitWithError(r.error(), 1, "Config check failed");
      output::Exit(logger, factory_.Call(cmd).Out, factory_.Call(cmd).Err);
    }
  }
  config::Config& merged = factory_.Config();
  merged.Log(logger, "Config: ");

  // A project given on the command line selects it for this run only.
  if (cmd.Flags().Changed("project")) {
    std::string name = Project;
    if (name.empty()) {
      // The command has a project flag of its own that hides the global one.
      auto own = cmd.Flags().GetString("project");
      if (!own) return utils::Fail(own.error());
      name = *own;
    }
    auto id = config::GetProjectIdByNameInConfig(merged, name);
    if (!id) return utils::Fail(id.error());
    // Id and name are changed together so that they keep describing the same project. The look-up
    // needs the loaded configuration, hence its place at the end.
    merged.ProjectID = *id;
    merged.ProjectName = name;
  }
  return {};
}

}  // namespace tkctl::commands
