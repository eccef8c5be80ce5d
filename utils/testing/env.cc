/*
 * Changes process-wide state for a test and undoes it on destruction: variables from a map of
 * saved values, directories by recursive removal. TempHome joins the two, making its directory
 * first and then pointing the home variables at it.
 */
#include "utils/testing/env.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace tkctl::utils::testing {

void EnvGuard::Remember(const std::string& name) {
  // A second Set would otherwise save the guard's own value as the original.
  if (saved_.count(name)) return;
  const char* value = std::getenv(name.c_str());
  // nullopt marks a variable that was not set, as distinct from one set to "".
  saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
}

void EnvGuard::Set(const std::string& name, const std::string& value) {
  Remember(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void EnvGuard::Unset(const std::string& name) {
  Remember(name);
  ::unsetenv(name.c_str());
}

void EnvGuard::Restore() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  saved_.clear();
}

TempDir::TempDir(std::string_view prefix) {
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  // Process ids are reused, so an earlier run may have left a directory of this name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// env_ is declared after dir_ and so destroyed first: the variables are restored before the
// directory goes.
TempHome::TempHome(std::string_view prefix) : dir_(prefix) {
  env_.Set("HOME", dir_.Path().string());
  env_.Set("USERPROFILE", dir_.Path().string());
}

}  // namespace tkctl::utils::testing
