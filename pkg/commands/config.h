// Options of the configuration commands: `config init <file>` installs a configuration
// file, `config show` prints the merged configuration (with --source, where each value
// came from), `config set project <name>` makes a project the default one. Failures end
// as the pending exit record (code 1), not as returned errors.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::commands {

class ConfigInitOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

class ConfigShowOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool source_ = false;
};

class ConfigSetProjectOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

// Whether the configuration's credentials can list the project's namespaces; the reply
// text on success.
utils::Result<std::string> testProjectAccess(const config::Config& cfg, const std::string& project_id);

}  // namespace tkctl::commands
