// The shape of every command: an options object whose AddFlags binds the command's flags to
// its fields when the tree is built, whose Validate checks the positional arguments and the
// combination of flags (it runs before the root's pre-run hook, so it must not read the
// configuration; its messages name the flags), and whose Run does the work, reading the
// flags through the bound fields. Everything else it needs comes from the Factory given to
// its constructor (see registry.h for how the tree makes options objects).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/command.h"
#include "utils/error.h"

namespace tkctl::commands {

class CmdOptions {
 public:
  virtual ~CmdOptions() = default;
  virtual void AddFlags(cli::Command& cmd) = 0;
  virtual utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) = 0;
  virtual utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) = 0;
};

// Binds a command to its options object: Args calls Validate, RunE calls Run, then
// AddFlags registers the flags. The command keeps the object alive; two commands may
// share one object.
void BindOptions(cli::Command& cmd, std::shared_ptr<CmdOptions> options);

// The persistent text flag "config-file" (short "f", default empty) with the given help
// text; its shell completion offers only file names ending in .yml or .yaml.
void AddYamlConfigFlag(cli::Command& cmd, std::string usage);
// The same flag bound to the caller's variable.
void AddYamlConfigFlagVar(std::string* target, cli::Command& cmd, std::string usage);

}  // namespace tkctl::commands
