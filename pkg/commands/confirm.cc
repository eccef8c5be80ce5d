#include "pkg/commands/confirm.h"

#include <istream>
#include <ostream>
#include <string>

namespace tkctl::commands {

void AddYesFlag(cli::FlagSet& flags, bool* yes) { flags.BoolVar(yes, "yes", "y", false, "Answer yes to all questions"); }

bool AskToGoOn(Factory& factory, const cli::Command& cmd, std::string_view question) {
  factory.Call(cmd).Out << question << std::flush;
  std::string answer;
  std::getline(factory.Streams().in, answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace tkctl::commands
