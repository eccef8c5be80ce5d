// The one runner of child processes (the cloud tools and kubectl): a program is started
// from an argv vector, never through a shell, found on a search path that callers and tests
// can set, fed optional text on stdin, and its stdout, stderr (each kept up to a bound) and
// exit status are collected. Debug lines describe a run with its secret arguments blanked.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::utils::proc {

// Directories named here (a PATH-style list) are searched before PATH, so that tests and
// users can put stand-in or pinned tools in front of the installed ones.
inline constexpr const char* kToolsPathVariable = "TKCTL_TOOLS_PATH";

struct Options {
  // Written to the child's stdin, which is then closed; the child's stdin is empty otherwise.
  std::string stdin_text;
  // "NAME=value" entries added to the environment the child inherits, replacing same-named
  // ones.
  std::vector<std::string> env;
  // The search path for argv[0] and the child's PATH. Unset: TKCTL_TOOLS_PATH (when set)
  // followed by PATH, of the environment Run is given.
  std::optional<std::string> path;
  // The child's working directory; empty: this process's.
  std::string dir;
  // Bytes kept of each of stdout and stderr; the rest is read (so the child never blocks on a
  // full pipe) and dropped, and the output is marked truncated.
  std::size_t max_output = 4 << 20;
  // When set, what the child writes on stdout and stderr is passed on here as it arrives,
  // each piece flushed, instead of being collected: a long-running tool's progress is seen
  // while it runs.
  std::ostream* pass_through = nullptr;
};

struct Output {
  std::string stdout_text;
  std::string stderr_text;
  bool stdout_truncated = false;
  bool stderr_truncated = false;
  // The exit code, or -1 when a signal ended the child (then `signal` names it).
  int exit_status = -1;
  int signal = 0;
};

// The search path Run uses when Options::path is unset.
std::string DefaultSearchPath(const Environment& env);

// The file that runs for `name` on `path`: a name with a slash is taken as it is; otherwise
// the first executable regular file of that name in the path's directories.
std::optional<std::string> LookPath(std::string_view name, std::string_view path);

// Starts argv[0] with the other elements as its arguments, waits for it and returns what it
// wrote and how it ended. An error means it could not be run at all (not found, not
// executable, no pipes); a non-zero exit is an Output, see CheckExit.
// The child inherits `env`.
Result<Output> Run(const std::vector<std::string>& argv, const Environment& env, const Options& options = {});

// The last lines of a text, at most max_bytes of them, without a trailing line break: the
// part of a tool's stderr worth repeating in an error.
std::string Tail(std::string_view text, std::size_t max_bytes = 2000);

// Nothing when the run exited 0; otherwise the error "<tool> failed (exit status N): <stderr
// tail>" (or "<tool> was killed by signal N"), tool being argv[0]'s base name.
Result<void> CheckExit(std::string_view tool, const Output& output);

// Run followed by CheckExit: the output of a run that exited 0.
Result<Output> RunChecked(const std::vector<std::string>& argv, const Environment& env, const Options& options = {});

// The argv as one line for debug logs: each element single-quoted when it holds anything but
// plain characters, and those at secret_indices replaced by "<redacted>".
std::string Describe(const std::vector<std::string>& argv, const std::vector<std::size_t>& secret_indices = {});

}  // namespace tkctl::utils::proc
