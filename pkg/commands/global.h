// The root's options: the global flags every command inherits, and the pre-run hook
// (Run) that sets the log level, fills the run context, loads and checks the
// configuration and resolves a given project name to its id.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class GlobalOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  bool Verbose = false;
  bool Debug = false;
  std::string ConfigFile;
  std::string Output;
  std::string Project;
  bool V3 = false;

  // verbose/v, debug/d, v3 (hidden), wait, config/c, output/o (default "table"),
  // project/p: persistent flags of the root.
  void AddFlags(cli::Command& cmd) override;
  // The pre-run hook. Ends the process through the exit record when the configuration
  // cannot be loaded or fails its check.
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool wait_ = false;
};

// Splits a path after its last separator: ("dir/", "file"); a bare name has an empty
// directory part, a path ending in a separator an empty file part.
std::pair<std::string, std::string> SplitPath(const std::string& path);

}  // namespace tkctl::commands
