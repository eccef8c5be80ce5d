// What the file roads of the cloud cluster commands share: the project a cluster document
// names (else the command's), and the blueprint checks made before anything is created.
#pragma once

#include <string>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "utils/error.h"

namespace tkctl::commands::cloudcluster {

// The project id of the `project` flag or the configuration, replaced by the id of the
// document's project when it names one.
utils::Result<std::string> DocumentProject(Factory& factory, cli::Command& cmd, const std::string& document_project);

// A global blueprint passes (a version given with it is refused); any other must be
// published, and a version given must be published and enabled. A failed look-up of the
// global blueprints counts as "not global".
utils::Result<void> CheckBlueprint(Factory& factory, const std::string& blueprint, const std::string& version,
                                  const std::string& project);

// The `config-file` flag of the command or of an ancestor: its value and whether it stood
// on the command line (false when no command defines it).
struct ConfigFileFlag {
  std::string path;
  bool given = false;
};
ConfigFileFlag ConfigFile(cli::Command& cmd);

}  // namespace tkctl::commands::cloudcluster
