#include "pkg/commands/confirm.h"

#include <istream>
#include <ostream>
#include <string>

namespace tkctl::commands {

void AddYesFlag(cli::FlagSet& flags, bool* yes) { flags.BoolVar(yes, "yes", "y", false, "Answer yes to all questions"); }

bool AskToGoOn(Factory& factory, const cli::Command& cmd, std::string_view question) {
  const context::Call run = factory.Call(cmd);
  run.Out << question << std::flush;
  std::string answer;
  std::getline(run.In, answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace tkctl::commands
