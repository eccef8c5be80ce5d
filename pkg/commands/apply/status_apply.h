// `tkctl status apply <task set id>`: shows the state of the task set that a declarative
// cluster apply started on the platform.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class StatusApplyOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  // The row takes exactly one argument; no flag is checked here.
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

}  // namespace tkctl::commands
