// A call context for tests of domain functions: its own configuration record, a logger that
// keeps every line, its own input and captured streams, a fake clock (waits take no time) and its own environment variables. Nothing of the
// process-wide state is read or changed.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "pkg/runtime/log/log.h"
#include "utils/clock.h"
#include "utils/environment.h"

namespace tkctl::context::test {

class TestCall {
 public:
  TestCall() : logger_([this](std::string_view line) { log_lines.emplace_back(line); }, [] { return std::int64_t{0}; }) {
    logger_.SetLevel(log::Level::kDebug);
    logger_.SetStackTraces(false);
  }
  TestCall(const TestCall&) = delete;
  TestCall& operator=(const TestCall&) = delete;

  // A call over this object's parts with the global options as they are now.
  context::Call Call() { return CallOver(config, out, err); }
  // The same over another configuration (a fixture's process-wide one) and streams.
  context::Call CallOver(config::Config& cfg, std::ostream& to, std::ostream& messages) {
    return context::Call{.Globals = globals, .Config = cfg, .Logger = logger_, .In = in, .Out = to, .Err = messages, .Clock = clock, .Env = env};
  }
  log::Logger& Logger() { return logger_; }
  // The global output flag as a command line gives it: the format, or null for none given.
  void SetOutput(const char* format) {
    globals.OutputGiven = format != nullptr;
    globals.Output = format != nullptr ? format : "table";
  }

  GlobalOptions globals;
  config::Config config;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  utils::FakeClock clock;
  utils::MapEnvironment env;  // no variables unless a test sets them
  std::vector<std::string> log_lines;  // every entry logged, at any level

 private:
  log::Logger logger_;
};

}  // namespace tkctl::context::test
