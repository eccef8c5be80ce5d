#include "pkg/commands/registry.h"

#include <algorithm>
#include <cstring>

#include "utils/hash.h"

namespace tkctl::commands {
namespace {

size_t CapacityFor(size_t expected) {
  size_t capacity = 16;
  while (capacity < expected * 2) capacity *= 2;
  return capacity;
}

}  // namespace

OptionsRegistry::OptionsRegistry(std::size_t expected) : index_(CapacityFor(expected)) { entries_.reserve(expected); }

size_t OptionsRegistry::SlotOf(std::string_view type, uint32_t hash) const {
  const size_t mask = index_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t slot = index_[i];
    if (slot == 0) return i;
    const Entry& e = entries_[slot - 1];
    if (e.hash == hash && e.size == type.size() && std::memcmp(e.name, type.data(), type.size()) == 0) return i;
  }
}

const OptionsRegistry::Entry* OptionsRegistry::Find(std::string_view type) const {
  if (index_.empty()) return nullptr;
  const uint32_t slot = index_[SlotOf(type, OptionsTypeHash(type))];
  return slot == 0 ? nullptr : &entries_[slot - 1];
}

void OptionsRegistry::Grow() {
  index_.assign(CapacityFor(entries_.size() + 1), 0);
  const size_t mask = index_.size() - 1;
  for (size_t at = 0; at < entries_.size(); ++at) {
    size_t i = entries_[at].hash & mask;
    while (index_[i] != 0) i = (i + 1) & mask;
    index_[i] = static_cast<uint32_t>(at + 1);
  }
}

void OptionsRegistry::Add(std::string_view type, uint32_t hash, OptionsMaker make) {
  if ((entries_.size() + 1) * 2 > index_.size()) Grow();
  uint32_t& slot = index_[SlotOf(type, hash)];
  if (slot != 0) {
    twice_.push_back(type);
    return;
  }
  entries_.push_back(Entry{type.data(), static_cast<uint32_t>(type.size()), hash, make});
  slot = static_cast<uint32_t>(entries_.size());
}

std::shared_ptr<CmdOptions> OptionsRegistry::Make(std::string_view type, Factory& factory) const {
  const Entry* e = Find(type);
  return e == nullptr ? nullptr : e->make(factory);
}

bool OptionsRegistry::Has(std::string_view type) const { return Find(type) != nullptr; }

std::vector<std::string> OptionsRegistry::Types() const {
  std::vector<std::string> types;
  types.reserve(entries_.size());
  for (const Entry& e : entries_) types.emplace_back(e.name, e.size);
  std::sort(types.begin(), types.end());
  return types;
}

OptionsRegistry& Registry() {
  static OptionsRegistry registry(320);
  return registry;
}

}  // namespace tkctl::commands
