// Test support for code that reads the process environment: a guard that sets or removes
// variables and puts every one it touched back as it was when it goes out of scope, a
// temporary directory removed with its contents, and a temporary home (HOME and USERPROFILE
// pointing at a fresh directory). One test's variables never leak into the next.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tkctl::utils::testing {

class EnvGuard {
 public:
  EnvGuard() = default;
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() { Restore(); }

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);
  // Puts every variable touched back to its first-seen value (or removes it); the guard may
  // be used again afterwards.
  void Restore();

 private:
  void Remember(const std::string& name);
  std::map<std::string, std::optional<std::string>> saved_;
};

class TempDir {
 public:
  // A new, empty directory under the system's temporary directory; its name starts with
  // `prefix` and is unique to this process and object.
  explicit TempDir(std::string_view prefix);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A temporary directory that HOME and USERPROFILE name while the object lives.
class TempHome {
 public:
  explicit TempHome(std::string_view prefix = "tkctl-home");
  const std::filesystem::path& Path() const { return dir_.Path(); }
  EnvGuard& Env() { return env_; }

 private:
  TempDir dir_;
  EnvGuard env_;
};

}  // namespace tkctl::utils::testing
