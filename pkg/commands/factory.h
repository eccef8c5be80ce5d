// What an options object needs from outside the command: the configuration, the logger,
// the run context, the standard streams, the clock and the user's home directory. Options
// objects get them from one Factory handed to their constructor and never reach the
// process-wide objects themselves, so a test runs a command against its own configuration,
// streams, clock and home directory (test::TestFactory in pkg/commands/testing/).
#pragma once

#include <iosfwd>
#include <string>

#include "utils/clock.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
struct ConfigTracker;
}  // namespace tkctl::config
namespace tkctl::context {
struct CliContext;
}

namespace tkctl::commands {

// Where a command reads input and writes its results (out) and messages (err).
struct IOStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

class Factory {
 public:
  virtual ~Factory() = default;

  virtual log::Logger& Logger() = 0;
  // The merged configuration record. It is empty while the tree is built and until the
  // root's pre-run hook loads it, so read it in Run (never in a constructor, AddFlags or
  // Validate), and call this each time: the production one applies a pending
  // impersonation on every call.
  virtual config::Config& Config() = 0;
  // The merged record with the source of each value and the file's own values.
  virtual config::ConfigTracker& Tracker() = 0;
  // Where the configuration file lives and the switches of the global flags.
  virtual context::CliContext& Context() = 0;
  virtual IOStreams Streams() = 0;
  // All waiting and polling goes through it.
  virtual utils::Clock& Clock() = 0;
  // The user's home directory (USERPROFILE, else HOME); may be empty.
  virtual std::string Home() = 0;
};

// The production factory: the process-wide logger, configuration and context, and the
// process's standard streams, the system clock.
Factory& DefaultFactory();

}  // namespace tkctl::commands
