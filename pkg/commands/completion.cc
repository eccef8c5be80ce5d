/*
 * Picks the generator for the named shell and feeds it the root command, so the script covers the
 * whole tree. AddFlags must come before Validate, which checks against the list it sets, and
 * Validate before Run, which indexes the first argument unchecked and takes any remaining name as
 * PowerShell.
 */
#include "pkg/commands/completion.h"

#include <ostream>

#include "pkg/runtime/cli/completion.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(CompletionOptions);

void CompletionOptions::AddFlags(cli::Command& cmd) {
  cmd.DisableFlagsInUseLine = true;
  cmd.ValidArgs = {"bash", "zsh", "fish", "powershell"};
}

utils::Result<void> CompletionOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  return cli::MatchAll({cli::ExactArgs(1), cli::OnlyValidArgs()})(cmd, args);
}

utils::Result<void> CompletionOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  const cli::Command& root = cmd.Root();
  std::ostream& out = factory_.Call(cmd).Out;
  if (args[0] == "bash") cli::GenBashCompletion(root, out);
  else if (args[0] == "zsh") cli::GenZshCompletion(root, out);
  else if (args[0] == "fish") cli::GenFishCompletion(root, out, true);
  else cli::GenPowerShellCompletion(root, out);
  out.flush();
  return {};
}

}  // namespace tkctl::commands
