/*
 * Builds the `completion` command, which writes a completion script for one of four shells to the
 * command's output. The argument check admits just the listed shell names, and the run function
 * relies on it when it picks the generator. Each script is generated from the root command, so it
 * covers the tree as it stands when the command runs.
 */
#include "cmd/cmd.h"
#include "pkg/cli/completion.h"

namespace tkctl::cmd {

namespace {

// A raw string, so quotes, dollar signs and line breaks reach the user exactly as typed. The text
// starts right after the opening bracket to avoid an empty first line. A closing bracket directly
// followed by a double quote would end the literal early, so example commands must not contain
// that pair.
constexpr const char* kCompletionLong = R"(To load completions:

Bash:

  $ source <(tkctl completion bash)

  # To load completions for each session, execute once:
  $ tkctl completion bash > /etc/bash_completion.d/tkctl

Zsh:

  # If shell completion is not already enabled in your environment,
  # you will need to enable it.  You can execute the following once:

  $ echo "autoload -U compinit; compinit" >> ~/.zshrc

  # To load completions for each session, execute once:
  $ tkctl completion zsh > "${fpath[1]}/_tkctl"

  # You will need to start a new shell for this setup to take effect.

fish:

  $ tkctl completion fish | source

  # To load completions for each session, execute once:
  $ tkctl completion fish > ~/.config/fish/completions/tkctl.fish

PowerShell:

  PS> tkctl completion powershell | Out-String | Invoke-Expression

  # To load completions for every new session, run:
  PS> tkctl completion powershell > tkctl.ps1
  # and source this file from your PowerShell profile.
)";

}  // namespace

// Both parameters are left unnamed because the command needs neither a logger nor a configuration.
// The caller owns the returned command.
CommandPtr newCompletionCmd(log::Logger*, config::Config*) {
  auto cmd = std::make_unique<cli::Command>("completion [bash|zsh|fish|powershell]", "Generate completion script",
                                            kCompletionLong);
  cmd->DisableFlagsInUseLine = true;
  // These names, the use line and the branches of the run function have to agree. A shell added
  // here without a branch of its own would get the PowerShell script.
  cmd->ValidArgs = {"bash", "zsh", "fish", "powershell"};
  // Requires exactly one argument, and one from the list above. With no argument the run function
  // would read past the end of `args`, so this check must stay ahead of it.
  cmd->Args = cli::MatchAll({cli::ExactArgs(1), cli::OnlyValidArgs()});
  cmd->RunE = [](cli::Command& c, const cli::Args& args) -> utils::Result<void> {
    // Completion has to know every command, not just this one, so the generators are given the
    // root.
    const cli::Command& root = c.Root();
    std::ostream& out = c.OutOrStdout();
    // The last branch has no test of its own: after the argument check, a name that is not bash,
    // zsh or fish can only be powershell.
    if (args[0] == "bash") cli::GenBashCompletion(root, out);
    else if (args[0] == "zsh") cli::GenZshCompletion(root, out);
    else if (args[0] == "fish") cli::GenFishCompletion(root, out, true);
    else cli::GenPowerShellCompletion(root, out);
    // Pushes the whole script out before returning. The root's post-run hook ends the process, so
    // text should not be left waiting in the stream's buffer.
    out.flush();
    return {};
  };
  return cmd;
}

}  // namespace tkctl::cmd
