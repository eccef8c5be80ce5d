// The command framework gives a command the process's streams when none is set.
std::ostream& Command::OutOrStdout() const { return std::cout; }
