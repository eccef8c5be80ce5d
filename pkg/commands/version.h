// Options of `version`: prints the version record with the framework's print facility
// (standard error, since the root sets no output stream). No flags, any arguments.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/options.h"

namespace tkctl::commands {

class VersionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

}  // namespace tkctl::commands
