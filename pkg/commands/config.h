// Options of the configuration commands: `config init <file>` installs a configuration
// file, `config show` prints the merged configuration (with --source, where each value
// came from), `config set project <name>` makes a project the default one.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/options.h"
#include "utils/error.h"

namespace tkctl::commands {

class ConfigInitOptions : public CmdOptions {
 public:
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

class ConfigShowOptions : public CmdOptions {
 public:
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool source_ = false;
};

class ConfigSetProjectOptions : public CmdOptions {
 public:
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

// Whether the current credentials can list the project's namespaces; the reply text on
// success.
utils::Result<std::string> testProjectAccess(const std::string& project_id);

}  // namespace tkctl::commands
