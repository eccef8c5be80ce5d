// The command framework writes its help to the command's output.
void Command::Help() const { OutOrStdout() << HelpText(); }
void Command::Println(std::string_view text) const { OutOrStderr() << text << "\n"; }
