// A sub-folder shares the defining folder's namespace.
Result<std::string> Create() {
  return AppProfile().AuthAndRequest("/c", "POST", std::nullopt);
}
