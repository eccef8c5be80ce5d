// How a command gets what it needs. An options object is made with one Factory and takes
// everything from outside the command through it: the configuration, the logger, the run
// context, the standard streams, the clock and the user's home directory. Its Run reads
// the command's own flags through its bound fields and the global ones (output, project,
// v3, debug, dry-run, wait) through Call(cmd), which resolves them once into a
// context::Call together with the configuration (and with it the signed REST profile and
// the typed client's settings), the logger, the streams and the clock. Run hands that call
// context, or plain values taken from it, to the domain functions below: they never see
// the command object, read a flag by name or reach a process-wide object. They report a
// failure by returning it; one that should end the run with a message carries its exit
// record (exit::WithExit), and Run gives the error to RecordExit, from where the root's
// post-run hook prints it. The process-wide objects stay the production factory's source;
// a test of a command builds a test::TestFactory (pkg/commands/testing/) around its own
// configuration, streams, clock and home directory.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>

#include "pkg/services/context/call.h"
#include "pkg/services/documents/helpers.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::cli {
class Command;
}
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

// The standard streams of the run, which a factory is made with once (the process's, or a
// test's own): the command tree's standard output and error (Factory::HandStreams), and so the
// output, messages and input of every call (Factory::Call), the only streams command code
// reads and writes.
struct IOStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

class Factory {
 public:
  explicit Factory(IOStreams streams) : streams_(streams) {}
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
  // All waiting and polling goes through it.
  virtual utils::Clock& Clock() = 0;
  // Where the typed clients write their debug lines, each at once (the process's standard
  // error); none: they are not written.
  virtual std::FILE* TraceFile() { return nullptr; }
  // The environment variables of the run; code below the commands reads them through it.
  virtual const utils::Environment& Env() = 0;
  // The user's home directory (USERPROFILE, else HOME, of Env()); may be empty.
  virtual std::string Home() = 0;
  // Leaves the exit record the error carries (exit::ExitOf) pending for the root's
  // post-run hook; an error without one changes nothing.
  virtual void RecordExit(const utils::Error& err) = 0;

  // Gives a command tree's root this factory's output and error streams (the tree's builder
  // does, once), so that the framework's help, usage and error lines and the calls' output go
  // to the same streams.
  void HandStreams(cli::Command& root) const;

  // The call context of a run of the command: its global options as it parsed them, this
  // factory's configuration, logger, clock, environment and input, and the command's output
  // and print streams (OutOrStdout, OutOrStderr: this factory's, given to its tree, unless a
  // test redirects the command), the only streams command code writes to. Build it in Run,
  // after the root's pre-run hook has loaded the configuration (Validate may read its input).
  context::Call Call(const cli::Command& cmd);

 private:
  IOStreams streams_;
};

// The global options of a parsed command line; a flag the command does not have counts as
// not given.
context::GlobalOptions ReadGlobalOptions(const cli::Command& cmd);
// The paging and scope flags of a list command ("limit", "offset", "global").
documents::ListQuery ReadListQuery(const cli::Command& cmd);

// The production factory: the process-wide logger, configuration and context, and the
// process's standard streams (its loggers' too), the system clock and the process's
// environment.
Factory& DefaultFactory();

}  // namespace tkctl::commands
