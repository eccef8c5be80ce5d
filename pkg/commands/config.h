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

class ConfigInitOptions : public CmdOptions {
 public:
  explicit ConfigInitOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  Factory& factory_;
};

class ConfigShowOptions : public CmdOptions {
 public:
  explicit ConfigShowOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  Factory& factory_;
  bool source_ = false;
};

class ConfigSetProjectOptions : public CmdOptions {
 public:
  explicit ConfigSetProjectOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  Factory& factory_;
};

// Whether the configuration's credentials can list the project's namespaces; the reply
// text on success.
utils::Result<std::string> testProjectAccess(const config::Config& cfg, const std::string& project_id);

}  // namespace tkctl::commands
