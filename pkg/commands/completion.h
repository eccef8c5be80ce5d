// Options of `completion <shell>`: writes the completion script of the whole tree for bash,
// zsh, fish or PowerShell to the command's output stream (standard output).
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/options.h"

namespace tkctl::commands {

class CompletionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // No flags: the four shells become the command's valid arguments (offered when
  // completing), and its usage line shows no flags placeholder.
  void AddFlags(cli::Command& cmd) override;
  // Exactly one argument, one of the four shells; the first failing check wins.
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

}  // namespace tkctl::commands
