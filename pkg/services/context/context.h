// The process-wide run context: where the configuration file lives and the switches
// the root's pre-run hook sets from the global flags.
#pragma once

#include <iosfwd>
#include <string>

#include "utils/json/nlohmann.h"

#include "utils/environment.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::context {

struct CliContext {
  std::string ConfigDir;   // default: <home>/.tovik/cli
  std::string ConfigFile;  // default: config.json
  bool Verbose = false;
  bool Debug = false;
  bool StructuredOutput = false;
  bool V3 = false;

  // The directory joined with the file name.
  std::string ConfigFilename() const;
  bool UseStructuredOutput() const { return StructuredOutput; }

  // {"config_dir", "config_file" (both left out when empty), "verbose", "debug",
  // "structured_output", "v3"}.
  nlohmann::ordered_json ToJson() const;
  // Compact JSON (with <, > and & escaped) and a newline.
  void Write(std::ostream& out) const;
  // The same indented with three blanks.
  void WriteReadable(std::ostream& out) const;
  // One log line on the logger at info (Log) or debug (DLog) level: the prefix directly followed by
  // the compact JSON of the record.
  void Log(log::Logger& logger, std::string_view prefix) const;
  void DLog(log::Logger& logger, std::string_view prefix) const;
};

// The default configuration directory below a home directory: <home>/.tovik/cli.
// An empty home gives the relative ".tovik/cli".
std::string DefaultConfigDir(const std::string& home);

// The one process-wide context, with its defaults computed on first use (the home directory
// read from `env` then).
CliContext& GetContext(const utils::Environment& env);

}  // namespace tkctl::context
