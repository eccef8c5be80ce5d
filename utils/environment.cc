/*
 * Reads variables from the running process and picks the temporary folder from whichever
 * environment it is given.
 */
#include "utils/environment.h"

#include <cstdlib>

extern char** environ;

namespace tkctl::utils {
namespace {

class Process : public Environment {
 public:
  std::optional<std::string> Lookup(std::string_view name) const override {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* v = std::getenv(std::string(name).c_str());
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  }
  std::vector<std::string> Entries() const override {
    std::vector<std::string> out;
    // The array ends with a null pointer.
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) out.emplace_back(*e);
    return out;
  }
};

}  // namespace

const Environment& ProcessEnvironment() {
  static const Process env;
  return env;
}

std::string TempDir(const Environment& env) {
  std::string dir = env.Get("TMPDIR");
  return dir.empty() ? "/tmp" : dir;
}

}  // namespace tkctl::utils
