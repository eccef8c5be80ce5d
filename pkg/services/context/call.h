// What a domain function gets from the command that calls it: the global options as the
// command resolved them, and the configuration, logger, streams, clock and environment of the run. The
// command layer builds one from its factory (commands::Factory::Call) and hands it down, so
// that code below the commands never reads a command object, its flags by name, or a
// process-wide object, and a test builds one around its own configuration and streams.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}
namespace tkctl::utils {
class Clock;
class Environment;
}

namespace tkctl::context {

// The global flags of a command line, read once by the command layer.
struct GlobalOptions {
  std::string Output = "table";  // --output
  bool OutputGiven = false;      // --output stood on the line
  std::string Project;           // --project as given: a project name, empty when not given
  bool V3 = false;               // --v3
  bool Debug = false;            // --debug
  bool DryRun = false;           // --dry-run stood on the line and is on
  bool Wait = false;             // --wait

  // The output format when --output stood on the line (a table otherwise).
  std::optional<std::string> GivenOutput() const { return OutputGiven ? std::optional(Output) : std::nullopt; }
};

struct Call {
  GlobalOptions Globals;
  // The merged configuration; its app profile is the signed REST profile of the run.
  config::Config& Config;
  log::Logger& Logger;
  // Input (a prompt's answer, a document read from "-") comes from In; results go to Out;
  // messages to Err, the command framework's print stream (the command's output when that is
  // redirected, else standard error).
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  // All waiting and polling goes through it.
  utils::Clock& Clock;
  // The environment variables of the run.
  const utils::Environment& Env;
};

}  // namespace tkctl::context
