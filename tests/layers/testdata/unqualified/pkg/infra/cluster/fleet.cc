// A client in the defining folder that reaches the profile without a qualifier.
Result<std::string> Lookup(const config::Config& cfg) {
  auto reply = AppProfile().AuthAndRequest("/a", "GET", std::nullopt);
  // AppProfile() in a comment is no call.
  return cfg.GetAppAuthProfile().AuthAndRequest("/b", "GET", std::nullopt);
}
