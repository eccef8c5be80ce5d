// `tkctl delete -f file.yaml`: after naming each document (kind and name) and asking for
// confirmation (or with --confirm-delete), deletes every document of a resource file in
// the fixed order of the delete table (walk.h). Failed deletes are reported one line each
// and the run goes on; a run with any failure ends with code 1 and a count.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class DeleteOnAllOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  std::string YamlConfigFilePath;
  bool Yes = false;

  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

}  // namespace tkctl::commands
