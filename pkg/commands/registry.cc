#include "pkg/commands/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tkctl::commands {
namespace {

// A type name's hash: eight bytes at a time, for names of a few dozen characters. The last
// word overlaps the one before it rather than being copied byte by byte.
uint32_t HashOf(std::string_view s) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
  auto mix = [&h](uint64_t w) {
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  };
  const char* p = s.data();
  const size_t n = s.size();
  uint64_t w = 0;
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      mix(w);
    }
    std::memcpy(&w, p + n - 8, 8);
  } else {
    for (size_t i = 0; i < n; ++i) w = (w << 8) | static_cast<unsigned char>(p[i]);
  }
  mix(w);
  h *= 0xc4ceb9fe1a85ec53ull;
  return static_cast<uint32_t>(h >> 32);
}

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
  const uint32_t slot = index_[SlotOf(type, HashOf(type))];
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

void OptionsRegistry::Add(std::string_view type, OptionsMaker make) {
  if ((entries_.size() + 1) * 2 > index_.size()) Grow();
  const uint32_t hash = HashOf(type);
  uint32_t& slot = index_[SlotOf(type, hash)];
  if (slot != 0) {
    std::fprintf(stderr, "options type %.*s registered twice\n", static_cast<int>(type.size()), type.data());
    std::abort();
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
