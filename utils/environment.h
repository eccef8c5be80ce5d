// The environment variables a run reads: handed down from the command layer like the clock,
// so that code below it reads the variables it is given (a test's own map) and never the
// process's directly. Each read goes to the source at the time of the call: a value read
// lazily sees what the variable holds then.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::utils {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value of the variable; nullopt when it is not set (an empty value is set).
  virtual std::optional<std::string> Lookup(std::string_view name) const = 0;
  // Every "NAME=value" entry, in the source's order (what a child process inherits).
  virtual std::vector<std::string> Entries() const = 0;

  // The value of the variable, or "" when it is not set.
  std::string Get(std::string_view name) const { return Lookup(name).value_or(std::string()); }
};

// The process's own environment.
const Environment& ProcessEnvironment();

// The folder for the run's temporary files: its TMPDIR when that is set and not empty, else
// "/tmp".
std::string TempDir(const Environment& env);

// A fixed set of variables, in name order.
class MapEnvironment : public Environment {
 public:
  MapEnvironment() = default;
  explicit MapEnvironment(std::map<std::string, std::string, std::less<>> vars) : vars(std::move(vars)) {}
  std::optional<std::string> Lookup(std::string_view name) const override {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::string> Entries() const override {
    std::vector<std::string> out;
    for (const auto& [k, v] : vars) out.push_back(k + "=" + v);
    return out;
  }
  std::map<std::string, std::string, std::less<>> vars;
};

}  // namespace tkctl::utils
