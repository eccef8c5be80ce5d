#include "pkg/commands/factory.h"

#include <cstdio>
#include <iostream>

#include "pkg/commands/common.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/context.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/local_time.h"
#include "pkg/services/common/liblog.h"
#include "utils/home.h"

namespace tkctl::commands {
namespace {

class ProcessFactory : public Factory {
 public:
  // The process's standard streams are the run's, made here once. The process's loggers write
  // their entries on its standard error (the tool's) and standard output (the common
  // library's), each entry flushed at once so that it stands in order with the other output,
  // stamped with the run's clock.
  ProcessFactory() : Factory({std::cin, std::cout, std::cerr}) {
    log::GetLogger().UseSink(log::StreamSink(std::cerr));
    log::GetLogger().UseClock(log::UnixNanosOf(Clock()));
    common::liblog::GetLogger().UseSink(log::StreamSink(std::cout));
    common::liblog::GetLogger().UseClock([&clock = Clock()] { return record::LocalNow(clock); });
  }
  log::Logger& Logger() override { return log::GetLogger(); }
  config::Config& Config() override {
    config::Config& cfg = config::GetConfig();
    cfg.Logger = &Logger();  // its REST profiles report where the run's lines go
    cfg.Env = &Env();        // and read the run's environment
    cfg.Clock = &Clock();    // and sign with the run's clock
    cfg.TraceFile = TraceFile();  // and trace where the run's debug lines go
    return cfg;
  }
  config::ConfigTracker& Tracker() override { return config::GetTracker(); }
  context::CliContext& Context() override { return context::GetContext(Env()); }
  utils::Clock& Clock() override { return utils::SystemClock(); }
  std::FILE* TraceFile() override { return stderr; }
  const utils::Environment& Env() override { return utils::ProcessEnvironment(); }
  std::string Home() override { return utils::GetUserHome(Env()); }
  void RecordExit(const utils::Error& err) override {
    if (const exit::CliExit* record = exit::ExitOf(err)) exit::SetExit(*record);
  }
};

// A list command binds its paging flags as int or as int64.
long long IntFlag(const cli::Command& cmd, std::string_view name) {
  if (auto v = cmd.Flags().GetInt(name)) return *v;
  if (auto v = cmd.Flags().GetInt64(name)) return *v;
  return 0;
}

}  // namespace

context::GlobalOptions ReadGlobalOptions(const cli::Command& cmd) {
  const cli::FlagSet& flags = cmd.Flags();
  context::GlobalOptions g;
  g.Output = flags.GetString("output").value_or("table");
  g.OutputGiven = flags.Changed("output");
  g.Project = flags.GetString("project").value_or("");
  g.V3 = BoolFlag(cmd, "v3");
  g.Debug = BoolFlag(cmd, "debug");
  // Only a dry run asked for on the line counts: some commands default their flag to on.
  g.DryRun = flags.Changed("dry-run") && BoolFlag(cmd, "dry-run");
  g.Wait = BoolFlag(cmd, "wait");
  return g;
}

documents::ListQuery ReadListQuery(const cli::Command& cmd) {
  return {.Limit = IntFlag(cmd, "limit"), .Offset = IntFlag(cmd, "offset"), .Global = BoolFlag(cmd, "global")};
}

void Factory::HandStreams(cli::Command& root) const { root.UseStreams(streams_.out, streams_.err); }

context::Call Factory::Call(const cli::Command& cmd) {
  return context::Call{.Globals = ReadGlobalOptions(cmd),
                       .Config = Config(),
                       .Logger = Logger(),
                       .In = streams_.in,
                       .Out = cmd.OutOrStdout(),
                       .Err = cmd.OutOrStderr(),
                       .Clock = Clock(),
                       .Env = Env()};
}

Factory& DefaultFactory() {
  static ProcessFactory factory;
  return factory;
}

}  // namespace tkctl::commands
