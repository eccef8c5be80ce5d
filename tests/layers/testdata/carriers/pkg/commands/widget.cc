// A command that reads its input beside its call's (Streams() in a comment counts for nothing).
utils::Result<void> Validate(cli::Command& cmd) {
  if (auto r = secrets_.Resolve(cmd, factory_.Streams().in, factory_.Env()); !r) return r;
  if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
  factory_.HandStreams(root);  // a longer name is none
  return {};
}
