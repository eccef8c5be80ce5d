// Internals shared by the binary form's size, encode and decode passes (binary*.cc): the
// field-access helpers, the size cache the writer replays, and the common field skipper.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "pkg/record/held.h"  // OptionalValue
#include "pkg/record/record.h"
#include "pkg/record/wire.h"

namespace tkctl::record::binary_detail {

using namespace wire;

inline bool Standard(const MessageTable& t) { return (t.flags & kStandardCodec) != 0; }

inline size_t KeySize(uint32_t number) { return VarintSize(static_cast<uint64_t>(number) << 3); }

inline const void* PtrGet(const void* slot) { return *static_cast<void* const*>(slot); }

// What the size pass of one Marshal learns, replayed by the writer so that nothing is sized or
// tested twice: per record (pre-order) the count of fields to write, then each such field's
// index, each followed by the sizes of what that field nests (records, map entries).
class SizeCache {
 public:
  SizeCache() = default;
  SizeCache(const SizeCache&) = delete;
  SizeCache& operator=(const SizeCache&) = delete;
  ~SizeCache() { delete[] data_; }

  void Clear() { size_ = 0; }
  size_t size() const { return size_; }
  const uint32_t* data() const { return data_; }
  uint32_t& operator[](size_t i) { return data_[i]; }
  void Push(uint32_t v) {
    if (size_ == cap_) [[unlikely]] Grow();
    data_[size_++] = v;
  }
  void Pop() { --size_; }
  // Gives back the memory of an unusually large record, so that one big Marshal does not keep
  // megabytes per thread.
  void Trim() {
    if (cap_ <= kKeep) return;
    delete[] data_;
    data_ = nullptr;
    size_ = cap_ = 0;
  }

 private:
  static constexpr size_t kKeep = size_t{1} << 16;
  void Grow() {
    size_t cap = cap_ ? cap_ * 2 : 256;
    auto* data = new uint32_t[cap];
    if (size_) std::memcpy(data, data_, size_ * sizeof(uint32_t));
    delete[] data_;
    data_ = data;
    cap_ = cap;
  }
  uint32_t* data_ = nullptr;
  size_t size_ = 0;
  size_t cap_ = 0;
};

// The cache of one Marshal: the thread's own, reused so that the steady state allocates
// nothing; a Marshal nested in another on the same thread (none does today) gets a fresh one
// rather than overwriting the outer one's sizes.
class CacheLease {
 public:
  CacheLease() {
    Shared& s = ThreadShared();
    if (!s.busy) {
      s.busy = true;
      cache_ = &s.cache;
    } else {
      cache_ = &own_.emplace();
    }
    cache_->Clear();
  }
  ~CacheLease() {
    if (own_) return;
    Shared& s = ThreadShared();
    s.cache.Trim();
    s.busy = false;
  }
  CacheLease(const CacheLease&) = delete;
  CacheLease& operator=(const CacheLease&) = delete;
  SizeCache& operator*() { return *cache_; }

 private:
  struct Shared {
    SizeCache cache;
    bool busy = false;
  };
  static Shared& ThreadShared() {
    thread_local Shared shared;
    return shared;
  }
  SizeCache* cache_;
  std::optional<SizeCache> own_;
};

template <bool kCache>
size_t MessageSize(const MessageTable& t, const void* msg, SizeCache* cache);

template <class T>
inline const T& As(const void* v) {
  return *static_cast<const T*>(v);
}

// One switch over card and kind together: the dispatch of the hot loops is a single jump.
constexpr uint32_t Code(Card c, Kind k) { return static_cast<uint32_t>(k) | (static_cast<uint32_t>(c) << 8); }
inline uint32_t CodeOf(const FieldInfo& f) { return Code(f.card, f.kind); }
constexpr uint32_t Plain(Kind k) { return Code(Card::kScalar, k); }

// Size of the payload of a packed list (no key, no length).
size_t PackedPayloadSize(const FieldInfo& f, const void* slot);

// The common skipper at data[start]: the end position of the field (not checked against the
// input's length for wire types 1, 2 and 5; the caller does that).
Result<uint64_t> SkipAt(std::string_view data, size_t start);

// Makes an optional member absent (the other members of a oneof group when one is set, by
// decoding or by a merge).
void ClearOptional(const MessageTable& t, const FieldInfo& g, void* msg);

}  // namespace tkctl::record::binary_detail
