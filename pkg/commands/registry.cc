#include "pkg/commands/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tkctl::commands {

void OptionsRegistry::Add(std::string_view type, OptionsMaker make) {
  if (!makers_.emplace(type, make).second) {
    std::fprintf(stderr, "options type %.*s registered twice\n", static_cast<int>(type.size()), type.data());
    std::abort();
  }
}

std::shared_ptr<CmdOptions> OptionsRegistry::Make(std::string_view type, Factory& factory) const {
  auto it = makers_.find(type);
  if (it == makers_.end()) return nullptr;
  return it->second(factory);
}

bool OptionsRegistry::Has(std::string_view type) const { return makers_.find(type) != makers_.end(); }

std::vector<std::string> OptionsRegistry::Types() const {
  std::vector<std::string> types;
  for (const auto& [name, make] : makers_) types.emplace_back(name);
  std::sort(types.begin(), types.end());
  return types;
}

OptionsRegistry& Registry() {
  static OptionsRegistry registry(1024);
  return registry;
}

}  // namespace tkctl::commands
