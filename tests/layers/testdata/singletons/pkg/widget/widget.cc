// A domain function that reaches the process-wide logger instead of taking its caller's.
void Widget() {
  log::GetLogger().Info("made");
  // log::GetLogger() in a comment is no call.
  auto& l = call.Logger;  // a logger from the call context is fine
}
