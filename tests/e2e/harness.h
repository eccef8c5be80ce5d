// End-to-end harness: runs the built tkctl binary as a user would, in a temporary home
// directory of its own (HOME and USERPROFILE point there), with a controlled
// environment (PATH, HOME, USERPROFILE, TMPDIR and what the test adds; no inherited
// TKCTL_* variables), optional standard input, and captures standard output, standard
// error and the exit code.
#pragma once

#include <chrono>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/json/nlohmann.h"

namespace tkctl::tests::e2e {

// A command line in a test's table of cases. Written out in the table, its texts are made
// from views, here and not in every test body (as Env::Run's written-out lists are).
struct Args : std::vector<std::string> {
  Args() = default;
  Args(std::vector<std::string> args) : std::vector<std::string>(std::move(args)) {}
  Args(std::initializer_list<std::string_view> args);
};

struct RunResult {
  int exit_code = -1;  // 128 + signal number when the program was killed by a signal
  std::string out;
  std::string err;
  long peak_rss_kib = -1;  // the program's peak resident memory (RunMeasured; -1: unknown)
};

// The path of the built tkctl binary.
const std::string& TkctlPath();

class Env {
 public:
  Env();   // makes the temporary home
  ~Env();  // removes it with everything below it
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  const std::string& Home() const { return home_; }
  // The directory the program runs in (the home by default).
  void SetWorkDir(std::string dir) { workdir_ = std::move(dir); }

  // Adds or replaces an environment variable for the runs; Unset removes one
  // (also HOME or USERPROFILE).
  void Set(std::string name, std::string value) { env_[std::move(name)] = std::move(value); }
  void Unset(const std::string& name) { env_.erase(name); }
  const std::map<std::string, std::string>& Environment() const { return env_; }

  // Runs tkctl with the arguments (without the program name).
  RunResult Run(const std::vector<std::string>& args, std::string_view stdin_text = {}) const;
  // The same for arguments written out in the call (`env.Run({"get", "cluster", name})`): the
  // list is an array of views, and its texts are made here rather than in every test body,
  // where at -O0 each one was a constructor call with its own clean-up code.
  RunResult Run(std::initializer_list<std::string_view> args, std::string_view stdin_text = {}) const;
  // Runs tkctl as Run does and measures its peak resident memory.
  RunResult RunMeasured(const std::vector<std::string>& args) const;
  // Runs any program (argv[0] looked up on the environment's PATH) the same way.
  RunResult RunProgram(const std::vector<std::string>& argv, std::string_view stdin_text = {}) const;

  // Writes a file below the home (parent directories created); returns its full path.
  std::string WriteFile(std::string_view relative_path, std::string_view content) const;
  // Writes the configuration file <home>/.tovik/cli/config.json; returns its path.
  std::string WriteConfig(const nlohmann::ordered_json& config) const;
  // The configuration file's path (written or not).
  std::string ConfigPath() const;

  // Time after which a run is killed and reported as failed (exit code 128 + SIGKILL).
  std::chrono::seconds timeout{60};

 private:
  std::string home_;
  std::string workdir_;
  std::map<std::string, std::string> env_;
};

// A configuration that loads and passes the start-up check: profile "prod", a REST
// endpoint on the loopback address, an API key and secret.
nlohmann::ordered_json LoadableConfig();

// Reads a whole file ("" when it cannot be read).
std::string ReadFile(const std::string& path);

}  // namespace tkctl::tests::e2e
