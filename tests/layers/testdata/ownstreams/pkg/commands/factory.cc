// The call's streams are the command's own.
context::Call Factory::Call(const cli::Command& cmd) { return {.Out = cmd.OutOrStdout(), .Err = cmd.OutOrStderr()}; }
