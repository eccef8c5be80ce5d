#include "pkg/commands/confirm.h"

#include <istream>
#include <ostream>
#include <string>

namespace tkctl::commands {

void AddYesFlag(cli::FlagSet& flags, bool* yes) { flags.BoolVar(yes, "yes", "y", false, "Answer yes to all questions"); }

bool AskToGoOn(Factory& factory) {
  IOStreams io = factory.Streams();
  io.out << "Are you sure you want to perform this operation? (y/n): " << std::flush;
  std::string answer;
  std::getline(io.in, answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace tkctl::commands
