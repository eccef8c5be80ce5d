// The project a command line names, for the options objects: the `project` flag read from
// the parsed command and resolved against the command's configuration (its factory's). A
// failure also leaves the pending exit record ("Invalid flag/argument passed for project" for an
// unreadable flag, "Project not found" for an unknown name).
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::commands {

class Factory;

// The id of the project the flag names, else the configured project id.
utils::Result<std::string> GetProjectIdFromFlagAndConfig(Factory& factory, cli::Command& cmd);
// The same without falling back to the configured project.
utils::Result<std::string> GetProjectIdFromFlag(Factory& factory, cli::Command& cmd);
// The `project` flag's value as given (empty when not given).
utils::Result<std::string> GetProjectNameFromFlagAndConfig(cli::Command& cmd);

}  // namespace tkctl::commands
