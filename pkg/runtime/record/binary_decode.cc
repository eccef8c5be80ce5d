// The binary form's reader: decodes (merging) into a record by its table, with the current
// wire-type and depth checks and the exact error texts callers compare.
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/binary_internal.h"
#include "pkg/runtime/record/id_text.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/timestamp.h"
#include "pkg/runtime/record/utf8.h"

namespace tkctl::record {

using namespace binary_detail;

namespace {

constexpr int kMaxDepth = 1000;

struct Decoder {
  std::string_view data;
  int depth = 0;
};

// The wire rules a record is read by (kStandardWire, kCheckUtf8): its table's own, or, for a
// shared well-known record, those of the record that holds it (`outer`).
inline uint32_t RulesOf(const MessageTable& t, uint32_t outer) {
  return (t.flags & kInheritWire) ? outer : (t.flags & (kStandardWire | kCheckUtf8));
}

Result<void> DecodeMessage(const MessageTable& t, void* msg, std::string_view data, int depth, uint32_t outer);

inline Error IllegalTag(const MessageTable& t, int32_t number, uint64_t key) {
  uint64_t second = (t.flags & kIllegalTagWholeKey) ? key : (key & 7);
  return Error(fmt::format("proto: {}: illegal tag {} (wire type {})", t.error_name(), number, second));
}

// The same text for a tag the standard rules refuse: its whole number, however large.
[[gnu::noinline]] Error IllegalStandardTag(const MessageTable& t, uint64_t key) {
  uint64_t second = (t.flags & kIllegalTagWholeKey) ? key : (key & 7);
  return Error(fmt::format("proto: {}: illegal tag {} (wire type {})", t.error_name(), key >> 3, second));
}

[[gnu::noinline]] Error EndGroupError(const MessageTable& t) {
  return Error(fmt::format("proto: {}: wiretype end group for non-group", t.error_name()));
}

// A tag the standard rules accept: a number of 1 to 2^29-1 (so the tag fits 32 bits).
constexpr uint64_t kMaxFieldNumber = (uint64_t{1} << 29) - 1;
inline bool StandardNumber(uint64_t key) { return (key >> 3) - 1 < kMaxFieldNumber; }

// Whether a declared field may arrive under wire type wt: its kind's, or a packed run (wire
// type 2) of a list of numbers; a map's entries are length-delimited.
inline bool WireFits(const FieldInfo& f, uint32_t wt) {
  if (f.card == Card::kMap) return wt == kLen;
  WireType want = WireTypeOf(f.kind);
  return wt == want || (f.card == Card::kRepeated && wt == kLen && want != kLen);
}

[[gnu::noinline]] Error InvalidUtf8(const MessageTable& t, const FieldInfo& f) {
  return Error(fmt::format("proto: invalid UTF-8 for field {}", FieldMember(t, f)));
}

// An error met at t's own level (its keys, lengths, values and skipped fields, not a nested
// record's): the file's own value where its file has one (FileRules.own_error_values).
inline Error Own(const MessageTable& t, Error e) {
  if (t.file() && (t.file()->flags & kOwnErrorValues)) {
    if (e.Is(ErrIntOverflow())) return FileIntOverflow(t.file());
    if (e.Is(ErrNegativeLength())) return FileNegativeLength(t.file());
  }
  return e;
}
inline Error StatusOf(const MessageTable& t, ReadStatus s) { return Own(t, StatusError(s)); }

// The faults of a length-delimited payload at *pos (ReadPayload reads the rest inline).
[[gnu::noinline]] Result<std::string_view> ReadPayloadSlow(const MessageTable& t, std::string_view data, size_t* pos) {
  uint64_t len;
  if (auto s = ReadVarint(data, pos, &len); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
  if (len <= data.size() - *pos) {  // within the input: no other test can fail
    std::string_view payload(data.data() + *pos, len);
    *pos += len;
    return payload;
  }
  if (len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
      *pos + len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return std::unexpected(Own(t, ErrNegativeLength()));
  if (*pos + len > data.size()) return std::unexpected(ErrUnexpectedEOF());
  std::string_view payload = data.substr(*pos, len);
  *pos += len;
  return payload;
}

// A length that reads and lies within the input: the payload is then where it stands and
// nothing can fail, read inline; a fault goes the long way, which reads the length again.
[[gnu::always_inline]] inline bool InPayload(std::string_view data, size_t* pos, std::string_view* payload) {
  size_t p = *pos;
  uint64_t len;
  if (ReadVarint(data, &p, &len) != ReadStatus::kOk || len > data.size() - p) [[unlikely]] return false;
  *payload = std::string_view(data.data() + p, len);
  *pos = p + len;
  return true;
}

// Reads a length-delimited payload of t's own at *pos.
[[gnu::always_inline]] inline Result<std::string_view> ReadPayload(const MessageTable& t, std::string_view data,
                                                                   size_t* pos) {
  std::string_view payload;
  if (InPayload(data, pos, &payload)) [[likely]] return payload;
  return ReadPayloadSlow(t, data, pos);
}

// A fresh record of t's type, for an optional record read. A generated table's operations are
// its source's, found here inline: the reader makes one for every optional record it meets,
// and the compiler may leave the table's general accessor out of line in the reader.
[[gnu::always_inline]] inline void* NewRecord(const MessageTable& t) {
  if (!t.own_source) [[likely]]
    return kSources[t.source_id]->runs[t.index](RecordOp::kCreate, nullptr, nullptr);
  // A hand-written table (a time's record, met a few times a record) names its operations
  // itself. Not through ops(): that inline accessor is also emitted by the generated sources at
  // their low optimisation level, and the program may keep such a copy, called out of line.
  if (t.own_ops) return t.own_ops->create();
  return t.own_source->runs[t.index](RecordOp::kCreate, nullptr, nullptr);
}

// Stores a varint read for a value of kind k into v.
[[gnu::always_inline]] inline void StoreVarint(Kind k, uint64_t x, void* v) {
  switch (k) {
    case Kind::kBool: *static_cast<bool*>(v) = x != 0; break;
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
}

// A text or bytes value read into its field. A value that fits the field's room is copied in
// place inline (most texts of a record are short): the string's own assign is a call of many
// steps wherever the compiler leaves it out of line.
[[gnu::always_inline]] inline void StoreText(void* field, std::string_view value) {
  auto& text = *static_cast<std::string*>(field);
  if (value.size() > text.capacity()) {
    text.assign(value.data(), value.size());
    return;
  }
  text.resize_and_overwrite(value.size(), [value](char* at, size_t n) {
    std::memmove(at, value.data(), n);
    return n;
  });
}

// Room of a string's own buffer (no allocation), which every string has whatever it holds.
constexpr size_t kShortText = 15;

// A short value of sizeof(W) to 2 * sizeof(W) bytes read as two words of type W, its first
// and last (overlapping): their high bits tell the UTF-8 check under `check`, and the words
// are then stored as they are. False, the text left as it was, for a value not valid UTF-8.
template <class W>
[[gnu::always_inline]] inline bool StoreWords(std::string& text, std::string_view value, bool check) {
  constexpr W kHigh = static_cast<W>(0x8080808080808080ull);
  const size_t n = value.size();
  W a, b;
  std::memcpy(&a, value.data(), sizeof(W));
  std::memcpy(&b, value.data() + n - sizeof(W), sizeof(W));
  if (check && ((a | b) & kHigh) && !ValidUtf8From(value, 0)) [[unlikely]] return false;
  text.resize_and_overwrite(n, [a, b](char* at, size_t len) {
    std::memcpy(at, &a, sizeof(W));
    std::memcpy(at + len - sizeof(W), &b, sizeof(W));
    return len;
  });
  return true;
}

// A text or bytes value read into its field; under `check` (a text by kCheckUtf8) it must be
// valid UTF-8, else false and the field keeps what it held. A short value, most texts of a
// record, is read as two overlapping words (or its first, middle and last byte), which both
// tell its high bits for the check and are then stored as they are: no call to copy it and no
// second pass over its bytes.
[[gnu::always_inline]] inline bool StoreCheckedText(void* field, std::string_view value, bool check) {
  const size_t n = value.size();
  if (n > kShortText) [[unlikely]] {
    if (check && !ValidUtf8(value)) return false;
    StoreText(field, value);
    return true;
  }
  auto& text = *static_cast<std::string*>(field);
  if (n >= 8) return StoreWords<uint64_t>(text, value, check);
  if (n >= 4) return StoreWords<uint32_t>(text, value, check);
  if (n > 0) {
    const char* p = value.data();
    const char first = p[0], middle = p[n / 2], last = p[n - 1];
    if (check && ((first | middle | last) & 0x80) && !ValidUtf8From(value, 0)) [[unlikely]] return false;
    text.resize_and_overwrite(n, [first, middle, last](char* at, size_t len) {
      at[0] = first;
      at[len / 2] = middle;
      at[len - 1] = last;
      return len;
    });
  } else {
    text.clear();
  }
  return true;
}

// Reads one scalar value of kind k of t's own into v (no wire-type check); under kCheckUtf8 of
// `rules` a text must be valid UTF-8 (f names the field in the error).
inline Result<void> ReadScalar(const MessageTable& t, std::string_view data, size_t* pos, Kind k, void* v,
                               uint32_t rules, const FieldInfo& f) {
  uint64_t x = 0;
  switch (k) {
    case Kind::kFixed32:
    case Kind::kSfixed32:
    case Kind::kFloat: {
      if (*pos + 4 > data.size()) return std::unexpected(ErrUnexpectedEOF());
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
      auto payload = ReadPayload(t, data, pos);
      if (!payload) return std::unexpected(payload.error());
      if (!StoreCheckedText(v, *payload, k == Kind::kString && (rules & kCheckUtf8))) [[unlikely]]
        return std::unexpected(InvalidUtf8(t, f));
      return {};
    }
    default: break;
  }
  if (auto s = ReadVarint(data, pos, &x); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
  StoreVarint(k, x, v);
  return {};
}

// Reads a Timestamp payload into a time (replacing it whole) after the range test.
Result<void> ReadTime(std::string_view payload, Time* out, int depth, bool k8s, uint32_t rules) {
  if (k8s && payload.empty()) {
    *out = Time{};
    return {};
  }
  Timestamp ts;
  if (auto r = DecodeMessage(Timestamp::kTable, &ts, payload, depth + 1, rules); !r) return r;
  if (auto err = CheckTimestamp(ts.seconds, ts.nanos)) return std::unexpected(*err);
  *out = Time::Unix(ts.seconds, ts.nanos);
  return {};
}

// The count of length-delimited values at data[pos] (just past the first one's key) that lie
// one after the other, each but the first behind the same key. Counts only what reads whole:
// the reader then finds any fault where it stands.
size_t RunLength(std::string_view data, size_t pos, uint64_t key) {
  size_t n = 0;
  for (;;) {
    uint64_t len;
    if (ReadVarint(data, &pos, &len) != ReadStatus::kOk || len > data.size() - pos) return n;
    pos += len;
    ++n;
    uint64_t next;
    if (pos >= data.size() || ReadVarint(data, &pos, &next) != ReadStatus::kOk || next != key) return n;
  }
}

template <class T>
Result<void> ReadRepeatedScalar(const MessageTable& t, std::string_view data, size_t* pos, const FieldInfo& f,
                                void* slot, uint32_t wt) {
  auto& list = *static_cast<std::vector<T>*>(slot);
  if (wt == kLen && f.kind != Kind::kString && f.kind != Kind::kBytes) {
    auto payload = ReadPayload(t, data, pos);
    if (!payload) return std::unexpected(payload.error());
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
    while (p < payload->size()) {
      T v{};
      if (auto r = ReadScalar(t, *payload, &p, f.kind, &v, 0, f); !r) return r;
      list.push_back(v);
    }
    return {};
  }
  T v{};
  if (auto r = ReadScalar(t, data, pos, f.kind, &v, 0, f); !r) return r;
  list.push_back(std::move(v));
  return {};
}

// The run of list elements that follows (records of a list field), read here at once with room
// made for all of it: a list of large records grown one element at a time moves every element
// it holds at each growth.
Result<void> ReadRecordRun(std::string_view data, size_t* pos, const MessageTable& t, const FieldRef* refs,
                           const FieldInfo& f, void* slot, int depth, uint32_t rules) {
  const ListOps* list = refs[f.ref].list;
  const MessageTable& et = *refs[f.ref].message;
  const size_t run = RunLength(data, *pos, (static_cast<uint64_t>(f.number) << 3) | kLen);
  if (run > 1) list->reserve(slot, list->size(slot) + run);
  for (size_t i = 1;; ++i) {
    auto payload = ReadPayload(t, data, pos);
    if (!payload) return std::unexpected(payload.error());
    if (auto r = DecodeMessage(et, list->push(slot), *payload, depth + 1, rules); !r) return r;
    if (i >= run) return {};
    uint64_t key;
    ReadVarint(data, pos, &key);  // the element's key again, as RunLength read it
  }
}

// A run of texts of a list field, like a run of records, is given its room at once and each
// text is made in place.
Result<void> ReadTextRun(std::string_view data, size_t* pos, const MessageTable& t, const FieldInfo& f, void* slot,
                         uint32_t rules) {
  auto& list = *static_cast<std::vector<std::string>*>(slot);
  const size_t run = RunLength(data, *pos, (static_cast<uint64_t>(f.number) << 3) | kLen);
  if (run > 1) list.reserve(list.size() + run);
  const bool check = f.kind == Kind::kString && (rules & kCheckUtf8);
  for (size_t i = 1;; ++i) {
    auto payload = ReadPayload(t, data, pos);
    if (!payload) return std::unexpected(payload.error());
    if (!StoreCheckedText(&list.emplace_back(), *payload, check)) [[unlikely]] {
      list.pop_back();
      return std::unexpected(InvalidUtf8(t, f));
    }
    if (i >= run) return {};
    uint64_t key;
    ReadVarint(data, pos, &key);  // the element's key again, as RunLength read it
  }
}

Result<void> ReadRepeated(std::string_view data, size_t* pos, const MessageTable& t, const FieldRef* refs,
                          const FieldInfo& f, void* slot, uint32_t wt, int depth, uint32_t rules) {
  switch (f.kind) {
    case Kind::kMessage: return ReadRecordRun(data, pos, t, refs, f, slot, depth, rules);
    case Kind::kTime: {
      auto payload = ReadPayload(t, data, pos);
      if (!payload) return std::unexpected(payload.error());
      auto& list = *static_cast<std::vector<Time>*>(slot);
      Time v;
      if (auto r = ReadTime(*payload, &v, depth, f.flags & kK8sTime, rules); !r) return r;
      list.push_back(v);
      return {};
    }
    case Kind::kBool: return ReadRepeatedScalar<bool>(t, data, pos, f, slot, wt);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return ReadRepeatedScalar<int32_t>(t, data, pos, f, slot, wt);
    case Kind::kUint32: case Kind::kFixed32: return ReadRepeatedScalar<uint32_t>(t, data, pos, f, slot, wt);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64:
      return ReadRepeatedScalar<int64_t>(t, data, pos, f, slot, wt);
    case Kind::kUint64: case Kind::kFixed64: return ReadRepeatedScalar<uint64_t>(t, data, pos, f, slot, wt);
    case Kind::kFloat: return ReadRepeatedScalar<float>(t, data, pos, f, slot, wt);
    case Kind::kDouble: return ReadRepeatedScalar<double>(t, data, pos, f, slot, wt);
    case Kind::kString:
    case Kind::kBytes: return ReadTextRun(data, pos, t, f, slot, rules);
  }
  return {};
}

// Skips the unknown field whose key starts at data[start] by the standard rules: its data must
// be well formed (each group closed by its own number's end, every tag within it a valid one,
// no wire type 6 or 7). Returns the field's end, within the data.
[[gnu::noinline]] Result<size_t> SkipWellFormed(const MessageTable& t, std::string_view data, size_t start) {
  size_t pos = start;
  uint64_t key;
  if (auto s = ReadVarint(data, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
  std::vector<uint64_t> open;  // the numbers of the groups open, innermost last
  for (;;) {
    switch (key & 7) {
      case kVarint: {
        uint64_t v;
        if (auto s = ReadVarint(data, &pos, &v); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
        break;
      }
      case kFixed64:
        if (data.size() - pos < 8) return std::unexpected(ErrUnexpectedEOF());
        pos += 8;
        break;
      case kLen:
        if (auto payload = ReadPayload(t, data, &pos); !payload) return std::unexpected(payload.error());
        break;
      case kStartGroup: open.push_back(key >> 3); break;
      case kEndGroup:
        if (open.empty() || open.back() != key >> 3) return std::unexpected(EndGroupError(t));
        open.pop_back();
        break;
      case kFixed32:
        if (data.size() - pos < 4) return std::unexpected(ErrUnexpectedEOF());
        pos += 4;
        break;
      default: return utils::Failf("proto: illegal wireType {}", key & 7);
    }
    if (open.empty()) return pos;
    if (pos >= data.size()) return std::unexpected(ErrUnexpectedEOF());
    if (auto s = ReadVarint(data, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
    if (!StandardNumber(key)) return std::unexpected(IllegalStandardTag(t, key));
  }
}

// A field the record does not declare at data[start] (by the standard rules also a declared
// one under another wire type): skipped, and kept where the record keeps unknown fields.
Result<void> SkipUnknown(const MessageTable& t, void* msg, std::string_view data, size_t start, size_t* pos,
                         uint32_t rules) {
  size_t end;
  if (rules & kStandardWire) {
    auto e = SkipWellFormed(t, data, start);
    if (!e) return std::unexpected(e.error());
    end = *e;
  } else {
    auto e = SkipAt(data, start);
    if (!e) return std::unexpected(Own(t, e.error()));
    if (*e > data.size()) return std::unexpected(ErrUnexpectedEOF());
    end = static_cast<size_t>(*e);
  }
  if (std::string* kept = UnknownFields(t, msg)) kept->append(data.substr(start, end - start));
  *pos = end;
  return {};
}

// A map entry's key or value while the entry is read: held here by the type of its kind (a
// text, a number in the first bytes of `number`, or a record value's owning pointer), so that
// reading an entry makes no copy of either on the heap; moved into the map once it is read.
struct EntryPart {
  std::string text;
  alignas(uint64_t) unsigned char number[sizeof(uint64_t)] = {};  // zero, as a fresh number is
  void* record = nullptr;  // held as the map's Ptr<T>, a single owning pointer

  void* For(Kind k) {
    if (k == Kind::kString || k == Kind::kBytes) return &text;
    if (k == Kind::kMessage) return &record;
    return number;
  }
};

// Whether a map's key and value kinds are all EntryPart holds (every kind a map may have but
// times, which go the map's own way).
inline bool HeldInPlace(Kind key, Kind value) { return key != Kind::kTime && value != Kind::kTime; }

// Owns a map entry's key and value while the entry is read: parts of its own, or ones made
// by the map's operations.
struct EntryTemp {
  const MapOps* ops;
  const MessageTable* value_table;  // records: the values' table
  void* key;
  void* value;
  bool own;  // the parts are the map's operations' (freed by them)
  EntryPart key_part, value_part;

  EntryTemp(const MapOps* map, Kind key_kind, Kind value_kind, const MessageTable* vt)
      : ops(map), value_table(vt), own(!HeldInPlace(key_kind, value_kind)) {
    key = own ? ops->new_key() : key_part.For(key_kind);
    value = own ? ops->new_value() : value_part.For(value_kind);
  }
  ~EntryTemp() {
    if (own) {
      ops->free_key(key);
      ops->free_value(value);
    } else if (value_part.record) {  // read but not moved into the map
      value_table->ops()->destroy(value_part.record);
    }
  }
  EntryTemp(const EntryTemp&) = delete;
  EntryTemp& operator=(const EntryTemp&) = delete;
};

// One map entry: fields told apart by number alone (1 key, 2 value, each read by its kind
// whatever wire type the tag carries); anything else skipped; every part within the entry.
// By the standard rules by wire type as well: a key or value under another wire type is an
// unknown field of the entry (dropped), and the entry's tags and unknown data must be valid.
Result<void> ReadEntry(std::string_view entry, const MessageTable& t, const FieldRef* refs, const FieldInfo& f,
                       void* slot, int depth, uint32_t rules) {
  const MessageTable& et = *refs[f.ref].message;
  const bool standard = rules & kStandardWire;
  const Rows rows(et);
  const FieldInfo& kf = rows.fields[0];
  const FieldInfo& vf = rows.fields[1];
  const MapOps* map = refs[f.ref].map;
  const MessageTable* vt = vf.kind == Kind::kMessage ? rows.refs[vf.ref].message : nullptr;
  EntryTemp tmp(map, kf.kind, vf.kind, vt);
  size_t pos = 0;
  while (pos < entry.size()) {
    size_t start = pos;
    uint64_t key;
    if (auto s = ReadVarint(entry, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
    uint64_t number = key >> 3;
    const uint32_t wt = key & 7;
    if (standard) {
      if (wt == kEndGroup) return std::unexpected(EndGroupError(et));
      if (!StandardNumber(key)) return std::unexpected(IllegalStandardTag(et, key));
    }
    if (number == 1 && (!standard || wt == WireTypeOf(kf.kind))) {
      if (auto r = ReadScalar(t, entry, &pos, kf.kind, tmp.key, rules, f); !r) return r;
    } else if (number == 2 && (!standard || wt == WireTypeOf(vf.kind))) {
      if (vt) {
        auto payload = ReadPayload(t, entry, &pos);
        if (!payload) return std::unexpected(payload.error());
        void** rec = static_cast<void**>(tmp.value);
        if (!*rec) *rec = NewRecord(*vt);
        // The per-record codec decodes each value field into a new record, so a second one in
        // the same entry replaces the first; the standard runtime merges them.
        else if (!(t.flags & kStandardCodec)) vt->ops()->reset(*rec);
        if (auto r = DecodeMessage(*vt, *rec, *payload, depth + 1, rules); !r) return r;
      } else {
        if (auto r = ReadScalar(t, entry, &pos, vf.kind, tmp.value, rules, f); !r) return r;
      }
    } else if (standard) {
      auto end = SkipWellFormed(et, entry, start);
      if (!end) return std::unexpected(end.error());
      pos = *end;
    } else {
      auto end = SkipAt(entry, start);
      if (!end) return std::unexpected(Own(t, end.error()));
      if (*end > entry.size()) return std::unexpected(ErrUnexpectedEOF());
      pos = *end;
    }
  }
  if (vt && (f.flags & kMapValueInline)) {  // values never null
    void** rec = static_cast<void**>(tmp.value);
    if (!*rec) *rec = NewRecord(*vt);
  }
  map->insert(slot, tmp.key, tmp.value);
  tmp.value_part.record = nullptr;  // the map's now (moved out of the part)
  return {};
}

Result<void> DecodeField(std::string_view data, size_t* pos, const MessageTable& t, const FieldRef* refs,
                         const FieldInfo& f, void* msg, uint32_t wt, int depth, uint32_t rules) {
  void* slot = static_cast<char*>(msg) + f.offset;
  if (!WireFits(f, wt)) return utils::Failf("proto: wrong wireType = {} for field {}", wt, FieldMember(t, f));
  switch (f.card) {
    case Card::kScalar:
      if (f.kind == Kind::kMessage) {
        auto payload = ReadPayload(t, data, pos);
        if (!payload) return std::unexpected(payload.error());
        return DecodeMessage(*refs[f.ref].message, slot, *payload, depth + 1, rules);
      }
      if (f.kind == Kind::kTime) {
        auto payload = ReadPayload(t, data, pos);
        if (!payload) return std::unexpected(payload.error());
        return ReadTime(*payload, static_cast<Time*>(slot), depth, f.flags & kK8sTime, rules);
      }
      if (f.presence) {  // bytes: an empty occurrence is present and empty
        auto r = ReadScalar(t, data, pos, f.kind, slot, rules, f);
        if (r) SetPresentEmpty(msg, f, static_cast<std::string*>(slot)->empty());
        return r;
      }
      return ReadScalar(t, data, pos, f.kind, slot, rules, f);
    case Card::kOptional:
      if (f.kind == Kind::kMessage) {
        auto payload = ReadPayload(t, data, pos);
        if (!payload) return std::unexpected(payload.error());
        void** rec = static_cast<void**>(slot);
        const MessageTable& rt = *refs[f.ref].message;
        if (!*rec) *rec = NewRecord(rt);
        return DecodeMessage(rt, *rec, *payload, depth + 1, rules);
      }
      if (f.kind == Kind::kTime) {
        auto payload = ReadPayload(t, data, pos);
        if (!payload) return std::unexpected(payload.error());
        auto& opt = *static_cast<std::optional<Time>*>(slot);
        if (!opt) opt.emplace();
        return ReadTime(*payload, &*opt, depth, f.flags & kK8sTime, rules);
      }
      return ReadScalar(t, data, pos, f.kind, EmplaceOptional(f.kind, slot), rules, f);
    case Card::kRepeated: {
      auto r = ReadRepeated(data, pos, t, refs, f, slot, wt, depth, rules);
      // The bit only counts while the list is empty (an empty packed run adds nothing).
      if (f.presence && !ListEmpty(t, f, slot)) SetPresentEmpty(msg, f, false);
      return r;
    }
    case Card::kMap: {
      auto payload = ReadPayload(t, data, pos);
      if (!payload) return std::unexpected(payload.error());
      // The map exists from the entry's length on, also when the entry then fails.
      auto r = ReadEntry(*payload, t, refs, f, slot, depth, rules);
      if (f.presence) SetPresentEmpty(msg, f, refs[f.ref].map->size(slot) == 0);
      return r;
    }
  }
  return {};
}

// A hash-id text field, which the JSON form writes between quotes as it stands: a text (or a
// list element) that holds a byte JSON escapes is refused, and the field keeps what it held.
[[gnu::noinline]] Result<void> DecodeIdField(std::string_view data, size_t* pos, const MessageTable& t,
                                             const FieldRef* refs, const FieldInfo& f, void* msg, uint32_t wt,
                                             int depth, uint32_t rules) {
  // A single value that reads whole and holds no such byte (every id a platform sends) is read
  // the plain way: what the field then holds is that value, which passes. Only a value that
  // fails the test goes the long way, which keeps what the field held and reports whichever
  // fault the value meets first. (A list reads the whole run of elements that follows at once:
  // it tests what it added, below, and copies nothing.)
  if (wt == kLen && f.card != Card::kRepeated) {
    size_t at = *pos;
    std::string_view payload;
    if (InPayload(data, &at, &payload) && IdTextFitsJson(payload))
      return DecodeField(data, pos, t, refs, f, msg, wt, depth, rules);
  }
  void* slot = static_cast<char*>(msg) + f.offset;
  if (f.card == Card::kRepeated) {
    auto& list = *static_cast<std::vector<std::string>*>(slot);
    const size_t before = list.size();
    if (auto r = DecodeField(data, pos, t, refs, f, msg, wt, depth, rules); !r) return r;
    for (size_t i = before; i < list.size(); ++i) {
      if (!IdTextFitsJson(list[i])) {
        list.resize(before);
        return utils::Fail("invalid id");
      }
    }
    return {};
  }
  if (f.card == Card::kOptional) {
    auto& value = *static_cast<std::optional<std::string>*>(slot);
    std::optional<std::string> old = value;
    if (auto r = DecodeField(data, pos, t, refs, f, msg, wt, depth, rules); !r) return r;
    if (value && !IdTextFitsJson(*value)) {
      value = std::move(old);
      return utils::Fail("invalid id");
    }
    return {};
  }
  auto& value = *static_cast<std::string*>(slot);
  std::string old = value;
  if (auto r = DecodeField(data, pos, t, refs, f, msg, wt, depth, rules); !r) return r;
  if (!IdTextFitsJson(value)) {
    value = std::move(old);
    return utils::Fail("invalid id");
  }
  return {};
}

Result<void> DecodeMessage(const MessageTable& t, void* msg, std::string_view data, int depth, uint32_t outer) {
  if (depth > kMaxDepth) return utils::Fail("proto: exceeded maximum nesting depth");
  const uint32_t rules = RulesOf(t, outer);
  const Rows rows(t);
  size_t pos = 0;
  while (pos < data.size()) {
    size_t start = pos;
    uint64_t key;
    if (auto s = ReadVarint(data, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusOf(t, s));
    uint32_t wt = key & 7;
    int32_t number = static_cast<int32_t>(static_cast<uint32_t>(key >> 3));
    if (wt == kEndGroup) return utils::Failf("proto: {}: wiretype end group for non-group", t.error_name());
    const FieldInfo* f;
    // A number within the record's dense map (1 to dense_max) is a valid tag by either rules:
    // its field is found in one step with no other test. The rest are tested first.
    if ((key >> 3) - 1 < rows.dense_max) [[likely]] {
      const uint8_t i = rows.dense[key >> 3];
      f = i ? &rows.fields[i - 1] : nullptr;
    } else {
      // By the standard rules a tag is at most 32 bits: a number of 1 to 2^29-1.
      if (number <= 0 || (key >> 32)) [[unlikely]] {
        if (rules & kStandardWire) return std::unexpected(IllegalStandardTag(t, key));
        if (number <= 0) return std::unexpected(IllegalTag(t, number, key));
      }
      f = rows.Find(number);
    }
    if (f) {
      // The row's kind, card, group and flags in one word: a field of no oneof group and no
      // hash-id text, most fields, passes both rules below in one test.
      const uint64_t row = RowWord(*f);
      if (row & (kRowOneof | kRowIdV2)) [[unlikely]] {
        // A member of a oneof group replaces whichever member was set; by the standard rules
        // one under another wire type is no member but an unknown field.
        if (f->oneof && (!(rules & kStandardWire) || WireFits(*f, wt))) {
          for (uint16_t i = 0; i < rows.count; ++i)
            if (rows.fields[i].oneof == f->oneof && &rows.fields[i] != f) ClearOptional(t, rows.fields[i], msg);
        }
        // (By the standard rules an id field under another wire type is an unknown field, below.)
        if ((f->flags & kIdV2) && f->kind == Kind::kString && f->card != Card::kMap && IdTextsAsStored(t) &&
            (!(rules & kStandardWire) || WireFits(*f, wt))) {
          if (auto r = DecodeIdField(data, &pos, t, rows.refs, *f, msg, wt, depth, rules); !r) return r;
          continue;
        }
      }
      // Texts, varints and records of the wire type of their kind, the bulk of most records,
      // are read right here while they read whole; the rest, any fault and any wire-type fault
      // go the long way, which reads the field again from its value's start.
      void* slot = static_cast<char*>(msg) + f->offset;
      std::string_view payload;
      switch (RowCode(row)) {
        case Plain(Kind::kString):
        case Plain(Kind::kBytes):
          if (wt == kLen && !f->presence && InPayload(data, &pos, &payload)) {
            if (!StoreCheckedText(slot, payload, f->kind == Kind::kString && (rules & kCheckUtf8))) [[unlikely]]
              return std::unexpected(InvalidUtf8(t, *f));
            continue;
          }
          break;
        case Plain(Kind::kBool):
        case Plain(Kind::kInt32):
        case Plain(Kind::kSint32):
        case Plain(Kind::kUint32):
        case Plain(Kind::kInt64):
        case Plain(Kind::kSint64):
        case Plain(Kind::kUint64):
        case Plain(Kind::kEnum): {
          size_t p = pos;
          uint64_t x;
          if (wt == kVarint && ReadVarint(data, &p, &x) == ReadStatus::kOk) {
            StoreVarint(f->kind, x, slot);
            pos = p;
            continue;
          }
          break;
        }
        case Plain(Kind::kMessage):
          if (wt == kLen && InPayload(data, &pos, &payload)) {
            if (auto r = DecodeMessage(*rows.refs[f->ref].message, slot, payload, depth + 1, rules); !r) return r;
            continue;
          }
          break;
        case Code(Card::kOptional, Kind::kMessage):
          if (wt == kLen && InPayload(data, &pos, &payload)) {
            void** rec = static_cast<void**>(slot);
            const MessageTable& rt = *rows.refs[f->ref].message;
            if (!*rec) *rec = NewRecord(rt);
            if (auto r = DecodeMessage(rt, *rec, payload, depth + 1, rules); !r) return r;
            continue;
          }
          break;
        // Lists of records and of texts, in runs (a list with presence goes the long way, which
        // marks it present).
        case Code(Card::kRepeated, Kind::kMessage):
          if (wt == kLen && !f->presence) {
            if (auto r = ReadRecordRun(data, &pos, t, rows.refs, *f, slot, depth, rules); !r) return r;
            continue;
          }
          break;
        case Code(Card::kRepeated, Kind::kString):
        case Code(Card::kRepeated, Kind::kBytes):
          if (wt == kLen && !f->presence) {
            if (auto r = ReadTextRun(data, &pos, t, *f, slot, rules); !r) return r;
            continue;
          }
          break;
        default: break;
      }
      if (f->card == Card::kScalar && f->kind != Kind::kMessage && f->kind != Kind::kTime && !f->presence &&
          wt == WireTypeOf(f->kind)) {
        if (auto r = ReadScalar(t, data, &pos, f->kind, slot, rules, *f); !r) return r;
        continue;
      }
      // By the standard rules a declared field under another wire type is an unknown field,
      // so that a peer whose schema changed a field's type leaves the record readable.
      if (!(rules & kStandardWire) || WireFits(*f, wt)) {
        if (auto r = DecodeField(data, &pos, t, rows.refs, *f, msg, wt, depth, rules); !r) return r;
        continue;
      }
    }
    if (auto r = SkipUnknown(t, msg, data, start, &pos, rules); !r) return r;
  }
  return {};
}

}  // namespace

Result<void> Unmarshal(const MessageTable& t, void* msg, std::string_view data) {
  if (t.flags & kDecodeResets) Reset(t, msg);
  return DecodeMessage(t, msg, data, 0, 0);
}

void binary_detail::ClearOptional(const MessageTable& t, const FieldInfo& g, void* msg) {
  void* slot = static_cast<char*>(msg) + g.offset;
  if (g.kind != Kind::kMessage) {
    ResetOptional(g.kind, slot);
    return;
  }
  void** rec = static_cast<void**>(slot);
  if (*rec) FieldMessage(t, g)->ops()->destroy(*rec);
  *rec = nullptr;
}

}  // namespace tkctl::record
