// A factory for tests of commands: its own configuration record, run context and logger,
// its own streams (the input a test fills, the output and errors it reads: a tree built
// with the factory writes there, help and errors included), a fake clock (waits take no time), its own environment variables, its own exit record, and a fresh
// home directory below the system's temporary directory (removed again when the factory
// goes), whose default configuration directory the context points at. Nothing of the process-wide state is
// read or changed.
#pragma once

#include <atomic>
#include <optional>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "pkg/commands/factory.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/context.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "utils/environment.h"

namespace tkctl::commands::test {

// The streams come first, so that they are made before the factory that is given them.
struct TestStreams {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};

class TestFactory : private TestStreams, public Factory {
 public:
  TestFactory()
      : Factory({in, out, err}),
        home_(MakeHome()),
        logger_([this](std::string_view line) { log_lines.emplace_back(line); }, [] { return std::int64_t{0}; }) {
    logger_.SetLevel(log::Level::kDebug);
    logger_.SetStackTraces(false);
    context.ConfigDir = context::DefaultConfigDir(home_.string());
    context.ConfigFile = "config.json";
  }
  ~TestFactory() override {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  TestFactory(const TestFactory&) = delete;
  TestFactory& operator=(const TestFactory&) = delete;

  log::Logger& Logger() override { return logger_; }
  // Its REST profiles sign with the real time, which the fake platform checks against its
  // own, while the waits run on the fake clock.
  config::Config& Config() override {
    tracker.config.Clock = &utils::SystemClock();
    return tracker.config;
  }
  config::ConfigTracker& Tracker() override { return tracker; }
  context::CliContext& Context() override { return context; }
  utils::Clock& Clock() override { return clock; }
  const utils::Environment& Env() override { return env; }
  std::string Home() override { return home_.string(); }
  void RecordExit(const utils::Error& err) override {
    if (const exit::CliExit* record = exit::ExitOf(err)) exit_record = *record;
  }

  const std::filesystem::path& HomePath() const { return home_; }
  // Sets env to a copy of the process's environment as it is now (a test that runs real
  // child processes, which need what the process has, such as PATH).
  void CopyProcessEnvironment() {
    env.vars.clear();
    for (const auto& entry : utils::ProcessEnvironment().Entries()) {
      auto eq = entry.find('=');
      if (eq != std::string::npos) env.vars.emplace(entry.substr(0, eq), entry.substr(eq + 1));
    }
  }

  using TestStreams::in;
  using TestStreams::out;
  using TestStreams::err;
  std::vector<std::string> log_lines;  // every entry the command logged, at any level
  config::ConfigTracker tracker;
  context::CliContext context;
  utils::FakeClock clock;
  utils::MapEnvironment env;  // no variables unless a test sets them
  std::optional<exit::CliExit> exit_record;  // the last record a command left pending

 private:
  static std::filesystem::path MakeHome() {
    static std::atomic<int> serial{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("tkctl-home-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::filesystem::path home_;
  log::Logger logger_;
};

}  // namespace tkctl::commands::test
