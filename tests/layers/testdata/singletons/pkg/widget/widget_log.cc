// A domain function that reaches the common library's logger instead of taking one.
void Convert() {
  common::liblog::GetLogger().Info("converted");
  Report(log);  // the logger it was given is fine
}
