// A command prints beside its call's output (std::cout in a comment counts for nothing).
utils::Result<void> Run(cli::Command& cmd) {
  std::cout << "made\n";
  factory_.Call(cmd).Out << "made\n";
  share::PrintOwnershipDetails(owner, details, std::cerr);
  return {};
}
