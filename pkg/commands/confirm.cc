#include "pkg/commands/confirm.h"

#include <istream>
#include <ostream>
#include <string>

namespace tkctl::commands {

void AddYesFlag(cli::FlagSet& flags, bool* yes) { flags.BoolVar(yes, "yes", "y", false, "Answer yes to all questions"); }

bool AskToGoOn(Factory& factory, std::string_view question) {
  IOStreams io = factory.Streams();
  io.out << question << std::flush;
  std::string answer;
  std::getline(io.in, answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace tkctl::commands
