// The options types of the command tree, by name. The tree's rows (cmd/) name the options
// type of each command; a family makes its types available with one line per type in its
// own source file:
//
//   TKCTL_REGISTER_OPTIONS(ConfigShowOptions);
//
// The type is built with its constructor that takes the Factory, or with its default
// constructor when it needs nothing from outside. The tree asks the registry for a fresh
// object per command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "utils/hash.h"

namespace tkctl::commands {

using OptionsMaker = std::shared_ptr<CmdOptions> (*)(Factory& factory);

// The registry's hash of a type name. The registration lines compute it when the program is
// compiled: a start then reads none of the some 370 names it registers, which lie scattered
// over the program's read-only data.
constexpr uint32_t OptionsTypeHash(std::string_view type) {
  return static_cast<uint32_t>(utils::ShortTextHash(type) >> 32);
}

class OptionsRegistry {
 public:
  OptionsRegistry() = default;
  explicit OptionsRegistry(std::size_t expected);
  // The name is kept as given, so it must live as long as the registry (the registration
  // macro passes a literal). A name registered twice is a programming error: the first maker
  // stays, and the name is noted among Twice(), which the test of the program's tree reports.
  void Add(std::string_view type, OptionsMaker make) { Add(type, OptionsTypeHash(type), make); }
  // The same, given the name's OptionsTypeHash.
  void Add(std::string_view type, uint32_t hash, OptionsMaker make);
  // A new object of the type, or null when no type of that name is registered.
  std::shared_ptr<CmdOptions> Make(std::string_view type, Factory& factory) const;
  bool Has(std::string_view type) const;
  std::vector<std::string> Types() const;  // sorted
  std::size_t Size() const { return entries_.size(); }
  // The names added again after they were registered, once for each time.
  const std::vector<std::string_view>& Twice() const { return twice_; }

 private:
  // Hundreds of types are registered at every start of the program and a few hundred looked
  // up, so the names are held in one array in the order added, and found through a small
  // open-addressed index of positions: no node to allocate per name, few pages to touch, and
  // nothing to free one by one when the program ends.
  struct Entry {
    const char* name;
    uint32_t size;
    uint32_t hash;
    OptionsMaker make;
  };
  // The position in index_ of the slot that holds type, or of the free slot where it would go.
  size_t SlotOf(std::string_view type, uint32_t hash) const;
  const Entry* Find(std::string_view type) const;
  void Grow();

  std::vector<Entry> entries_;
  // 1 + the position in entries_ (0: free); a power of two long, at most half full.
  std::vector<uint32_t> index_;
  std::vector<std::string_view> twice_;
};

// The program's registry, filled while the program starts.
OptionsRegistry& Registry();

// A new object of the options type T, built with the factory when T takes it. Held through
// CmdOptions (its destructor is virtual): one shared-pointer control block serves every
// options type, where make_shared compiled one for each of the some 270.
template <class T>
std::shared_ptr<CmdOptions> MakeOptions(Factory& factory) {
  if constexpr (std::is_constructible_v<T, Factory&>) {
    return std::shared_ptr<CmdOptions>(std::unique_ptr<CmdOptions>(new T(factory)));
  } else {
    (void)factory;
    return std::shared_ptr<CmdOptions>(std::unique_ptr<CmdOptions>(new T()));
  }
}

// A registration line's object: adds its type to the registry while the program starts (one
// constructor for every line, not one a type).
struct RegisterOptions {
  RegisterOptions(std::string_view type, uint32_t hash, OptionsMaker make) { Registry().Add(type, hash, make); }
};

}  // namespace tkctl::commands

#define TKCTL_REGISTER_OPTIONS(Type) \
  [[maybe_unused]] static const ::tkctl::commands::RegisterOptions tkctl_registered_##Type( \
      #Type, std::integral_constant<uint32_t, ::tkctl::commands::OptionsTypeHash(#Type)>::value, \
      ::tkctl::commands::MakeOptions<Type>)
