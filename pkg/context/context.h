// The process-wide run context: where the configuration file lives and the switches
// the root's pre-run hook sets from the global flags.
#pragma once

#include <string>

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
};

// The default configuration directory below a home directory: <home>/.tovik/cli.
// An empty home gives the relative ".tovik/cli".
std::string DefaultConfigDir(const std::string& home);

// The one process-wide context, with its defaults computed on first use.
CliContext& GetContext();

}  // namespace tkctl::context
