// The binary form's writer: replays the size pass (binary_size.cc) and writes each listed
// field, so that one Marshal sizes and tests every field once.
#include <cassert>
#include <cstring>
#include <type_traits>
#include <vector>

#include "pkg/record/binary_internal.h"
#include "pkg/record/record.h"
#include "pkg/record/timestamp.h"

namespace tkctl::record {

using namespace binary_detail;

namespace {

// The write cursor and the replay of the size pass. Hot loops copy p and c into locals (byte
// stores may alias any member) and put them back around calls.
struct Writer {
  // There is no end pointer here. The writer does no bounds checks and relies on the buffer
  // holding the size counted beforehand.
  uint8_t* p;
  // Next unread entry of the size cache. Entries carry no labels, so they must be consumed in
  // exactly the order the size pass stored them.
  const uint32_t* c;
  // Set by WriteTime before it returns false. That is the only source of a false result, so the
  // two Marshal functions may dereference it on failure.
  std::optional<Error> error;
  uint32_t Take() { return *c++; }
};

// Field 5 with a length-delimited value gives 5 << 3 | 2 = 42, the single byte 0x2A. Widening
// before the shift keeps the top bits of a large number.
inline uint8_t* PutKey(uint8_t* p, uint32_t number, WireType wt) {
  return PutVarint(p, (static_cast<uint64_t>(number) << 3) | wt);
}

// Shifting puts the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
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
    // For n = 11 the loads cover bytes 0-7 and 3-10, so bytes 3-7 are simply written twice with
    // the same values.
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
    // Covers one to three bytes without a loop: n = 1 writes index 0 three times, n = 2 writes 0,
    // 1, 1 and n = 3 writes 0, 1, 2.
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

[[gnu::always_inline]] inline uint8_t* PutScalar(uint8_t* p, Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: *p++ = As<bool>(v) ? 1 : 0; return p;
    case Kind::kInt32:
    case Kind::kEnum:
      // Negative values are sign-extended to 64 bits and take ten bytes: -1 becomes nine bytes of
      // FF and then 01.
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
      uint32_t bits;
      // The bit pattern is copied, not converted, so negative zero and NaN payloads survive.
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

// Declared early because records nest: WriteMessage reaches WriteElement through WriteField, and
// WriteElement calls back into it.
bool WriteMessage(Writer& w, const MessageTable& t, const void* msg);

// Writes the length and body of a time. The caller has already written the key, so even an empty
// time must still put out its length byte.
bool WriteTime(Writer& w, const Time& t, bool k8s) {
  if (k8s && t.IsZero()) {
    *w.p++ = 0;
    return true;
  }
  int32_t nanos = k8s ? 0 : t.nanos;  // Kubernetes times carry whole seconds
  // A rejected time stops the whole write. Bytes already put out, including this field's key, stay
  // in the buffer, and the callers report an error instead of a length.
  if (auto err = CheckTimestamp(t.seconds, nanos)) {
    w.error = *err;
    return false;
  }
  // The size is worked out from the same truncated nanos that are written below, otherwise length
  // and body would disagree. One second and no nanos gives 02 08 01.
  w.p = PutVarint(w.p, TimestampSize(t.seconds, nanos));
  // A zero part is left out. The tag bytes are field 1 and field 2 as varints: 1 << 3 = 0x08 and 2
  // << 3 = 0x10.
  if (t.seconds != 0) {
    *w.p++ = 0x08;
    w.p = PutVarint(w.p, static_cast<uint64_t>(t.seconds));
  }
  if (nanos != 0) {
    *w.p++ = 0x10;
    w.p = PutVarint(w.p, static_cast<uint64_t>(static_cast<int64_t>(nanos)));
  }
  return true;
}

// Writes the value of one element (no key).
inline bool WriteElement(Writer& w, const MessageTable& t, const FieldInfo& f, const void* v) {
  if (f.kind == Kind::kMessage) {
    // The nested record's length sits in the cache just ahead of that record's own field list, so
    // it must be taken before WriteMessage starts reading.
    w.p = PutVarint(w.p, w.Take());
    return WriteMessage(w, *FieldMessage(t, f), v);
  }
  if (f.kind == Kind::kTime) return WriteTime(w, As<Time>(v), f.flags & kK8sTime);
  w.p = PutScalar(w.p, f.kind, v);
  return true;
}

// T only names the vector's element type, while f.kind still picks the encoding. That is how
// int32_t serves plain, zigzag, fixed and enum lists alike.
template <class T>
void WritePacked(Writer& w, const FieldInfo& f, const void* slot) {
  uint8_t* p = w.p;
  // std::vector<bool> holds bits rather than addressable bool objects, so its elements are read by
  // value instead of through a pointer.
  if constexpr (std::is_same_v<T, bool>) {
    for (bool v : As<std::vector<bool>>(slot)) *p++ = v ? 1 : 0;
  } else {
    for (const T& v : As<std::vector<T>>(slot)) p = PutScalar(p, f.kind, &v);
  }
  w.p = p;
}

// Every element gets its own key, and zero or empty elements are written too, so the list keeps
// its length and positions.
template <class T>
void WriteUnpacked(Writer& w, const FieldInfo& f, const void* slot, WireType wt) {
  uint8_t* p = w.p;
  for (const auto& v : As<std::vector<T>>(slot)) {
    p = PutKey(p, f.number, wt);
    if constexpr (std::is_same_v<T, bool>) *p++ = v ? 1 : 0;
    else p = PutScalar(p, f.kind, &v);
  }
  w.p = p;
}

bool WriteRepeated(Writer& w, const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) {
    const MessageTable& et = *FieldMessage(t, f);
    const ListOps* list = FieldList(t, f);
    const MessageOps* ops = et.ops;
    size_t count = list->size(slot);
    if (count == 0) return true;
    // Elements are walked as one contiguous array with a stride of ops->size. The empty list has
    // already returned, so element 0 exists when its address is asked for.
    const char* e = static_cast<const char*>(list->at(const_cast<void*>(slot), 0));
    for (size_t i = 0; i < count; ++i, e += ops->size) {
      w.p = PutKey(w.p, f.number, kLen);
      w.p = PutVarint(w.p, w.Take());
      if (!WriteMessage(w, et, e)) return false;
    }
    return true;
  }
  if (f.kind == Kind::kTime) {
    for (const Time& v : As<std::vector<Time>>(slot)) {
      w.p = PutKey(w.p, f.number, kLen);
      if (!WriteTime(w, v, f.flags & kK8sTime)) return false;
    }
    return true;
  }
  WireType wt = WireTypeOf(f.kind);
  if (f.flags & kPacked) {
    // This length is computed from the list here, not taken from the cache. An empty list writes
    // not even a key. The uint32 values 1 and 300 in field 4 give 22 03 01 AC 02.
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
  uint32_t number;
  const MessageTable* entry;
  const FieldInfo* vf;  // the value's field in the entry
  Kind key_kind;
  // Field numbers 1 and 2 make tags that fit one byte, so no varint is needed: a string key has
  // 0x0A and a string value 0x12.
  uint8_t key_tag;      // field 1 with the key's wire type
  uint8_t value_tag;    // field 2 with the value's wire type
  // The callback returns nothing, so a failure is remembered here and the remaining entries are
  // skipped one by one.
  bool ok;
};

// Writes a field that is not a plain scalar (the size pass found it non-empty or nesting).
bool WriteField(Writer& w, const MessageTable& t, const FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  switch (f.card) {
    case Card::kScalar:  // records and times
      w.p = PutKey(w.p, f.number, kLen);
      return WriteElement(w, t, f, slot);
    case Card::kOptional: {
      // Null means the field is absent and nothing is written. A present value is written even if
      // it is zero.
      const void* v = f.kind == Kind::kMessage ? PtrGet(slot) : OptionalValue(f.kind, slot);
      if (!v) return true;
      w.p = PutKey(w.p, f.number, WireTypeOf(f.kind));
      return WriteElement(w, t, f, v);
    }
    case Card::kRepeated: return WriteRepeated(w, t, f, slot);
    case Card::kMap: {
      const MessageTable& et = *FieldMessage(t, f);
      // The entry table must list the key first and the value second, since both are picked by
      // position.
      const FieldInfo& kf = et.fields[0];
      const FieldInfo& vf = et.fields[1];
      MapWriteCtx ctx{&w, f.number, &et, &vf, kf.kind, static_cast<uint8_t>(8 | WireTypeOf(kf.kind)),
                      static_cast<uint8_t>(16 | WireTypeOf(vf.kind)), true};
      // Each entry takes its length from the cache, so this walk must visit entries in the same
      // order as the size pass did.
      FieldMap(t, f)->each(slot, &ctx, [](void* c, const void* k, const void* v) {
        auto* x = static_cast<MapWriteCtx*>(c);
        if (!x->ok) return;
        Writer& w = *x->w;
        uint8_t* p = PutKey(w.p, x->number, kLen);
        p = PutVarint(p, w.Take());
        *p++ = x->key_tag;
        // Key and scalar value are written without a zero test. An entry "a" to "b" has length 6
        // and the body 0A 01 61 12 01 62.
        p = PutScalar(p, x->key_kind, k);
        if (x->vf->kind == Kind::kMessage) {
          const void* rec = PtrGet(v);
          // WriteElement works on the shared cursor, so the local one is put back first. A null
          // record leaves an entry with only its key.
          w.p = p;
          if (rec) {
            *w.p++ = x->value_tag;
            x->ok = WriteElement(w, *x->entry, *x->vf, rec);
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
  // A record's cache run is a count and then that many indexes into t.fields, not field numbers.
  // Lengths and runs of nested records lie between them, directly after the index of the field
  // that holds them.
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
        // Signed and unsigned 64-bit values have the same bits on the wire, so one read serves
        // both.
        p = PutVarint(p, As<uint64_t>(v));
        break;
      case Plain(Kind::kSint64):
        p = PutKey(p, f.number, kVarint);
        p = PutVarint(p, Zig64(As<int64_t>(v)));
        break;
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
        // WriteField may move both cursors by any amount, so the locals are stored before the call
        // and reloaded after it. On failure they are dropped, as nothing more is written.
        w.p = p;
        w.c = c;
        if (!WriteField(w, t, f, msg)) return false;
        p = w.p;
        c = w.c;
        break;
    }
  }
  w.p = p;
  w.c = c;
  return true;
}

}  // namespace

// Returns the number of bytes written, and 0 for a null message whatever the capacity. If a time
// is rejected midway, buf may already hold part of the output.
Result<size_t> MarshalTo(const MessageTable& t, const void* msg, uint8_t* buf, size_t cap) {
  if (!msg) return 0;
  // The writer reads straight from the leased cache, so the lease has to last until WriteMessage
  // returns.
  CacheLease lease;
  SizeCache& cache = *lease;
  size_t n = MessageSize<true>(t, msg, &cache);
  // This is the only capacity check, and it comes before the first byte is written. A buffer of
  // exactly n bytes is enough. The message must not change between the size pass and the write.
  if (n > cap) return utils::Failf("proto: buffer of {} bytes too small for {} bytes", cap, n);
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
  // The cursor stays null until the string hands over its buffer. The writer lives outside the
  // callback so that its error can be read afterwards.
  Writer w{nullptr, cache.data(), std::nullopt};
  bool ok = true;
  std::string out;
  // Written in place: no zero fill of a buffer that is overwritten whole.
  out.resize_and_overwrite(n, [&](char* buf, size_t) {
    w.p = reinterpret_cast<uint8_t*>(buf);
    ok = WriteMessage(w, t, msg);
    // A failed write stops short of n, so the length is compared only on success.
    assert((!ok || static_cast<size_t>(w.p - reinterpret_cast<uint8_t*>(buf)) == n) &&
           "the writer wrote what the size pass counted");
    // The callback can only return a length, so failure travels through ok, and returning 0 drops
    // the partly written bytes.
    return ok ? n : 0;
  });
  if (!ok) return std::unexpected(*w.error);
  return out;
}

}  // namespace tkctl::record
