// `tkctl status apply <task set id>`: shows the state of the task set that a declarative
// cluster apply started on the platform.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class StatusApplyOptions : public CmdOptions {
 public:
  explicit StatusApplyOptions(Factory& factory) : factory_(factory) {}

  void AddFlags(cli::Command&) override {}
  // The row takes exactly one argument; no flag is checked here.
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  Factory& factory_;
};

}  // namespace tkctl::commands
