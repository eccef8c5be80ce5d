// The binary form: size, encode, decode (merging) and the common field skipper, driven by the
// record tables. One pass each way; sizes of nested records are computed once per Marshal and
// replayed while writing.
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "pkg/record/record.h"
#include "pkg/record/timestamp.h"
#include "pkg/record/wire.h"

namespace tkctl::record {

using namespace wire;

// A function-local static is built on the first call and shared afterwards, so using it does not
// depend on the order in which other files initialise their globals. The two below work the same
// way.
const Error& ErrUnexpectedEOF() {
  static const Error e = Error::Sentinel("unexpected EOF");
  return e;
}
const Error& ErrIntOverflow() {
  static const Error e = Error::Sentinel("proto: integer overflow");
  return e;
}
const Error& ErrNegativeLength() {
  static const Error e = Error::Sentinel("proto: negative length found during unmarshaling");
  return e;
}

// Looks a field up by number, directly when the table has a dense index and by binary search
// otherwise. Null means the number is unknown, which DecodeMessage answers by skipping the field.
const FieldInfo* FindField(const MessageTable& t, int32_t number) {
  if (number < 0) return nullptr;
  if (t.dense) {
    if (static_cast<uint32_t>(number) > t.dense_max) return nullptr;
    uint8_t i = t.dense[number];
    // Dense entries are positions plus one, so that 0 can mark an unused number: an entry of 3
    // gives fields[2]. One byte per entry limits such a table to 255 fields.
    return i ? &t.fields[i - 1] : nullptr;
  }
  // Lower bound, which needs the fields sorted by ascending number. With numbers 1, 4, 9 and a
  // search for 5, mid 1 moves lo to 2, mid 2 moves hi to 2, and the equality test on 9 then gives
  // null.
  size_t lo = 0, hi = t.field_count;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (t.fields[mid].number < static_cast<uint32_t>(number)) lo = mid + 1;
    else hi = mid;
  }
  return lo < t.field_count && t.fields[lo].number == static_cast<uint32_t>(number) ? &t.fields[lo] : nullptr;
}

// The slot is untyped, so the kind must name exactly the vector type stored there. Record lists go
// through their ops because the element type is not known here. Both the size pass and the
// presence handling in DecodeField rely on this test.
bool ListEmpty(const FieldInfo& f, const void* slot) {
  switch (f.kind) {
    case Kind::kMessage: return f.message->ops->list_size(slot) == 0;
    case Kind::kTime: return static_cast<const std::vector<Time>*>(slot)->empty();
    case Kind::kBool: return static_cast<const std::vector<bool>*>(slot)->empty();
    case Kind::kString: case Kind::kBytes: return static_cast<const std::vector<std::string>*>(slot)->empty();
    case Kind::kFloat: return static_cast<const std::vector<float>*>(slot)->empty();
    case Kind::kDouble: return static_cast<const std::vector<double>*>(slot)->empty();
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      return static_cast<const std::vector<int64_t>*>(slot)->empty();
    case Kind::kUint64: case Kind::kFixed64: return static_cast<const std::vector<uint64_t>*>(slot)->empty();
    case Kind::kUint32: case Kind::kFixed32: return static_cast<const std::vector<uint32_t>*>(slot)->empty();
    default: return static_cast<const std::vector<int32_t>*>(slot)->empty();  // int32, sint32, sfixed32, enums
  }
}

namespace {

inline bool Standard(const MessageTable& t) { return (t.flags & kStandardCodec) != 0; }

// The wire type sits in the low three bits, which cannot change a varint's length, so it is left
// out here. Field 15 gives 120 and one byte; field 16 gives 128 and two.
inline size_t KeySize(uint32_t number) { return VarintSize(static_cast<uint64_t>(number) << 3); }

// An optional record's slot holds a pointer to the record, null when it is absent; this reads that
// pointer without knowing the record's type.
inline const void* PtrGet(const void* slot) { return *static_cast<void* const*>(slot); }

// ----- size ----------------------------------------------------------------------------------

// What the size pass of one Marshal learns, replayed by the writer so that nothing is sized or
// tested twice: per record (pre-order) the count of fields to write, then each such field's
// index, each followed by the sizes of what that field nests (records, map entries).
class SizeCache {
 public:
  SizeCache() = default;
  // The array is owned through a raw pointer, so a member-wise copy would free it twice.
  SizeCache(const SizeCache&) = delete;
  SizeCache& operator=(const SizeCache&) = delete;
  ~SizeCache() { delete[] data_; }

  // Keeps the array, so the next Marshal on this thread can push without allocating.
  void Clear() { size_ = 0; }
  size_t size() const { return size_; }
  // The pointer is good until the next Push, which may move the array. Marshal and MarshalTo
  // therefore take it after the size pass has ended.
  const uint32_t* data() const { return data_; }
  // Values that are known late are filled in through this. Callers hold on to an index rather than
  // a reference, because a Push in between may move the array.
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
  // 65536 entries of four bytes, that is 256 KiB kept per thread at most between calls.
  static constexpr size_t kKeep = size_t{1} << 16;
  // Doubles the array, starting at 256 entries. The new block is allocated before the old one is
  // freed, so an allocation that throws leaves the cache as it was.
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
    // The shared cache still holds the entries of the previous Marshal. The size pass has to start
    // at index 0, because that is where the writer starts reading.
    cache_->Clear();
  }
  ~CacheLease() {
    // With a cache of its own, this lease was nested in another one; the busy flag belongs to the
    // outer lease and must stay set.
    if (own_) return;
    Shared& s = ThreadShared();
    // Trimming may free the array that a Writer reads from, so the lease has to outlive the write
    // pass. Both marshal functions hold it until they return.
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
  // Points either at the thread's shared cache or into own_, so a copied lease would share the
  // pointer and also clear the busy flag a second time.
  SizeCache* cache_;
  std::optional<SizeCache> own_;
};

// Declared ahead because sizing is mutually recursive: a record sizes its fields, and a nested
// field sizes its record. With kCache false the cache is null and just the total is computed.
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

// Size of one value of a non-repeated scalar kind (no key).
[[gnu::always_inline]] inline size_t ScalarValueSize(Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: return 1;
    case Kind::kInt32:
    case Kind::kEnum:
      // Sign extension to 64 bits is part of the wire format: a negative int32 such as -1 takes
      // ten bytes, while 1 takes one. PutScalar must widen in the same way.
      return VarintSize(static_cast<uint64_t>(static_cast<int64_t>(As<int32_t>(v))));
    // Zigzag coding maps small magnitudes of either sign to small numbers (-1 to 1, 1 to 2), so -1
    // takes one byte here instead of ten.
    case Kind::kSint32: return VarintSize(Zig32(As<int32_t>(v)));
    case Kind::kUint32: return VarintSize(As<uint32_t>(v));
    case Kind::kInt64: return VarintSize(static_cast<uint64_t>(As<int64_t>(v)));
    case Kind::kSint64: return VarintSize(Zig64(As<int64_t>(v)));
    case Kind::kUint64: return VarintSize(As<uint64_t>(v));
    case Kind::kFixed32:
    case Kind::kSfixed32:
    case Kind::kFloat:
      return 4;
    case Kind::kFixed64:
    case Kind::kSfixed64:
    case Kind::kDouble:
      return 8;
    case Kind::kString:
    case Kind::kBytes: {
      // The length prefix is part of the value: a string of 300 bytes counts 2 + 300 = 302.
      size_t n = As<std::string>(v).size();
      return VarintSize(n) + n;
    }
    // Records and times do not get this far: ElementSize handles them before calling here.
    default: return 0;
  }
}

// Whether a float or double member holds its zero value and so is not written.
inline bool FloatIsZero(float f, bool standard) {
  if (standard) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    // Of all values only +0.0 has no bit set, so under the standard codec -0.0 (0x80000000) counts
    // as a value and is written.
    return bits == 0;
  }
  return f == 0;  // a negative zero is left out, a NaN written
}
inline bool DoubleIsZero(double d, bool standard) {
  if (standard) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits == 0;
  }
  return d == 0;
}

// Pointer to the value of a std::optional<T> scalar, or null when empty.
inline const void* OptionalValue(Kind k, const void* slot) {
  // Several kinds share one C++ type, and the cast must match the type the slot was declared with.
  // The result points into the slot and lasts until the optional changes. Records end in the
  // default case; callers fetch those with PtrGet.
  switch (k) {
    case Kind::kBool: { auto* o = static_cast<const std::optional<bool>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      { auto* o = static_cast<const std::optional<int32_t>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kUint32: case Kind::kFixed32:
      { auto* o = static_cast<const std::optional<uint32_t>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      { auto* o = static_cast<const std::optional<int64_t>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kUint64: case Kind::kFixed64:
      { auto* o = static_cast<const std::optional<uint64_t>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kFloat: { auto* o = static_cast<const std::optional<float>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kDouble: { auto* o = static_cast<const std::optional<double>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kString: case Kind::kBytes:
      { auto* o = static_cast<const std::optional<std::string>*>(slot); return *o ? &**o : nullptr; }
    case Kind::kTime: { auto* o = static_cast<const std::optional<Time>*>(slot); return *o ? &**o : nullptr; }
    default: return nullptr;
  }
}

// Kubernetes times (kK8sTime) write the zero time as an empty record and read an empty record
// as the zero time, as Kubernetes does.
inline size_t TimeFormSize(const Time& t, bool k8s) {
  // WriteTime makes the same test and writes just a length byte of 0. The two must agree, or the
  // lengths of the enclosing records would be wrong.
  if (k8s && t.IsZero()) return 0;
  if (CheckTimestamp(t.seconds, t.nanos)) return 0;  // counted as an empty form; the writer fails
  return TimestampSize(t.seconds, t.nanos);
}

// Size of a length-delimited record payload, recorded in the cache.
inline size_t NestedSize(const MessageTable& t, const void* msg, SizeCache* cache) {
  // Without a cache there is no writer to prepare for, and the plain total is enough.
  if (!cache) return MessageSize<false>(t, msg, nullptr);
  // The length is known only after the recursion, but the writer needs it before the record's
  // contents. A slot is reserved here and filled afterwards, through its index, since the nested
  // pushes may move the array.
  size_t slot = cache->size();
  cache->Push(0);
  size_t n = MessageSize<true>(t, msg, cache);
  (*cache)[slot] = static_cast<uint32_t>(n);
  return n;
}

// Size of the value (no key) of one element of a repeated field / one non-optional value.
inline size_t ElementSize(const FieldInfo& f, const void* v, SizeCache* cache) {
  // The result includes the length prefix but not the key. A record leaves its length and then its
  // contents in the cache, in the order WriteElement takes them; a time leaves nothing there, and
  // WriteTime works its size out again.
  if (f.kind == Kind::kMessage) {
    size_t n = NestedSize(*f.message, v, cache);
    return VarintSize(n) + n;
  }
  if (f.kind == Kind::kTime) {
    size_t n = TimeFormSize(As<Time>(v), f.flags & kK8sTime);
    return VarintSize(n) + n;
  }
  return ScalarValueSize(f.kind, v);
}

template <class T>
size_t PackedPayload(const FieldInfo& f, const void* slot) {
  const auto& list = As<std::vector<T>>(slot);
  size_t n = 0;
  if constexpr (std::is_same_v<T, bool>) return list.size();  // one byte each
  // Fixed-width kinds need no walk over the list: three floats are 12 bytes, whatever they hold.
  if (f.kind == Kind::kFixed32 || f.kind == Kind::kSfixed32 || f.kind == Kind::kFloat) return list.size() * 4;
  if (f.kind == Kind::kFixed64 || f.kind == Kind::kSfixed64 || f.kind == Kind::kDouble) return list.size() * 8;
  for (const T& v : list) n += ScalarValueSize(f.kind, &v);
  return n;
}

// Gives the payload without its key and length prefix. The result is not cached: WriteRepeated
// calls this again, which for varint kinds means a second walk over the list. Kinds that cannot be
// packed give 0.
size_t PackedPayloadSize(const FieldInfo& f, const void* slot) {
  switch (f.kind) {
    case Kind::kBool: return PackedPayload<bool>(f, slot);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return PackedPayload<int32_t>(f, slot);
    case Kind::kUint32: case Kind::kFixed32: return PackedPayload<uint32_t>(f, slot);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return PackedPayload<int64_t>(f, slot);
    case Kind::kUint64: case Kind::kFixed64: return PackedPayload<uint64_t>(f, slot);
    case Kind::kFloat: return PackedPayload<float>(f, slot);
    case Kind::kDouble: return PackedPayload<double>(f, slot);
    default: return 0;
  }
}

template <class T>
size_t UnpackedSize(const FieldInfo& f, const void* slot, size_t key) {
  // The key is repeated for each element, and zero or empty elements count too, since leaving them
  // out would change the list. With a one-byte key, the strings "ab" and "" take (1 + 1 + 2) + (1
  // + 1 + 0) = 6 bytes.
  const auto& list = As<std::vector<T>>(slot);
  if constexpr (std::is_same_v<T, bool>) return list.size() * (key + 1);
  size_t n = 0;
  for (const T& v : list) n += key + ScalarValueSize(f.kind, &v);
  return n;
}

size_t RepeatedSize(const FieldInfo& f, const void* slot, size_t key, SizeCache* cache) {
  if (f.kind == Kind::kMessage) {
    const MessageOps* ops = f.message->ops;
    size_t count = ops->list_size(slot), n = 0;
    if (count == 0) return 0;
    // The elements lie side by side, ops->size bytes apart, so one list_at call gives the start
    // and the loop just steps on. The empty list has returned by now, so element 0 exists. The
    // const_cast only suits list_at's signature; nothing is changed.
    const char* e = static_cast<const char*>(ops->list_at(const_cast<void*>(slot), 0));
    for (size_t i = 0; i < count; ++i, e += ops->size) {
      // Pushes the element's length and contents in list order, the order in which WriteRepeated
      // takes them back.
      size_t m = NestedSize(*f.message, e, cache);
      n += key + VarintSize(m) + m;
    }
    return n;
  }
  if (f.kind == Kind::kTime) {
    size_t n = 0;
    for (const Time& t : As<std::vector<Time>>(slot)) n += key + ElementSize(f, &t, cache);
    return n;
  }
  if (f.flags & kPacked) {
    // A packed list has one key and one length for the whole run. The int32 values 1 and 300 with
    // a one-byte key take 1 + 1 + (1 + 2) = 5 bytes. An empty list has no key either.
    size_t payload = PackedPayloadSize(f, slot);
    return payload ? key + VarintSize(payload) + payload : 0;
  }
  switch (f.kind) {
    case Kind::kBool: return UnpackedSize<bool>(f, slot, key);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return UnpackedSize<int32_t>(f, slot, key);
    case Kind::kUint32: case Kind::kFixed32: return UnpackedSize<uint32_t>(f, slot, key);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return UnpackedSize<int64_t>(f, slot, key);
    case Kind::kUint64: case Kind::kFixed64: return UnpackedSize<uint64_t>(f, slot, key);
    case Kind::kFloat: return UnpackedSize<float>(f, slot, key);
    case Kind::kDouble: return UnpackedSize<double>(f, slot, key);
    case Kind::kString: case Kind::kBytes: return UnpackedSize<std::string>(f, slot, key);
    default: return 0;
  }
}

// Size of a map entry's payload (key and value always written; a record value only if present).
size_t EntryPayloadSize(const MessageTable& entry, const void* k, const void* v, SizeCache* cache) {
  // An entry table must hold the key's field first and the value's second; the writer and
  // ReadEntry depend on the same positions.
  const FieldInfo& kf = entry.fields[0];
  const FieldInfo& vf = entry.fields[1];
  // The literal 1 is the tag byte. Keys are field 1 and values field 2, so either tag fits in one
  // byte for any wire type.
  size_t n = 1 + ScalarValueSize(kf.kind, k);
  if (vf.kind == Kind::kMessage) {
    // For record values, v points at a pointer to the record. A null one leaves the value field
    // out and pushes nothing; the writer repeats this test, so the cache stays in step.
    const void* rec = PtrGet(v);
    if (rec) {
      size_t m = NestedSize(*vf.message, rec, cache);
      n += 1 + VarintSize(m) + m;
    }
  } else {
    n += 1 + ScalarValueSize(vf.kind, v);
  }
  return n;
}

// State for the callback that sizes map entries. The callback captures nothing, so what it needs
// and the running total travel through the context pointer.
struct MapSizeCtx {
  const FieldInfo* f;
  SizeCache* cache;
  size_t key;
  size_t total;
};

// Whether a field that is not a plain scalar has nothing to write: an empty list or map, an
// absent optional value (records and times held inline are always written). Tested before
// sizing so that the common empty field costs no call.
inline bool NothingToWrite(const FieldInfo& f, const void* slot) {
  switch (f.card) {
    case Card::kScalar: return false;
    // Presence decides here, not the value: an optional int32 holding 0 is written, an absent one
    // is not.
    case Card::kOptional: return f.kind == Kind::kMessage ? !PtrGet(slot) : !OptionalValue(f.kind, slot);
    case Card::kRepeated: return ListEmpty(f, slot);
    case Card::kMap: return f.map->size(slot) == 0;
  }
  return false;
}

// Size of a field that is not a plain scalar (records, times, optional values, lists, maps).
size_t FieldSize(const FieldInfo& f, const void* msg, SizeCache* cache) {
  // The offset is from the start of the enclosing record, so msg must be a record of the type the
  // table describes.
  const void* slot = static_cast<const char*>(msg) + f.offset;
  size_t key = KeySize(f.number);
  switch (f.card) {
    case Card::kScalar:  // records and times: always written
      return key + ElementSize(f, slot, cache);
    case Card::kOptional: {
      if (f.kind == Kind::kMessage) {
        const void* rec = PtrGet(slot);
        return rec ? key + ElementSize(f, rec, cache) : 0;
      }
      const void* v = OptionalValue(f.kind, slot);
      return v ? key + ElementSize(f, v, cache) : 0;
    }
    case Card::kRepeated: return RepeatedSize(f, slot, key, cache);
    case Card::kMap: {
      MapSizeCtx ctx{&f, cache, key, 0};
      // Entry sizes are replayed by position, not by key. The writer's walk must therefore meet
      // the entries in the same order as this one, and the map must not change between the two
      // passes.
      f.map->each(slot, &ctx, [](void* c, const void* k, const void* v) {
        auto* x = static_cast<MapSizeCtx*>(c);
        // The entry's own length is cached too, so that the writer does not walk it twice.
        size_t slot_index = 0;
        if (x->cache) {
          slot_index = x->cache->size();
          x->cache->Push(0);
        }
        // Anything nested in a record value is pushed behind the reserved entry length, giving the
        // order entry length, record length, record contents.
        size_t m = EntryPayloadSize(*x->f->message, k, v, x->cache);
        if (x->cache) (*x->cache)[slot_index] = static_cast<uint32_t>(m);
        x->total += x->key + VarintSize(m) + m;
      });
      return ctx.total;
    }
  }
  return 0;
}

// The size of a record's payload. With the cache, also records which fields are to be written
// (a count, then the field indexes, each before the sizes of what that field nests), so that
// the writer visits only those and tests none of them again. Plain scalars, the bulk of most
// records, are sized and tested for emptiness right here; a zero one is left out unless its
// field is written even when zero (kBinaryAlways: one flag test, on the zero branch only).
template <bool kCache>
size_t MessageSize(const MessageTable& t, const void* msg, SizeCache* cache) {
  const char* base = static_cast<const char*>(msg);
  const bool standard = Standard(t);
  size_t n = 0;
  size_t count_slot = 0;
  uint32_t count = 0;
  // The number of fields to write is known only after the loop but is the first thing the writer
  // reads, so its slot is reserved up front.
  if constexpr (kCache) {
    count_slot = cache->size();
    cache->Push(0);
  }
  const FieldInfo* fields = t.fields;
  // Table order decides the order of the output, since the writer follows the indexes recorded
  // here.
  for (uint32_t i = 0, end = t.field_count; i < end; ++i) {
    const FieldInfo& f = fields[i];
    const void* v = base + f.offset;
    size_t m;
    switch (CodeOf(f)) {
      case Plain(Kind::kString):
      case Plain(Kind::kBytes): {
        size_t len = As<std::string>(v).size();
        // Skipping before anything is pushed means the writer does not see the field at all.
        if (len == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(len) + len;
        break;
      }
      case Plain(Kind::kBool):
        if (!As<bool>(v) && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 1;
        break;
      case Plain(Kind::kInt32):
      case Plain(Kind::kEnum): {
        int32_t x = As<int32_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        // Widened through int64 as in ScalarValueSize, so a negative value counts ten bytes.
        m = KeySize(f.number) + VarintSize(static_cast<uint64_t>(static_cast<int64_t>(x)));
        break;
      }
      case Plain(Kind::kSint32): {
        int32_t x = As<int32_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(Zig32(x));
        break;
      }
      case Plain(Kind::kUint32): {
        uint32_t x = As<uint32_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(x);
        break;
      }
      // Both kinds can be read as uint64_t: C++ allows access through the unsigned counterpart of
      // a type, and the varint is the same for equal bits.
      case Plain(Kind::kInt64):
      case Plain(Kind::kUint64): {
        uint64_t x = As<uint64_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(x);
        break;
      }
      case Plain(Kind::kSint64): {
        int64_t x = As<int64_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(Zig64(x));
        break;
      }
      case Plain(Kind::kFixed32):
      case Plain(Kind::kSfixed32):
        // Fixed-width integers of either sign are zero exactly when their bits are, so one
        // unsigned test serves both kinds.
        if (As<uint32_t>(v) == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 4;
        break;
      case Plain(Kind::kFixed64):
      case Plain(Kind::kSfixed64):
        if (As<uint64_t>(v) == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 8;
        break;
      case Plain(Kind::kFloat):
        if (FloatIsZero(As<float>(v), standard) && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 4;
        break;
      case Plain(Kind::kDouble):
        if (DoubleIsZero(As<double>(v), standard) && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 8;
        break;
      default:
        // The test comes before the index is pushed, so in the usual empty case there is nothing
        // to take back.
        if (NothingToWrite(f, v)) continue;
        if constexpr (!kCache) {
          n += FieldSize(f, msg, nullptr);
        } else {
          // The index goes in before the field is sized, so that it stands ahead of the sizes the
          // field nests. WriteMessage reads the index first and hands the rest to WriteField.
          size_t index_slot = cache->size();
          cache->Push(i);
          m = FieldSize(f, msg, cache);
          // A cache just one longer than before means that nothing followed the index, so removing
          // the last entry removes exactly that index. Had nested sizes been pushed, the field
          // would have to stay listed for the writer to consume them.
          if (m == 0 && cache->size() == index_slot + 1) {
            cache->Pop();  // nothing to write and nothing nested
          } else {
            ++count;
            n += m;
          }
        }
        // This branch has done its own adding and counting; going on to the shared tail would
        // count the field twice.
        continue;
    }
    // A plain scalar leaves just its index. Its value is read again from the record when writing,
    // so the record must not change between the passes.
    if constexpr (kCache) {
      cache->Push(i);
      ++count;
    }
    n += m;
  }
  // Example: field 1 is the string "ab" and field 2 a nested record whose field 1 is a true bool.
  // The cache reads 2, 0, 1, 2, 1, 0: two fields, index 0, index 1, nested length 2, one nested
  // field, its index 0. The size returned is 4 + 4 = 8.
  if constexpr (kCache) (*cache)[count_slot] = count;
  return n;
}

// ----- encode --------------------------------------------------------------------------------

// The write cursor and the replay of the size pass. Hot loops copy p and c into locals (byte
// stores may alias any member) and put them back around calls.
struct Writer {
  // No write checks for the end of the buffer. The buffer must hold at least the bytes the size
  // pass counted.
  uint8_t* p;
  // Reads straight from the cache's array, which must neither grow nor be freed while the writer
  // is in use.
  const uint32_t* c;
  // Set before a write function returns false, which is why the marshal functions can dereference
  // it on failure. An invalid time is what sets it.
  std::optional<Error> error;
  // Entries have no markers, so each call must match one value pushed by the size pass. One too
  // many or too few shifts everything that follows.
  uint32_t Take() { return *c++; }
};

// Field 2 with the length-delimited wire type 2 gives (2 << 3) | 2 = 0x12.
inline uint8_t* PutKey(uint8_t* p, uint32_t number, WireType wt) {
  return PutVarint(p, (static_cast<uint64_t>(number) << 3) | wt);
}

// Shifting out the low byte first gives little-endian output on any host: 0x01020304 is written as
// 04 03 02 01.
inline uint8_t* PutFixed32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
  return p;
}
inline uint8_t* PutFixed64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
  return p;
}

// Copies n bytes; short runs (most names, keys and values) without a call into the library:
// two overlapping loads and stores of one width cover any length from that width to twice it.
inline void CopyBytes(uint8_t* d, const char* s, size_t n) {
  if (n > 16) {
    std::memcpy(d, s, n);
  } else if (n >= 8) {
    // For 11 bytes, the first load covers bytes 0 to 7 and the second bytes 3 to 10; the overlap
    // is written twice with the same values.
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    // Covers lengths 1 to 3 without a branch: length 3 writes positions 0, 1, 2; length 2 writes
    // 0, 1, 1; length 1 writes position 0 three times.
    d[0] = static_cast<uint8_t>(s[0]);
    d[n / 2] = static_cast<uint8_t>(s[n / 2]);
    d[n - 1] = static_cast<uint8_t>(s[n - 1]);
  }
}

inline uint8_t* PutString(uint8_t* p, const std::string& s) {
  p = PutVarint(p, s.size());
  CopyBytes(p, s.data(), s.size());
  return p + s.size();
}

// Must write exactly the bytes ScalarValueSize counts for the same kind, because the buffer and
// the enclosing lengths come from there. A change to the encoding of a kind has to be made in
// both.
[[gnu::always_inline]] inline uint8_t* PutScalar(uint8_t* p, Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: *p++ = As<bool>(v) ? 1 : 0; return p;
    case Kind::kInt32:
    case Kind::kEnum:
      return PutVarint(p, static_cast<uint64_t>(static_cast<int64_t>(As<int32_t>(v))));
    case Kind::kSint32: return PutVarint(p, Zig32(As<int32_t>(v)));
    case Kind::kUint32: return PutVarint(p, As<uint32_t>(v));
    case Kind::kInt64: return PutVarint(p, static_cast<uint64_t>(As<int64_t>(v)));
    case Kind::kSint64: return PutVarint(p, Zig64(As<int64_t>(v)));
    case Kind::kUint64: return PutVarint(p, As<uint64_t>(v));
    case Kind::kFixed32:
    case Kind::kSfixed32:
      return PutFixed32(p, As<uint32_t>(v));
    case Kind::kFloat: {
      // The bits are copied rather than converted, so NaN payloads and the sign of zero reach the
      // output unchanged.
      uint32_t bits;
      std::memcpy(&bits, v, 4);
      return PutFixed32(p, bits);
    }
    case Kind::kFixed64:
    case Kind::kSfixed64:
      return PutFixed64(p, As<uint64_t>(v));
    case Kind::kDouble: {
      uint64_t bits;
      std::memcpy(&bits, v, 8);
      return PutFixed64(p, bits);
    }
    case Kind::kString:
    case Kind::kBytes:
      return PutString(p, As<std::string>(v));
    default: return p;
  }
}

// Declared ahead because writing recurses like sizing: a nested record's field leads back to the
// record writer.
bool WriteMessage(Writer& w, const MessageTable& t, const void* msg);

// Writes the length and the body of a time, with nothing taken from the cache. The caller has
// already put the key.
bool WriteTime(Writer& w, const Time& t, bool k8s) {
  if (k8s && t.IsZero()) {
    *w.p++ = 0;
    return true;
  }
  // The size pass counted an invalid time as empty instead of failing, so this is where it turns
  // into an error. The output is unfinished at this point and the caller gives it up.
  if (auto err = CheckTimestamp(t.seconds, t.nanos)) {
    w.error = *err;
    return false;
  }
  w.p = PutVarint(w.p, TimestampSize(t.seconds, t.nanos));
  // Zero parts are left out, so the Unix epoch is a lone length byte of 0, and five seconds past
  // it is 02 08 05. The bytes 0x08 and 0x10 are the varint tags of fields 1 and 2.
  if (t.seconds != 0) {
    *w.p++ = 0x08;
    w.p = PutVarint(w.p, static_cast<uint64_t>(t.seconds));
  }
  if (t.nanos != 0) {
    *w.p++ = 0x10;
    // Nanoseconds are an int32 and widened with their sign like any other int32 field.
    w.p = PutVarint(w.p, static_cast<uint64_t>(static_cast<int64_t>(t.nanos)));
  }
  return true;
}

// Writes the value of one element (no key).
inline bool WriteElement(Writer& w, const FieldInfo& f, const void* v) {
  if (f.kind == Kind::kMessage) {
    // Takes the record's length; the next cache entry is then its field count, which WriteMessage
    // takes first.
    w.p = PutVarint(w.p, w.Take());
    return WriteMessage(w, *f.message, v);
  }
  if (f.kind == Kind::kTime) return WriteTime(w, As<Time>(v), f.flags & kK8sTime);
  w.p = PutScalar(w.p, f.kind, v);
  return true;
}

template <class T>
void WritePacked(Writer& w, const FieldInfo& f, const void* slot) {
  uint8_t* p = w.p;
  // A vector<bool> stores packed bits and has no bool objects to point at, so its elements are
  // copied out instead of being passed to PutScalar by address.
  if constexpr (std::is_same_v<T, bool>) {
    for (bool v : As<std::vector<bool>>(slot)) *p++ = v ? 1 : 0;
  } else {
    for (const T& v : As<std::vector<T>>(slot)) p = PutScalar(p, f.kind, &v);
  }
  w.p = p;
}

template <class T>
void WriteUnpacked(Writer& w, const FieldInfo& f, const void* slot, WireType wt) {
  uint8_t* p = w.p;
  for (const auto& v : As<std::vector<T>>(slot)) {
    // Each element carries its own key, with the wire type the caller worked out once for the
    // list.
    p = PutKey(p, f.number, wt);
    if constexpr (std::is_same_v<T, bool>) *p++ = v ? 1 : 0;
    else p = PutScalar(p, f.kind, &v);
  }
  w.p = p;
}

bool WriteRepeated(Writer& w, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) {
    const MessageOps* ops = f.message->ops;
    size_t count = ops->list_size(slot);
    // Nothing was pushed for an empty list, and there is no element 0 to ask for.
    if (count == 0) return true;
    const char* e = static_cast<const char*>(ops->list_at(const_cast<void*>(slot), 0));
    for (size_t i = 0; i < count; ++i, e += ops->size) {
      w.p = PutKey(w.p, f.number, kLen);
      w.p = PutVarint(w.p, w.Take());
      if (!WriteMessage(w, *f.message, e)) return false;
    }
    return true;
  }
  if (f.kind == Kind::kTime) {
    for (const Time& t : As<std::vector<Time>>(slot)) {
      w.p = PutKey(w.p, f.number, kLen);
      // Stops at the first invalid time; its error is already in the writer.
      if (!WriteTime(w, t, f.flags & kK8sTime)) return false;
    }
    return true;
  }
  WireType wt = WireTypeOf(f.kind);
  if (f.flags & kPacked) {
    // Worked out afresh, as the size pass did not cache it. An empty list writes no key, matching
    // the 0 that RepeatedSize gave.
    size_t payload = PackedPayloadSize(f, slot);
    if (!payload) return true;
    w.p = PutKey(w.p, f.number, kLen);
    w.p = PutVarint(w.p, payload);
    switch (f.kind) {
      case Kind::kBool: WritePacked<bool>(w, f, slot); break;
      case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
        WritePacked<int32_t>(w, f, slot); break;
      case Kind::kUint32: case Kind::kFixed32: WritePacked<uint32_t>(w, f, slot); break;
      case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: WritePacked<int64_t>(w, f, slot); break;
      case Kind::kUint64: case Kind::kFixed64: WritePacked<uint64_t>(w, f, slot); break;
      case Kind::kFloat: WritePacked<float>(w, f, slot); break;
      case Kind::kDouble: WritePacked<double>(w, f, slot); break;
      default: break;
    }
    return true;
  }
  switch (f.kind) {
    case Kind::kBool: WriteUnpacked<bool>(w, f, slot, wt); break;
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      WriteUnpacked<int32_t>(w, f, slot, wt); break;
    case Kind::kUint32: case Kind::kFixed32: WriteUnpacked<uint32_t>(w, f, slot, wt); break;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: WriteUnpacked<int64_t>(w, f, slot, wt); break;
    case Kind::kUint64: case Kind::kFixed64: WriteUnpacked<uint64_t>(w, f, slot, wt); break;
    case Kind::kFloat: WriteUnpacked<float>(w, f, slot, wt); break;
    case Kind::kDouble: WriteUnpacked<double>(w, f, slot, wt); break;
    case Kind::kString: case Kind::kBytes: WriteUnpacked<std::string>(w, f, slot, wt); break;
    default: break;
  }
  return true;
}

// What every entry of one map shares, worked out once per map rather than per entry.
struct MapWriteCtx {
  Writer* w;
  const FieldInfo* f;
  const FieldInfo* vf;  // the value's field in the entry
  Kind key_kind;
  uint8_t key_tag;      // field 1 with the key's wire type
  uint8_t value_tag;    // field 2 with the value's wire type
  bool ok;
};

// Writes a field that is not a plain scalar (the size pass found it non-empty or nesting).
bool WriteField(Writer& w, const FieldInfo& f, const void* msg) {
  // Finds the field again from its offset and takes the same branches by card as FieldSize. Each
  // branch here must consume exactly the cache entries its counterpart pushed.
  const void* slot = static_cast<const char*>(msg) + f.offset;
  switch (f.card) {
    case Card::kScalar:  // records and times
      w.p = PutKey(w.p, f.number, kLen);
      return WriteElement(w, f, slot);
    case Card::kOptional: {
      const void* v = f.kind == Kind::kMessage ? PtrGet(slot) : OptionalValue(f.kind, slot);
      // An absent value was not listed by the size pass; the test keeps a null from being
      // followed.
      if (!v) return true;
      w.p = PutKey(w.p, f.number, WireTypeOf(f.kind));
      return WriteElement(w, f, v);
    }
    case Card::kRepeated: return WriteRepeated(w, f, slot);
    case Card::kMap: {
      const FieldInfo& kf = f.message->fields[0];
      const FieldInfo& vf = f.message->fields[1];
      // Both tags are made as number << 3 | wire type: a string key gives 8 | 2 = 0x0a and a
      // varint value 16 | 0 = 0x10. They stay below 128, so a single byte is a complete key.
      MapWriteCtx ctx{&w, &f, &vf, kf.kind, static_cast<uint8_t>(8 | WireTypeOf(kf.kind)),
                      static_cast<uint8_t>(16 | WireTypeOf(vf.kind)), true};
      f.map->each(slot, &ctx, [](void* c, const void* k, const void* v) {
        auto* x = static_cast<MapWriteCtx*>(c);
        // The callback returns nothing and so cannot stop the walk. After a failure the remaining
        // entries are passed over without writing.
        if (!x->ok) return;
        Writer& w = *x->w;
        uint8_t* p = PutKey(w.p, x->f->number, kLen);
        // The entry's length comes first in the cache, ahead of the sizes of a record value, which
        // WriteElement takes further down.
        p = PutVarint(p, w.Take());
        *p++ = x->key_tag;
        p = PutScalar(p, x->key_kind, k);
        if (x->vf->kind == Kind::kMessage) {
          const void* rec = PtrGet(v);
          w.p = p;
          // A null record leaves an entry with just its key, as EntryPayloadSize counted it.
          if (rec) {
            *w.p++ = x->value_tag;
            x->ok = WriteElement(w, *x->vf, rec);
          }
        } else {
          *p++ = x->value_tag;
          w.p = PutScalar(p, x->vf->kind, v);
        }
      });
      return ctx.ok;
    }
  }
  return true;
}

// Writes the fields the size pass listed, in its order. Plain scalars were tested there and
// are written without a second look.
bool WriteMessage(Writer& w, const MessageTable& t, const void* msg) {
  const char* base = static_cast<const char*>(msg);
  const FieldInfo* fields = t.fields;
  uint8_t* p = w.p;
  const uint32_t* c = w.c;
  // The count is the first entry of the record's run in the cache; each index is followed by
  // whatever its field nests.
  uint32_t count = *c++;
  for (; count; --count) {
    const FieldInfo& f = fields[*c++];
    const void* v = base + f.offset;
    switch (CodeOf(f)) {
      case Plain(Kind::kString):
      case Plain(Kind::kBytes):
        p = PutKey(p, f.number, kLen);
        p = PutString(p, As<std::string>(v));
        break;
      case Plain(Kind::kBool):
        p = PutKey(p, f.number, kVarint);
        *p++ = As<bool>(v) ? 1 : 0;
        break;
      case Plain(Kind::kInt32):
      case Plain(Kind::kEnum):
        p = PutKey(p, f.number, kVarint);
        p = PutVarint(p, static_cast<uint64_t>(static_cast<int64_t>(As<int32_t>(v))));
        break;
      case Plain(Kind::kSint32):
        p = PutKey(p, f.number, kVarint);
        p = PutVarint(p, Zig32(As<int32_t>(v)));
        break;
      case Plain(Kind::kUint32):
        p = PutKey(p, f.number, kVarint);
        p = PutVarint(p, As<uint32_t>(v));
        break;
      case Plain(Kind::kInt64):
      case Plain(Kind::kUint64):
        p = PutKey(p, f.number, kVarint);
        p = PutVarint(p, As<uint64_t>(v));
        break;
      case Plain(Kind::kSint64):
        p = PutKey(p, f.number, kVarint);
        p = PutVarint(p, Zig64(As<int64_t>(v)));
        break;
      // Float joins the fixed 32-bit integers here because size and key are alike; PutScalar tells
      // them apart by kind.
      case Plain(Kind::kFixed32):
      case Plain(Kind::kSfixed32):
      case Plain(Kind::kFloat):
        p = PutKey(p, f.number, kFixed32);
        p = PutScalar(p, f.kind, v);
        break;
      case Plain(Kind::kFixed64):
      case Plain(Kind::kSfixed64):
      case Plain(Kind::kDouble):
        p = PutKey(p, f.number, kFixed64);
        p = PutScalar(p, f.kind, v);
        break;
      default:
        w.p = p;
        w.c = c;
        if (!WriteField(w, f, msg)) return false;
        p = w.p;
        c = w.c;
        break;
    }
  }
  // Puts the cursors back behind this record, so that the enclosing one goes on from there.
  w.p = p;
  w.c = c;
  return true;
}

}  // namespace

// Needs no cache and so takes no lease. It reports no errors: an invalid time is counted as an
// empty one, and it takes Marshal or MarshalTo to find it.
size_t Size(const MessageTable& t, const void* msg) { return msg ? MessageSize<false>(t, msg, nullptr) : 0; }

// Returns the number of bytes written, 0 for a null record. If an invalid time turns up, the error
// comes back after part of buf may have been overwritten.
Result<size_t> MarshalTo(const MessageTable& t, const void* msg, uint8_t* buf, size_t cap) {
  if (!msg) return 0;
  CacheLease lease;
  SizeCache& cache = *lease;
  size_t n = MessageSize<true>(t, msg, &cache);
  // The one bounds check for the whole write, so it has to come before the first byte. When it
  // fails, buf is untouched.
  if (n > cap) return utils::Failf("proto: buffer of {} bytes too small for {} bytes", cap, n);
  // The cache pointer is taken now that the size pass is over and the array can no longer move.
  Writer w{buf, cache.data(), std::nullopt};
  if (!WriteMessage(w, t, msg)) return std::unexpected(*w.error);
  assert(static_cast<size_t>(w.p - buf) == n && "the writer wrote what the size pass counted");
  return static_cast<size_t>(w.p - buf);
}

Result<std::string> Marshal(const MessageTable& t, const void* msg) {
  if (!msg) return std::string();
  CacheLease lease;
  SizeCache& cache = *lease;
  size_t n = MessageSize<true>(t, msg, &cache);
  // The output pointer is set later, inside the callback, which is where the string's buffer
  // becomes known.
  Writer w{nullptr, cache.data(), std::nullopt};
  bool ok = true;
  std::string out;
  // Written in place: no zero fill of a buffer that is overwritten whole.
  out.resize_and_overwrite(n, [&](char* buf, size_t) {
    w.p = reinterpret_cast<uint8_t*>(buf);
    ok = WriteMessage(w, t, msg);
    assert((!ok || static_cast<size_t>(w.p - reinterpret_cast<uint8_t*>(buf)) == n) &&
           "the writer wrote what the size pass counted");
    // The returned count becomes the string's length. A failed write gives 0, so the unfinished
    // bytes do not become part of the string.
    return ok ? n : 0;
  });
  if (!ok) return std::unexpected(*w.error);
  return out;
}

// ----- skip ----------------------------------------------------------------------------------

namespace {

// The common skipper at data[start]: the end position of the field (not checked against the
// input's length for wire types 1, 2 and 5; the caller does that). Groups are followed without
// recursion, so no input can exhaust the stack.
Result<uint64_t> SkipAt(std::string_view data, size_t start) {
  size_t pos = start;
  uint64_t key;
  // The first key is read here and later ones at the end of the loop. A plain field thus goes
  // round once, and a group goes round until it is closed.
  if (auto s = ReadVarint(data, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
  uint64_t depth = 0;  // open groups
  uint64_t p = pos;
  for (;;) {
    uint32_t wt = key & 7;
    switch (wt) {
      case kVarint: {
        uint64_t v;
        size_t q = p;
        if (auto s = ReadVarint(data, &q, &v); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
        p = q;
        break;
      }
      // May step past the end of the input. Inside a group this is caught before the next key is
      // read; outside one, the caller compares the returned position.
      case kFixed64: p += 8; break;
      case kLen: {
        uint64_t len;
        size_t q = p;
        if (auto s = ReadVarint(data, &q, &len); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
        // A length beyond the signed 64-bit range is reported as negative. It is tested before the
        // sum, so that q + len cannot wrap around in 64 bits.
        if (len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
            q + len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
          return std::unexpected(ErrNegativeLength());
        p = q + len;
        break;
      }
      case kStartGroup: ++depth; break;
      case kEndGroup:  // closes the innermost group; alone it is a field without content
        if (depth > 0) --depth;
        break;
      case kFixed32: p += 4; break;
      default: return utils::Failf("proto: illegal wireType {}", wt);
    }
    // Depth 0 means that a single field or the outermost group is complete. For a group holding
    // one varint, the depth goes to 1, stays 1 over the varint and drops to 0 at the end key,
    // where the position is returned.
    if (depth == 0) return p;
    // Inside a group: the next key (the end-group key's number is not compared).
    size_t q = p;
    // A fixed-width or length-delimited field within the group may have moved p beyond the data,
    // so this is tested before reading on.
    if (p > data.size()) return std::unexpected(ErrUnexpectedEOF());
    if (auto s = ReadVarint(data, &q, &key); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
    p = q;
  }
}

}  // namespace

// The data must start at a field's key. The result can lie beyond data.size() for a truncated
// field, so compare the two before moving on by it.
Result<size_t> SkipField(std::string_view data) {
  auto end = SkipAt(data, 0);
  if (!end) return std::unexpected(end.error());
  return static_cast<size_t>(*end);
}

// ----- decode --------------------------------------------------------------------------------

namespace {

// Bounds the recursion of the decoder and with it the stack. The outermost record has depth 0, so
// 1000 nested levels are accepted and the next one is refused.
constexpr int kMaxDepth = 1000;

struct Decoder {
  std::string_view data;
  int depth = 0;
};

// Declared ahead since the readers of times, lists, map entries and single fields all come back to
// it for nested records.
Result<void> DecodeMessage(const MessageTable& t, void* msg, std::string_view data, int depth);

inline Error IllegalTag(const MessageTable& t, int32_t number, uint64_t key) {
  // The table's flag decides whether the message shows the whole key or just its wire type in the
  // last place.
  uint64_t second = (t.flags & kIllegalTagWholeKey) ? key : (key & 7);
  return Error(fmt::format("proto: {}: illegal tag {} (wire type {})", t.error_name, number, second));
}

// Reads a length-delimited payload at *pos.
inline Result<std::string_view> ReadPayload(std::string_view data, size_t* pos) {
  uint64_t len;
  if (auto s = ReadVarint(data, pos, &len); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
  // The same range rule as in SkipAt. Testing the length first keeps the sum below from wrapping.
  if (len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
      *pos + len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return std::unexpected(ErrNegativeLength());
  if (*pos + len > data.size()) return std::unexpected(ErrUnexpectedEOF());
  // The payload is a view into the input, not a copy, so it is usable only as long as the input
  // is. The position then moves behind it, to the next field.
  std::string_view payload = data.substr(*pos, len);
  *pos += len;
  return payload;
}

// Reads one scalar value of kind k into v (no wire-type check).
inline Result<void> ReadScalar(std::string_view data, size_t* pos, Kind k, void* v) {
  uint64_t x = 0;
  // Kinds with a width or length of their own are read and returned from this first switch; the
  // rest share one varint read below. The target must have the C++ type that goes with the kind.
  switch (k) {
    case Kind::kFixed32:
    case Kind::kSfixed32:
    case Kind::kFloat: {
      if (*pos + 4 > data.size()) return std::unexpected(ErrUnexpectedEOF());
      // Assembled from the low byte up, so the result does not depend on the host's byte order.
      // Copying the bits out serves integers and floats alike.
      uint32_t bits = 0;
      for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(data[*pos + i])) << (8 * i);
      *pos += 4;
      std::memcpy(v, &bits, 4);
      return {};
    }
    case Kind::kFixed64:
    case Kind::kSfixed64:
    case Kind::kDouble: {
      if (*pos + 8 > data.size()) return std::unexpected(ErrUnexpectedEOF());
      uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(static_cast<uint8_t>(data[*pos + i])) << (8 * i);
      *pos += 8;
      std::memcpy(v, &bits, 8);
      return {};
    }
    case Kind::kString:
    case Kind::kBytes: {
      auto payload = ReadPayload(data, pos);
      if (!payload) return std::unexpected(payload.error());
      // Assigning replaces the old contents, so of several occurrences of a string field the last
      // one stands.
      static_cast<std::string*>(v)->assign(payload->data(), payload->size());
      return {};
    }
    default: break;
  }
  if (auto s = ReadVarint(data, pos, &x); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
  switch (k) {
    case Kind::kBool: *static_cast<bool*>(v) = x != 0; break;
    // Keeps the low 32 bits. The ten-byte form of -1 is cut to 0xFFFFFFFF, which an int32 member
    // then reads as -1 again.
    case Kind::kInt32:
    case Kind::kEnum:
    case Kind::kUint32:
      *static_cast<uint32_t*>(v) = static_cast<uint32_t>(x);
      break;
    case Kind::kSint32: *static_cast<int32_t*>(v) = Unzig32(static_cast<uint32_t>(x)); break;
    case Kind::kInt64:
    case Kind::kUint64:
      *static_cast<uint64_t*>(v) = x;
      break;
    case Kind::kSint64: *static_cast<int64_t*>(v) = Unzig64(x); break;
    default: break;
  }
  return {};
}

// Reads a Timestamp payload into a time (replacing it whole) after the range test.
Result<void> ReadTime(std::string_view payload, Time* out, int depth, bool k8s) {
  // The counterpart of the empty record that WriteTime puts out for a zero Kubernetes time.
  // Without this case it would be decoded as the Unix epoch.
  if (k8s && payload.empty()) {
    *out = Time{};
    return {};
  }
  Timestamp ts;
  // Decodes into a fresh timestamp, so an earlier time does not show through where the payload
  // leaves a part out. The output is assigned only after the range test and keeps its old value on
  // failure.
  if (auto r = DecodeMessage(Timestamp::kTable, &ts, payload, depth + 1); !r) return r;
  if (auto err = CheckTimestamp(ts.seconds, ts.nanos)) return std::unexpected(*err);
  *out = Time::Unix(ts.seconds, ts.nanos);
  return {};
}

template <class T>
Result<void> ReadRepeatedScalar(std::string_view data, size_t* pos, const FieldInfo& f, void* slot,
                                uint32_t wt) {
  auto& list = *static_cast<std::vector<T>*>(slot);
  // Packed and single values are both accepted, whatever the field's own flag says, as protobuf
  // asks of readers. Strings and bytes are excluded because this wire type is already that of one
  // element.
  if (wt == kLen && f.kind != Kind::kString && f.kind != Kind::kBytes) {
    auto payload = ReadPayload(data, pos);
    if (!payload) return std::unexpected(payload.error());
    // Counts the values first so that the list is allocated once. The last byte of a varint is the
    // one without the high bit: in 01 AC 02 the bytes 01 and 02 qualify, giving two values, 1 and
    // 300. Later runs use the vector's ordinary growth.
    if (list.empty()) {
      size_t count = 0;
      WireType ewt = WireTypeOf(f.kind);
      if (ewt == kFixed32) count = payload->size() / 4;
      else if (ewt == kFixed64) count = payload->size() / 8;
      else
        for (char c : *payload) count += static_cast<uint8_t>(c) < 0x80;
      list.reserve(count);
    }
    size_t p = 0;
    // Values are read against the payload, not the whole input, so one that crosses the end of the
    // run is an error. Values read before it stay in the list.
    while (p < payload->size()) {
      T v{};
      if (auto r = ReadScalar(*payload, &p, f.kind, &v); !r) return r;
      list.push_back(v);
    }
    return {};
  }
  // Read into a local first, so that a failed read adds no element.
  T v{};
  if (auto r = ReadScalar(data, pos, f.kind, &v); !r) return r;
  list.push_back(std::move(v));
  return {};
}

Result<void> ReadRepeated(std::string_view data, size_t* pos, const FieldInfo& f, void* slot, uint32_t wt,
                          int depth) {
  switch (f.kind) {
    case Kind::kMessage: {
      auto payload = ReadPayload(data, pos);
      if (!payload) return std::unexpected(payload.error());
      // The element is added first and decoded in place, so a failure leaves it in the list partly
      // filled.
      void* elem = f.message->ops->list_push(slot);
      return DecodeMessage(*f.message, elem, *payload, depth + 1);
    }
    case Kind::kTime: {
      auto payload = ReadPayload(data, pos);
      if (!payload) return std::unexpected(payload.error());
      auto& list = *static_cast<std::vector<Time>*>(slot);
      Time t;
      if (auto r = ReadTime(*payload, &t, depth, f.flags & kK8sTime); !r) return r;
      list.push_back(t);
      return {};
    }
    case Kind::kBool: return ReadRepeatedScalar<bool>(data, pos, f, slot, wt);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return ReadRepeatedScalar<int32_t>(data, pos, f, slot, wt);
    case Kind::kUint32: case Kind::kFixed32: return ReadRepeatedScalar<uint32_t>(data, pos, f, slot, wt);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      return ReadRepeatedScalar<int64_t>(data, pos, f, slot, wt);
    case Kind::kUint64: case Kind::kFixed64: return ReadRepeatedScalar<uint64_t>(data, pos, f, slot, wt);
    case Kind::kFloat: return ReadRepeatedScalar<float>(data, pos, f, slot, wt);
    case Kind::kDouble: return ReadRepeatedScalar<double>(data, pos, f, slot, wt);
    case Kind::kString: case Kind::kBytes: return ReadRepeatedScalar<std::string>(data, pos, f, slot, wt);
  }
  return {};
}

// Owns a map entry's key and value while the entry is read.
struct EntryTemp {
  const MapOps* ops;
  void* key;
  void* value;
  // Runs on every way out of ReadEntry, after a successful insert too, so insert must leave both
  // objects fit to be freed.
  ~EntryTemp() {
    if (key) ops->free_key(key);
    if (value) ops->free_value(value);
  }
};

// One map entry: fields told apart by number alone (1 key, 2 value, each read by its kind
// whatever wire type the tag carries); anything else skipped; every part within the entry.
Result<void> ReadEntry(std::string_view entry, const FieldInfo& f, void* slot, int depth) {
  const MessageTable& et = *f.message;
  const FieldInfo& kf = et.fields[0];
  const FieldInfo& vf = et.fields[1];
  // Starting from a new key and value means that an entry lacking one of them still works: the
  // missing part stays as new_key or new_value made it. Even an empty entry is inserted.
  EntryTemp tmp{f.map, f.map->new_key(), f.map->new_value()};
  size_t pos = 0;
  while (pos < entry.size()) {
    // SkipAt reads the key itself, so the position before the key is kept for it.
    size_t start = pos;
    uint64_t key;
    if (auto s = ReadVarint(entry, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
    uint64_t number = key >> 3;
    if (number == 1) {
      if (auto r = ReadScalar(entry, &pos, kf.kind, tmp.key); !r) return r;
    } else if (number == 2) {
      if (vf.kind == Kind::kMessage) {
        auto payload = ReadPayload(entry, &pos);
        if (!payload) return std::unexpected(payload.error());
        void** rec = static_cast<void**>(tmp.value);
        // The record is made when the first value field turns up. A second value field in the same
        // entry is merged into it.
        if (!*rec) *rec = vf.message->ops->create();
        if (auto r = DecodeMessage(*vf.message, *rec, *payload, depth + 1); !r) return r;
      } else {
        if (auto r = ReadScalar(entry, &pos, vf.kind, tmp.value); !r) return r;
      }
    } else {
      auto end = SkipAt(entry, start);
      if (!end) return std::unexpected(end.error());
      // SkipAt does not check the end of some wire types, so an unknown field that runs over the
      // entry is caught here.
      if (*end > entry.size()) return std::unexpected(ErrUnexpectedEOF());
      pos = *end;
    }
  }
  // The map is touched only after the whole entry has been read, so a bad entry adds nothing to
  // it.
  f.map->insert(slot, tmp.key, tmp.value);
  return {};
}

Result<void> DecodeField(std::string_view data, size_t* pos, const MessageTable& t, const FieldInfo& f,
                         void* msg, uint32_t wt, int depth) {
  void* slot = static_cast<char*>(msg) + f.offset;
  WireType want = WireTypeOf(f.kind);
  // A map takes length-delimited entries alone. A repeated int32 takes wire type 0 for one value
  // or 2 for a packed run; a repeated string takes just 2, as that is its own type.
  bool ok = f.card == Card::kMap ? wt == kLen
                                 : wt == want || (f.card == Card::kRepeated && wt == kLen && want != kLen);
  if (!ok) return utils::Failf("proto: wrong wireType = {} for field {}", wt, f.member);
  (void)t;
  switch (f.card) {
    case Card::kScalar:
      if (f.kind == Kind::kMessage) {
        auto payload = ReadPayload(data, pos);
        if (!payload) return std::unexpected(payload.error());
        // Decodes into the record already in place, so a second occurrence of the field is merged
        // with the first rather than replacing it.
        return DecodeMessage(*f.message, slot, *payload, depth + 1);
      }
      if (f.kind == Kind::kTime) {
        auto payload = ReadPayload(data, pos);
        if (!payload) return std::unexpected(payload.error());
        return ReadTime(*payload, static_cast<Time*>(slot), depth, f.flags & kK8sTime);
      }
      if (f.presence) {  // bytes: an empty occurrence is present and empty
        auto r = ReadScalar(data, pos, f.kind, slot);
        // Updated only after a good read. The cast means that a scalar field with presence has to
        // be one held as a std::string.
        if (r) SetPresentEmpty(msg, f, static_cast<std::string*>(slot)->empty());
        return r;
      }
      return ReadScalar(data, pos, f.kind, slot);
    case Card::kOptional:
      if (f.kind == Kind::kMessage) {
        auto payload = ReadPayload(data, pos);
        if (!payload) return std::unexpected(payload.error());
        void** rec = static_cast<void**>(slot);
        // The record is made on first arrival and reused afterwards, which merges repeated
        // occurrences. It stays attached to the message even if decoding it fails.
        if (!*rec) *rec = f.message->ops->create();
        return DecodeMessage(*f.message, *rec, *payload, depth + 1);
      }
      if (f.kind == Kind::kTime) {
        auto payload = ReadPayload(data, pos);
        if (!payload) return std::unexpected(payload.error());
        auto& opt = *static_cast<std::optional<Time>*>(slot);
        // ReadTime needs an existing object to write to. If it fails, the member is left present
        // with the value it had before the call.
        if (!opt) opt.emplace();
        return ReadTime(*payload, &*opt, depth, f.flags & kK8sTime);
      }
      // Each emplace discards the old value, so the last occurrence stands. It comes before the
      // read, so a failed read leaves the member present with a default value.
      switch (f.kind) {
        case Kind::kBool: return ReadScalar(data, pos, f.kind, &static_cast<std::optional<bool>*>(slot)->emplace());
        case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
          return ReadScalar(data, pos, f.kind, &static_cast<std::optional<int32_t>*>(slot)->emplace());
        case Kind::kUint32: case Kind::kFixed32:
          return ReadScalar(data, pos, f.kind, &static_cast<std::optional<uint32_t>*>(slot)->emplace());
        case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
          return ReadScalar(data, pos, f.kind, &static_cast<std::optional<int64_t>*>(slot)->emplace());
        case Kind::kUint64: case Kind::kFixed64:
          return ReadScalar(data, pos, f.kind, &static_cast<std::optional<uint64_t>*>(slot)->emplace());
        case Kind::kFloat: return ReadScalar(data, pos, f.kind, &static_cast<std::optional<float>*>(slot)->emplace());
        case Kind::kDouble:
          return ReadScalar(data, pos, f.kind, &static_cast<std::optional<double>*>(slot)->emplace());
        case Kind::kString: case Kind::kBytes:
          return ReadScalar(data, pos, f.kind, &static_cast<std::optional<std::string>*>(slot)->emplace());
        default: return {};
      }
    case Card::kRepeated: {
      auto r = ReadRepeated(data, pos, f, slot, wt, depth);
      // The bit only counts while the list is empty (an empty packed run adds nothing).
      if (f.presence && !ListEmpty(f, slot)) SetPresentEmpty(msg, f, false);
      return r;
    }
    case Card::kMap: {
      // One occurrence of the field carries one entry; a map of three entries arrives as three
      // fields.
      auto payload = ReadPayload(data, pos);
      if (!payload) return std::unexpected(payload.error());
      auto r = ReadEntry(*payload, f, slot, depth);
      if (f.presence && f.map->size(slot)) SetPresentEmpty(msg, f, false);
      return r;
    }
  }
  return {};
}

// Makes an optional member absent (the other members of a oneof group when one arrives).
void ClearOptional(const FieldInfo& g, void* msg) {
  void* slot = static_cast<char*>(msg) + g.offset;
  switch (g.kind) {
    case Kind::kMessage: {
      void** rec = static_cast<void**>(slot);
      // The message owns the record, so it is destroyed here, and the slot is then nulled so that
      // later reads see it as absent and do not follow a dangling pointer.
      if (*rec) g.message->ops->destroy(*rec);
      *rec = nullptr;
      return;
    }
    case Kind::kTime: static_cast<std::optional<Time>*>(slot)->reset(); return;
    case Kind::kBool: static_cast<std::optional<bool>*>(slot)->reset(); return;
    case Kind::kString: case Kind::kBytes: static_cast<std::optional<std::string>*>(slot)->reset(); return;
    case Kind::kFloat: static_cast<std::optional<float>*>(slot)->reset(); return;
    case Kind::kDouble: static_cast<std::optional<double>*>(slot)->reset(); return;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
      static_cast<std::optional<int64_t>*>(slot)->reset(); return;
    default: static_cast<std::optional<int32_t>*>(slot)->reset(); return;
  }
}

Result<void> DecodeMessage(const MessageTable& t, void* msg, std::string_view data, int depth) {
  // Tested on entry, which covers each way of nesting: records, times, list elements and map
  // values.
  if (depth > kMaxDepth) return utils::Fail("proto: exceeded maximum nesting depth");
  size_t pos = 0;
  // The record is not reset first: fields the data does not mention keep their values, which is
  // what makes decoding a merge.
  while (pos < data.size()) {
    size_t start = pos;
    uint64_t key;
    if (auto s = ReadVarint(data, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
    uint32_t wt = key & 7;
    // The number is cut to 32 bits and read as signed, so key 2 gives number 0 and a key of 2^34
    // gives a negative one. Both are refused by the test below.
    int32_t number = static_cast<int32_t>(static_cast<uint32_t>(key >> 3));
    // End keys of unknown groups are consumed by SkipAt, so one that shows up here has no open
    // group to close.
    if (wt == kEndGroup) return utils::Failf("proto: {}: wiretype end group for non-group", t.error_name);
    if (number <= 0) return std::unexpected(IllegalTag(t, number, key));
    const FieldInfo* f = FindField(t, number);
    if (f) {
      if (f->oneof) {  // a member of a oneof group replaces whichever member was set
        // Walks the whole table and leaves the arriving member alone, so a record member can still
        // merge with its earlier occurrence. The others are cleared before the new value is read
        // and stay cleared if that read fails.
        for (uint16_t i = 0; i < t.field_count; ++i)
          if (t.fields[i].oneof == f->oneof && &t.fields[i] != f) ClearOptional(t.fields[i], msg);
      }
      if (auto r = DecodeField(data, &pos, t, *f, msg, wt, depth); !r) return r;
      continue;
    }
    // Unknown fields are stepped over and not kept, so marshaling the record again does not bring
    // them back.
    auto end = SkipAt(data, start);
    if (!end) return std::unexpected(end.error());
    if (*end > data.size()) return std::unexpected(ErrUnexpectedEOF());
    pos = *end;
  }
  return {};
}

}  // namespace

// Merges into msg, so pass a fresh record to get just what the data holds. On an error, the fields
// decoded up to that point stay in msg.
Result<void> Unmarshal(const MessageTable& t, void* msg, std::string_view data) {
  return DecodeMessage(t, msg, data, 0);
}

}  // namespace tkctl::record
