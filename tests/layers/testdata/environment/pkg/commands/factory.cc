// The production factory hands the process's environment to the commands.
const utils::Environment& Env() { return utils::ProcessEnvironment(); }
