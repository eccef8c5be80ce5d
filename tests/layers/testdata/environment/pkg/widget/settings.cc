// A domain setting read from the process's environment, four ways, the process's reader
// asked for by name, and its temporary folder (TMPDIR).
const char* Proxy() { return std::getenv("HTTPS_PROXY"); }
const char* Home() { return getenv("HOME"); }
const char* Key() { return secure_getenv("KEY"); }
char** All() { return environ; }
std::string Tools() { return utils::ProcessEnvironment().Get("TKCTL_TOOLS_PATH"); }
std::string Tmp() { return std::filesystem::temp_directory_path().string(); }
  // std::getenv("X") in a comment does not count.
// The environment its caller hands in is fine.
std::string Path(const utils::Environment& env) { return env.Get("PATH"); }
