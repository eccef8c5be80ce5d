// The binary form's writer: one pass from the back. Fields are written last to first, each
// value before its key, and a nested record before its length, which is then simply the
// count of bytes written since it began: nothing is sized before it is written, and no
// record is visited twice. The bytes come out in the usual order (fields by number, list
// elements and map entries in theirs) at the end of a buffer that grows towards its start.
#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "pkg/runtime/record/binary_internal.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/timestamp.h"

namespace tkctl::record {

using namespace binary_detail;

namespace {

// Longest key or length prefix, and the room every field asks for beyond its bytes of text:
// a key, a length and a ten-byte varint or eight-byte fixed value.
constexpr size_t kVarintMax = 10;
constexpr size_t kFieldRoom = 3 * kVarintMax;

// The buffer of one Marshal: the thread's own, reused so that the steady state allocates
// nothing but the result; a Marshal nested in another on the same thread (none does today)
// gets a fresh one. The bytes written are [p, end).
class BackBuffer {
 public:
  BackBuffer() {
    Shared& s = ThreadShared();
    if (!s.busy) {
      s.busy = true;
      shared_ = true;
      data_ = std::move(s.data);
      cap_ = s.cap;
    }
    if (!data_) {
      cap_ = kInitial;
      data_ = std::make_unique<uint8_t[]>(cap_);
    }
    begin = data_.get();
    end = begin + cap_;
    p = end;
  }
  ~BackBuffer() {
    if (!shared_) return;
    Shared& s = ThreadShared();
    // An unusually large record's buffer is given back, so that one big Marshal does not
    // keep megabytes per thread.
    if (cap_ <= kKeep) {
      s.data = std::move(data_);
      s.cap = cap_;
    }
    s.busy = false;
  }
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  size_t Written() const { return static_cast<size_t>(end - p); }
  // Makes room for n more bytes before p, moving what is written to the end of a larger
  // buffer.
  [[gnu::noinline]] void Grow(size_t n) {
    size_t written = Written();
    size_t cap = std::max(cap_ * 2, written + n + kInitial);
    auto data = std::make_unique<uint8_t[]>(cap);
    std::memcpy(data.get() + cap - written, p, written);
    data_ = std::move(data);
    cap_ = cap;
    begin = data_.get();
    end = begin + cap_;
    p = end - written;
  }

  uint8_t* p = nullptr;
  uint8_t* begin = nullptr;
  uint8_t* end = nullptr;
  std::optional<Error> error;

 private:
  static constexpr size_t kInitial = size_t{1} << 12;
  static constexpr size_t kKeep = size_t{1} << 18;
  struct Shared {
    std::unique_ptr<uint8_t[]> data;
    size_t cap = 0;
    bool busy = false;
  };
  static Shared& ThreadShared() {
    thread_local Shared shared;
    return shared;
  }
  std::unique_ptr<uint8_t[]> data_;
  size_t cap_ = 0;
  bool shared_ = false;
};

// The writing position of the hot loops, held in a local (byte stores may alias any member)
// and put back into the buffer around calls.
struct Cursor {
  BackBuffer& b;
  uint8_t* p;

  void Room(size_t n) {
    if (static_cast<size_t>(p - b.begin) < n) [[unlikely]] {
      b.p = p;
      b.Grow(n);
      p = b.p;
    }
  }
  size_t Written() const { return static_cast<size_t>(b.end - p); }

  void Varint(uint64_t v) {
    if (v < 0x80) [[likely]] {
      *--p = static_cast<uint8_t>(v);
      return;
    }
    p -= VarintSize(v);
    PutVarint(p, v);
  }
  void Key(uint32_t number, WireType wt) { Varint((static_cast<uint64_t>(number) << 3) | wt); }
  void Fixed32(uint32_t v) {
    p -= 4;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Fixed64(uint64_t v) {
    p -= 8;
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
  // A length-delimited text (room for it and its length already made). Most texts of a
  // record are short names: those are copied here, in two overlapping moves of a fixed size,
  // rather than by a call.
  void Text(const std::string& s) {
    const size_t n = s.size();
    const char* d = s.data();
    p -= n;
    if (n >= 8 && n <= 16) {
      std::memcpy(p, d, 8);
      std::memcpy(p + n - 8, d + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(p, d, 4);
      std::memcpy(p + n - 4, d + n - 4, 4);
    } else if (n > 0 && n < 4) {
      p[0] = static_cast<uint8_t>(d[0]);
      p[n / 2] = static_cast<uint8_t>(d[n / 2]);
      p[n - 1] = static_cast<uint8_t>(d[n - 1]);
    } else if (n > 16) {
      std::memcpy(p, d, n);
    }
    Varint(n);
  }
};

// One value of a number kind (no key); room made by the caller.
[[gnu::always_inline]] inline void PutNumber(Cursor& c, Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: *--c.p = As<bool>(v) ? 1 : 0; return;
    case Kind::kInt32:
    case Kind::kEnum:
      c.Varint(static_cast<uint64_t>(static_cast<int64_t>(As<int32_t>(v))));
      return;
    case Kind::kSint32: c.Varint(Zig32(As<int32_t>(v))); return;
    case Kind::kUint32: c.Varint(As<uint32_t>(v)); return;
    case Kind::kInt64: c.Varint(static_cast<uint64_t>(As<int64_t>(v))); return;
    case Kind::kSint64: c.Varint(Zig64(As<int64_t>(v))); return;
    case Kind::kUint64: c.Varint(As<uint64_t>(v)); return;
    case Kind::kFixed32:
    case Kind::kSfixed32:
      c.Fixed32(As<uint32_t>(v));
      return;
    case Kind::kFloat: {
      uint32_t bits;
      std::memcpy(&bits, v, 4);
      c.Fixed32(bits);
      return;
    }
    case Kind::kFixed64:
    case Kind::kSfixed64:
      c.Fixed64(As<uint64_t>(v));
      return;
    case Kind::kDouble: {
      uint64_t bits;
      std::memcpy(&bits, v, 8);
      c.Fixed64(bits);
      return;
    }
    default: return;
  }
}

// One value of a scalar kind, texts included (no key); room made by the caller.
inline void PutScalar(Cursor& c, Kind k, const void* v) {
  if (k == Kind::kString || k == Kind::kBytes) {
    c.Text(As<std::string>(v));
  } else {
    PutNumber(c, k, v);
  }
}

// The room one scalar value of kind k asks for: its text and a key and length, or a number.
inline size_t ScalarRoom(Kind k, const void* v) {
  return k == Kind::kString || k == Kind::kBytes ? As<std::string>(v).size() + kFieldRoom : kFieldRoom;
}

bool WriteMessage(Cursor& c, const MessageTable& t, const void* msg);

// A record's payload and its length (no key).
inline bool WriteNested(Cursor& c, const MessageTable& t, const void* msg) {
  size_t mark = c.Written();
  if (!WriteMessage(c, t, msg)) return false;
  size_t n = c.Written() - mark;
  c.Room(2 * kVarintMax);  // the length, and the key or tag the caller writes before it
  c.Varint(n);
  return true;
}

// A time's Timestamp form and its length (no key). Kubernetes times (kK8sTime) write the zero
// time as an empty record, as Kubernetes does, and carry whole seconds only.
bool WriteTime(Cursor& c, const Time& t, bool k8s) {
  c.Room(kFieldRoom);
  if (k8s && t.IsZero()) {
    *--c.p = 0;
    return true;
  }
  int32_t nanos = k8s ? 0 : t.nanos;
  if (auto err = CheckTimestamp(t.seconds, nanos)) {
    c.b.error = *err;
    return false;
  }
  uint8_t* at = c.p;
  if (nanos != 0) {
    c.Varint(static_cast<uint64_t>(static_cast<int64_t>(nanos)));
    *--c.p = 0x10;
  }
  if (t.seconds != 0) {
    c.Varint(static_cast<uint64_t>(t.seconds));
    *--c.p = 0x08;
  }
  c.Varint(static_cast<uint64_t>(at - c.p));
  return true;
}

// The value of one element or optional value (no key).
inline bool WriteElement(Cursor& c, const FieldRef* refs, const FieldInfo& f, const void* v) {
  if (f.kind == Kind::kMessage) return WriteNested(c, *refs[f.ref].message, v);
  if (f.kind == Kind::kTime) return WriteTime(c, As<Time>(v), f.flags & kK8sTime);
  c.Room(ScalarRoom(f.kind, v));
  PutScalar(c, f.kind, v);
  return true;
}

template <class T>
void WritePacked(Cursor& out, const FieldInfo& f, const void* slot) {
  const auto& list = As<std::vector<T>>(slot);
  if (list.empty()) return;
  Cursor c{out.b, out.p};  // a copy of its own: see WriteMessage
  size_t mark = c.Written();
  for (size_t i = list.size(); i-- > 0;) {
    c.Room(kVarintMax);
    if constexpr (std::is_same_v<T, bool>) {
      *--c.p = list[i] ? 1 : 0;
    } else {
      PutNumber(c, f.kind, &list[i]);
    }
  }
  c.Room(2 * kVarintMax);
  c.Varint(c.Written() - mark);
  c.Key(f.number, kLen);
  out.p = c.p;
}

template <class T>
void WriteUnpacked(Cursor& out, const FieldInfo& f, const void* slot, WireType wt) {
  const auto& list = As<std::vector<T>>(slot);
  Cursor c{out.b, out.p};  // a copy of its own: see WriteMessage
  // The elements and the key in locals: the byte stores could change the list's own words
  // and the row for all the compiler knows, which it would then read again for each element.
  const uint64_t key = (static_cast<uint64_t>(f.number) << 3) | wt;
  const Kind kind = f.kind;
  if constexpr (std::is_same_v<T, bool>) {
    for (size_t i = list.size(); i-- > 0;) {
      c.Room(kFieldRoom);
      *--c.p = list[i] ? 1 : 0;
      c.Varint(key);
    }
  } else {
    const T* first = list.data();
    for (const T* e = first + list.size(); e != first;) {
      --e;
      if constexpr (std::is_same_v<T, std::string>) {
        c.Room(e->size() + kFieldRoom);
        c.Text(*e);
      } else {
        c.Room(kFieldRoom);
        PutNumber(c, kind, e);
      }
      c.Varint(key);
    }
  }
  out.p = c.p;
}

// A list of records, elements last to first.
bool WriteRecords(Cursor& c, const FieldRef* refs, const FieldInfo& f, const void* slot) {
  const ListOps* list = refs[f.ref].list;
  const size_t count = list->size(slot);
  if (count == 0) return true;
  const char* first = static_cast<const char*>(list->at(const_cast<void*>(slot), 0));
  const MessageTable& et = *refs[f.ref].message;
  const size_t size = et.ops()->size;
  for (const char* e = first + count * size; e != first;) {
    e -= size;
    if (!WriteNested(c, et, e)) return false;
    c.Key(f.number, kLen);  // room left by WriteNested's length
  }
  return true;
}

bool WriteRepeated(Cursor& c, const FieldRef* refs, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) return WriteRecords(c, refs, f, slot);
  if (f.kind == Kind::kTime) {
    const auto& list = As<std::vector<Time>>(slot);
    for (size_t i = list.size(); i-- > 0;) {
      if (!WriteTime(c, list[i], f.flags & kK8sTime)) return false;
      c.Room(kVarintMax);
      c.Key(f.number, kLen);
    }
    return true;
  }
  if (f.flags & kPacked) {
    switch (f.kind) {
      case Kind::kBool: WritePacked<bool>(c, f, slot); break;
      case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
        WritePacked<int32_t>(c, f, slot); break;
      case Kind::kUint32: case Kind::kFixed32: WritePacked<uint32_t>(c, f, slot); break;
      case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: WritePacked<int64_t>(c, f, slot); break;
      case Kind::kUint64: case Kind::kFixed64: WritePacked<uint64_t>(c, f, slot); break;
      case Kind::kFloat: WritePacked<float>(c, f, slot); break;
      case Kind::kDouble: WritePacked<double>(c, f, slot); break;
      default: break;
    }
    return true;
  }
  WireType wt = WireTypeOf(f.kind);
  switch (f.kind) {
    case Kind::kBool: WriteUnpacked<bool>(c, f, slot, wt); break;
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      WriteUnpacked<int32_t>(c, f, slot, wt); break;
    case Kind::kUint32: case Kind::kFixed32: WriteUnpacked<uint32_t>(c, f, slot, wt); break;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: WriteUnpacked<int64_t>(c, f, slot, wt); break;
    case Kind::kUint64: case Kind::kFixed64: WriteUnpacked<uint64_t>(c, f, slot, wt); break;
    case Kind::kFloat: WriteUnpacked<float>(c, f, slot, wt); break;
    case Kind::kDouble: WriteUnpacked<double>(c, f, slot, wt); break;
    case Kind::kString: case Kind::kBytes: WriteUnpacked<std::string>(c, f, slot, wt); break;
    default: break;
  }
  return true;
}

// The entries of the maps being written on this thread, gathered in key order so that they
// can be written last to first; a map nested in a map's values uses the space past its own.
std::vector<std::pair<const void*, const void*>>& MapEntries() {
  thread_local std::vector<std::pair<const void*, const void*>> entries;
  return entries;
}

// A map: one length-delimited entry per key (key and value always written; a record value
// only when present), entries in key order.
bool WriteMap(Cursor& c, const FieldRef* refs, const FieldInfo& f, const void* slot) {
  const MessageTable& et = *refs[f.ref].message;
  const Rows entry(et);
  const FieldInfo& kf = entry.fields[0];
  const FieldInfo& vf = entry.fields[1];
  const MessageTable* vt = vf.kind == Kind::kMessage ? entry.refs[vf.ref].message : nullptr;
  const uint8_t key_tag = static_cast<uint8_t>(8 | WireTypeOf(kf.kind));
  const uint8_t value_tag = static_cast<uint8_t>(16 | WireTypeOf(vf.kind));
  auto& entries = MapEntries();
  const size_t start = entries.size();
  refs[f.ref].map->each(slot, &entries, [](void* ctx, const void* k, const void* v) {
    static_cast<std::vector<std::pair<const void*, const void*>>*>(ctx)->emplace_back(k, v);
  });
  const size_t stop = entries.size();
  bool ok = true;
  for (size_t i = stop; ok && i-- > start;) {
    // Read by index: a map nested below may grow the list.
    const auto [k, v] = entries[i];
    size_t mark = c.Written();
    if (vf.kind == Kind::kMessage) {
      if (const void* rec = PtrGet(v)) {
        ok = WriteNested(c, *vt, rec);
        *--c.p = value_tag;  // room left by WriteNested's length
      } else if (f.flags & kMapValueInline) {  // never null: an absent value is written empty
        void* empty = vt->ops()->create();
        ok = WriteNested(c, *vt, empty);
        vt->ops()->destroy(empty);
        *--c.p = value_tag;
      }
    } else {
      c.Room(ScalarRoom(vf.kind, v));
      PutScalar(c, vf.kind, v);
      *--c.p = value_tag;
    }
    if (!ok) break;
    c.Room(ScalarRoom(kf.kind, k) + kVarintMax);
    PutScalar(c, kf.kind, k);
    *--c.p = key_tag;
    c.Varint(c.Written() - mark);
    c.Key(f.number, kLen);
  }
  entries.resize(start);
  return ok;
}

// A field that is not a plain scalar and has something to write: a record or time held
// inline (always written), an optional value, a list or a map.
bool WriteField(Cursor& c, const FieldRef* refs, const FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  switch (f.card) {
    case Card::kScalar:  // records and times
      if (!WriteElement(c, refs, f, slot)) return false;
      c.Room(kVarintMax);
      c.Key(f.number, kLen);
      return true;
    case Card::kOptional: {
      const void* v = f.kind == Kind::kMessage ? PtrGet(slot) : OptionalValue(f.kind, slot);
      if (!v) return true;
      if (!WriteElement(c, refs, f, v)) return false;
      c.Room(kVarintMax);
      c.Key(f.number, WireTypeOf(f.kind));
      return true;
    }
    case Card::kRepeated: return WriteRepeated(c, refs, f, slot);
    case Card::kMap: return WriteMap(c, refs, f, slot);
  }
  return true;
}

// Writes a record's fields, last to first. Plain scalars, the bulk of most records, are tested
// and written right here; a zero one is left out unless its field is written even when zero
// (kBinaryAlways: one flag test, on the zero branch only).
bool WriteMessage(Cursor& out, const MessageTable& t, const void* msg) {
  // The loop writes through a cursor of its own, whose address no call sees: the compiler may
  // then keep its position in a register across the byte stores, which could alias any
  // cursor a callee was given. It is handed back around the calls for the other fields.
  Cursor c{out.b, out.p};
  const char* base = static_cast<const char*>(msg);
  const bool standard = Standard(t);
  const Rows rows(t);  // read once: the loop's calls could change t for all the compiler knows
  const FieldInfo* fields = rows.fields;
  const FieldRef* refs = rows.refs;
  if (const std::string* kept = UnknownFields(t, msg); kept && !kept->empty()) {
    // Written last to first: the kept fields, which follow the known ones, come first.
    c.Room(kept->size());
    c.p -= kept->size();
    std::memcpy(c.p, kept->data(), kept->size());
  }
  for (size_t i = t.field_count; i-- > 0;) {
    const FieldInfo& f = fields[i];
    const void* v = base + f.offset;
    const bool always = f.flags & kBinaryAlways;
    switch (CodeOf(f)) {
      case Plain(Kind::kString):
      case Plain(Kind::kBytes): {
        const auto& s = As<std::string>(v);
        if (s.empty() && !always) continue;
        c.Room(s.size() + kFieldRoom);
        c.Text(s);
        c.Key(f.number, kLen);
        continue;
      }
      case Plain(Kind::kBool):
        if (!As<bool>(v) && !always) continue;
        c.Room(kFieldRoom);
        *--c.p = As<bool>(v) ? 1 : 0;
        c.Key(f.number, kVarint);
        continue;
      case Plain(Kind::kInt32):
      case Plain(Kind::kEnum): {
        int32_t x = As<int32_t>(v);
        if (x == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Varint(static_cast<uint64_t>(static_cast<int64_t>(x)));
        c.Key(f.number, kVarint);
        continue;
      }
      case Plain(Kind::kSint32): {
        int32_t x = As<int32_t>(v);
        if (x == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Varint(Zig32(x));
        c.Key(f.number, kVarint);
        continue;
      }
      case Plain(Kind::kUint32): {
        uint32_t x = As<uint32_t>(v);
        if (x == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Varint(x);
        c.Key(f.number, kVarint);
        continue;
      }
      case Plain(Kind::kInt64):
      case Plain(Kind::kUint64): {
        uint64_t x = As<uint64_t>(v);
        if (x == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Varint(x);
        c.Key(f.number, kVarint);
        continue;
      }
      case Plain(Kind::kSint64): {
        int64_t x = As<int64_t>(v);
        if (x == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Varint(Zig64(x));
        c.Key(f.number, kVarint);
        continue;
      }
      case Plain(Kind::kFixed32):
      case Plain(Kind::kSfixed32):
        if (As<uint32_t>(v) == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Fixed32(As<uint32_t>(v));
        c.Key(f.number, kFixed32);
        continue;
      case Plain(Kind::kFixed64):
      case Plain(Kind::kSfixed64):
        if (As<uint64_t>(v) == 0 && !always) continue;
        c.Room(kFieldRoom);
        c.Fixed64(As<uint64_t>(v));
        c.Key(f.number, kFixed64);
        continue;
      case Plain(Kind::kFloat):
        if (FloatIsZero(As<float>(v), standard) && !always) continue;
        c.Room(kFieldRoom);
        PutNumber(c, Kind::kFloat, v);
        c.Key(f.number, kFixed32);
        continue;
      case Plain(Kind::kDouble):
        if (FloatIsZero(As<double>(v), standard) && !always) continue;
        c.Room(kFieldRoom);
        PutNumber(c, Kind::kDouble, v);
        c.Key(f.number, kFixed64);
        continue;
      // Records, held inline (always written) or by pointer, are written here too: the most
      // common fields after the plain scalars, they then cost one call each, their own.
      case Plain(Kind::kMessage):
      case Code(Card::kOptional, Kind::kMessage): {
        const void* rec = f.card == Card::kScalar ? v : PtrGet(v);
        if (!rec) continue;
        out.p = c.p;
        if (!WriteNested(out, *refs[f.ref].message, rec)) return false;
        c.p = out.p;
        c.Key(f.number, kLen);  // room left by WriteNested's length
        continue;
      }
      case Code(Card::kRepeated, Kind::kMessage):
        out.p = c.p;
        if (!WriteRecords(out, refs, f, v)) return false;
        c.p = out.p;
        continue;
      case Code(Card::kRepeated, Kind::kString):
      case Code(Card::kRepeated, Kind::kBytes):
        out.p = c.p;
        WriteUnpacked<std::string>(out, f, v, kLen);
        c.p = out.p;
        continue;
      default:
        if (NothingToWrite(refs, f, v)) continue;
        out.p = c.p;
        if (!WriteField(out, refs, f, msg)) return false;
        c.p = out.p;
        continue;
    }
  }
  out.p = c.p;
  return true;
}

// Writes the record into the buffer; its bytes are then [b.p, b.end).
Result<void> WriteAll(BackBuffer& b, const MessageTable& t, const void* msg) {
  Cursor c{b, b.p};
  if (!WriteMessage(c, t, msg)) return std::unexpected(*b.error);
  b.p = c.p;
  return {};
}

}  // namespace

Result<size_t> MarshalTo(const MessageTable& t, const void* msg, uint8_t* buf, size_t cap) {
  if (!msg) return 0;
  BackBuffer b;
  if (auto written = WriteAll(b, t, msg); !written) return std::unexpected(written.error());
  size_t n = b.Written();
  if (n > cap) return utils::Failf("proto: buffer of {} bytes too small for {} bytes", cap, n);
  if (n) std::memcpy(buf, b.p, n);
  return n;
}

Result<std::string> Marshal(const MessageTable& t, const void* msg) {
  if (!msg) return std::string();
  BackBuffer b;
  if (auto written = WriteAll(b, t, msg); !written) return std::unexpected(written.error());
  return std::string(reinterpret_cast<const char*>(b.p), b.Written());
}

}  // namespace tkctl::record
