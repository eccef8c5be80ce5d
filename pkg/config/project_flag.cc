/*
 * Works out which project a command acts on from its "project" flag. The two id functions share
 * one helper and differ in whether the configured project may stand in for an empty flag.
 */
#include "pkg/cli/command.h"
#include "pkg/config/config.h"
#include "pkg/exit/exit.h"

namespace tkctl::config {
namespace {

const char* kNoProjectContext =
    "project context couldn't be determined. Please use --project argument or init tkctl with the project context "
    "using \"tkctl config set project <project name>\"";

// An unreadable flag or unknown name also sets the exit record; a project that is merely
// undetermined is just returned as an error, leaving the report to the caller.
utils::Result<std::string> ProjectIdFromFlag(cli::Command& cmd, bool fall_back_to_config) {
  auto flag = cmd.Flags().GetString("project");
  if (!flag) {
    exit::SetExitWithError(flag.error(), 1, "Invalid flag/argument passed for project");
    return std::unexpected(flag.error());
  }
  std::string id;
  if (!flag->empty()) {
    auto found = GetProjectIdByName(*flag);
    if (!found) {
      exit::SetExitWithError(found.error(), 1, "Project not found");
      return std::unexpected(found.error());
    }
    id = *found;
  }
  // Reached with an empty id when no name was given, so a mistyped name never falls back to the
  // configured project.
  if (id.empty() && fall_back_to_config) id = GetConfig().ProjectID;
  if (id.empty()) return utils::Fail(kNoProjectContext);
  return id;
}

}  // namespace

utils::Result<std::string> GetProjectIdFromFlagAndConfig(cli::Command& cmd) { return ProjectIdFromFlag(cmd, true); }

utils::Result<std::string> GetProjectIdFromFlag(cli::Command& cmd) { return ProjectIdFromFlag(cmd, false); }

utils::Result<std::string> GetProjectNameFromFlagAndConfig(cli::Command& cmd) {
  auto flag = cmd.Flags().GetString("project");
  if (!flag) {
    exit::SetExitWithError(flag.error(), 1, "Invalid flag/argument passed for project");
    return std::unexpected(flag.error());
  }
  // The text is returned as typed, without a lookup; an empty flag succeeds with an empty name.
  return *flag;
}

}  // namespace tkctl::config
