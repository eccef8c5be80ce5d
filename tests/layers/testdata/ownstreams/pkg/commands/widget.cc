// A command writes its results beside its call's output (cmd.OutOrStdout() in a comment counts for nothing).
utils::Result<void> Run(cli::Command& cmd) {
  cmd.OutOrStdout() << "made\n";
  factory_.Call(cmd).Out << "made\n";
  cmd.Println("done");
  table.Print(factory_.Call(cmd).Out);
  RunTool(kubectl, cmd.ErrOrStderr());
  return {};
}
