// The command layer reads the process-wide objects and records the exit.
void Run() { exit::SetExitWithError(err, 1, "failed"); }
