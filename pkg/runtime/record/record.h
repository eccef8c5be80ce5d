// The record runtime: value types that generated records hold (Ptr, Time), the type-erased
// operations the generator instantiates per record, and the engine's entry points. Every
// generated record forwards its Marshal/Unmarshal/JSON/String/... to these functions with its
// table; there is no per-record codec code.
#pragma once

#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/runtime/record/table.h"
#include "utils/error.h"

namespace tkctl::record {

using utils::Error;
using utils::Result;

// Seconds of 0001-01-01T00:00:00Z and of 9999-12-31T23:59:59Z.
inline constexpr int64_t kMinSeconds = -62135596800;
inline constexpr int64_t kMaxSeconds = 253402300799;

// A point in time with nanoseconds and the zone offset it is shown in. The default value is the
// zero time 0001-01-01T00:00:00Z (not the Unix epoch). The offset plays no part in the binary
// form or in comparisons of instants; times decoded from the binary form are UTC.
struct Time {
  int64_t seconds = kMinSeconds;
  int32_t nanos = 0;
  int32_t offset = 0;  // seconds east of UTC

  static Time Unix(int64_t seconds, int32_t nanos = 0) { return Time{seconds, nanos, 0}; }
  bool IsZero() const { return seconds == kMinSeconds && nanos == 0; }
  bool operator==(const Time& o) const = default;
};

template <class T>
struct OpsFor;

// An owning pointer with value semantics for optional records: copying copies the record.
// Reading through -> on an absent record sees an empty record, so getter chains never fail.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  // The copy and the destructor call the record's operations function (OpsFor<T>::Run), which
  // the generated header of each record declares extern and its source compiles once: code that
  // copies or destroys a record then calls it there rather than compiling the copies and
  // destructors of every record the record holds, in every translation unit. Always inlined:
  // each is one test and one call, and GCC at -Og would otherwise emit a copy of them per
  // record type in every unit that holds one (some 1,500 in the generated units).
  [[gnu::always_inline]] Ptr(const Ptr& o) : p_(o.p_ ? OpsFor<T>::Run(RecordOp::kClone, nullptr, o.p_) : nullptr) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ptr(T v) : p_(new T(std::move(v))) {}  // NOLINT: implicit, as a value
  Ptr& operator=(const Ptr& o) {
    if (this != &o) Ptr(o).swap(*this);
    return *this;
  }
  Ptr& operator=(Ptr&& o) noexcept {
    Ptr(std::move(o)).swap(*this);
    return *this;
  }
  [[gnu::always_inline]] ~Ptr() {
    if (p_) OpsFor<T>::Run(RecordOp::kDestroy, p_, nullptr);
  }

  void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }
  T* get() { return static_cast<T*>(p_); }
  const T* get() const { return static_cast<const T*>(p_); }
  explicit operator bool() const { return p_ != nullptr; }
  const T* operator->() const { return p_ ? get() : &Empty(); }
  const T& operator*() const { return p_ ? *get() : Empty(); }
  // Makes the record present (empty when it was absent) and returns it.
  T& emplace() {
    if (!p_) p_ = new T();
    return *get();
  }
  T* mutable_get() { return &emplace(); }
  void reset() { Ptr().swap(*this); }
  bool operator==(const Ptr& o) const {
    if (!p_ || !o.p_) return p_ == o.p_;
    return *get() == *o.get();
  }

  static const T& Empty() {
    static const T empty{};
    return empty;
  }

 private:
  void* p_ = nullptr;  // void* so that the engine may hold it as void* (see table.h)
};

// ----- engine entry points -------------------------------------------------------------------

// Binary form.
size_t Size(const MessageTable& t, const void* msg);
Result<std::string> Marshal(const MessageTable& t, const void* msg);
// Writes into buf (at least Size() bytes); returns the count written.
Result<size_t> MarshalTo(const MessageTable& t, const void* msg, uint8_t* buf, size_t cap);
// Decodes on top of what the record holds (merge), or into the reset record when its file says
// so (kDecodeResets); stops at the first error, rolls nothing back.
Result<void> Unmarshal(const MessageTable& t, void* msg, std::string_view data);
// The length of the one field at the start of data, key included (the common skipper).
Result<size_t> SkipField(std::string_view data);

void Reset(const MessageTable& t, void* msg);
// Standard merge: set scalars of src replace, lists append, map entries replace by key,
// records merge (optional ones made present), times replace.
void Merge(const MessageTable& t, void* dst, const void* src);

// Presence of lists, maps and bytes whose JSON form is always written (null when absent, [],
// {} or "" when present and empty; see pkg/runtime/record/README.md for when each becomes present).
bool IsPresent(const MessageTable& t, const void* msg, uint32_t number);
// Makes the field present (keeping its elements) or absent (dropping them).
void SetPresent(const MessageTable& t, void* msg, uint32_t number, bool present);
template <class T>
bool IsPresent(const T& rec, uint32_t number) {
  return IsPresent(T::kTable, &rec, number);
}
template <class T>
void SetPresent(T& rec, uint32_t number, bool present = true) {
  SetPresent(T::kTable, &rec, number, present);
}

// Whether the list member at slot (a std::vector of the field's kind) holds no element.
bool ListEmpty(const MessageTable& t, const FieldInfo& f, const void* slot);

// One-line text form. A null record gives its file's nil text (FileTable::nil_text).
std::string String(const MessageTable& t, const void* msg);
template <class T>
std::string String(const T* rec) {
  return String(T::kTable, rec);
}

// JSON form by the family's policy (or the record's own hooks).
Result<std::string> MarshalJSON(const MessageTable& t, const void* msg);
Result<void> UnmarshalJSON(const MessageTable& t, void* msg, std::string_view json);
// The plain JSON form of the files that have one (FileRules.plain_json, JsonForm::kPlain).
Result<std::string> MarshalPlainJSON(const MessageTable& t, const void* msg);
Result<void> UnmarshalPlainJSON(const MessageTable& t, void* msg, std::string_view json);
// The published protocol-buffers JSON mapping of any record, whatever its file's dialect: keys
// are the protocol-buffers JSON names, empty values are left out, enumerations are written by
// name (an undeclared number as a number), 64-bit integers as JSON strings, a NaN or an infinity
// as "NaN", "Infinity" or "-Infinity". Records with a JSON form of their own (ids, times) keep
// it. For families whose MarshalJSON is another form.
Result<std::string> MarshalProtoJSON(const MessageTable& t, const void* msg);
// Reads that mapping into the record, whatever its file's dialect: members keyed by the
// protocol-buffers JSON name or the declared name, 64-bit integers as strings or numbers,
// floats and doubles as numbers, quoted numbers or those three texts, enumerations by name or
// number, times as RFC 3339 text; unknown keys are ignored. A proto3 record refuses a text that
// is not UTF-8. The rules at the edges are in pkg/runtime/record/README.md.
Result<void> UnmarshalProtoJSON(const MessageTable& t, void* msg, std::string_view json);

// YAML form (records read from resource files): fields by their YAML keys, matched exactly;
// keys the record does not declare are ignored. Decodes on top of what the record holds.
Result<void> UnmarshalYAML(const MessageTable& t, void* msg, std::string_view yaml);
// The YAML text of a record: the fields its JSON form writes (so left out by the same rules),
// under their YAML keys in field order.
Result<std::string> MarshalYAML(const MessageTable& t, const void* msg);

// The client's YAML printout of a record: every field, from its table, in declaration order.
// Never fails. The rules of each value's text are in pkg/runtime/record/README.md.
std::string PrintYAML(const MessageTable& t, const void* msg);
template <class T>
std::string PrintYAML(const T& rec) {
  return PrintYAML(T::kTable, &rec);
}
// The printout's keys of the record's fields: the n-th key is that of the field
// t.fields()[t.json_order() ? t.json_order()[n] : n].
const std::vector<std::string>& PrintYAMLKeys(const MessageTable& t);

// Database column form: (column, value) pairs; a value of nullopt is NULL.
struct Column {
  std::string name;
  std::optional<std::string> value;
};
Result<std::vector<Column>> Columns(const MessageTable& t, const void* msg);
// The inverse of Columns: a row (as Columns writes it, in any order) read into the record,
// which is reset first. The rules of each column's value are in columns_scan.cc.
Result<void> ScanColumns(const MessageTable& t, void* msg, const std::vector<Column>& row);

// Enumerations.
std::string EnumString(const EnumTable& t, int32_t v);
const char* EnumName(const EnumTable& t, int32_t v);  // null when not named
std::optional<int32_t> EnumNumber(const EnumTable& t, std::string_view name);

// The text form of an enumeration that has one (kEnumJsonTextForm): a short lower-case word,
// the declared name without the table's prefix. One routine over the tables serves every such
// enumeration; the generated ToString / MarshalJSON / UnmarshalJSON of each only call these.
// EnumToString never fails (an undeclared number gives its decimal text). EnumTextMarshal gives
// the JSON value ("invalid enum - <name>" for an undeclared number). EnumTextUnmarshal reads the
// raw bytes of one JSON value as they stand (the first and last bytes dropped, nothing
// unescaped) and changes *v only on success ("invalid enum string - <text>").
std::string EnumToString(const EnumTable& t, int32_t v);
Result<std::string> EnumTextMarshal(const EnumTable& t, int32_t v);
Result<void> EnumTextUnmarshal(const EnumTable& t, int32_t* v, std::string_view raw);

// The gzip-compressed descriptor of the file (made once, on first use).
std::string_view CompressedDescriptor(const FileTable& f);

// Descriptor() of a record or enum: compressed file descriptor and index path.
struct DescriptorRef {
  std::string_view gz;
  std::span<const int32_t> path;
};
DescriptorRef Describe(const MessageTable& t);
DescriptorRef Describe(const EnumTable& t);

// Shared error values ("unexpected EOF", "proto: integer overflow",
// "proto: negative length found during unmarshaling"), comparable with Error::Is.
const Error& ErrUnexpectedEOF();
const Error& ErrIntOverflow();
const Error& ErrNegativeLength();
// The overflow and negative-length values that the decoders of a file's records return: the
// file's own pair (made once, on first use) when it has one (FileRules.own_error_values), else
// the shared values above. Same texts either way; only Error::Is tells them apart.
const Error& FileIntOverflow(const FileTable* file);
const Error& FileNegativeLength(const FileTable* file);

// ----- operations the generator instantiates -------------------------------------------------

// Run is defined below the class, not inline, so that the generated header of each record
// declares it extern and the record's source compiles it once (Ptr<T> calls it).
template <class T>
struct OpsFor {
  static void* Run(RecordOp op, void* p, const void* s);
  static constexpr MessageOps kOps = {Run, sizeof(T)};
};

template <class T>
void* OpsFor<T>::Run(RecordOp op, void* p, const void* s) {
  switch (op) {
    case RecordOp::kCreate: return new T();
    case RecordOp::kClone: return new T(*static_cast<const T*>(s));
    case RecordOp::kDestroy: delete static_cast<T*>(p); break;
    // Reset and copy rebuild the record in place: the destructor and constructors are needed
    // anyway, the assignment operators of every member would be instantiated only for these.
    case RecordOp::kReset:
      static_cast<T*>(p)->~T();
      ::new (p) T();
      break;
    // p is a record of its own (never s): a fresh list element in Merge.
    case RecordOp::kCopy:
      static_cast<T*>(p)->~T();
      ::new (p) T(*static_cast<const T*>(s));
      break;
  }
  return nullptr;
}

// Instantiated only for the record types that some list field holds: growing a vector of a
// large record costs the compiler far more than the record's own operations.
template <class T>
struct ListOpsFor {
  static void* Run(ListOp op, void* l, size_t n, size_t* count) {
    auto* list = static_cast<std::vector<T>*>(l);
    switch (op) {
      case ListOp::kSize: *count = list->size(); break;
      case ListOp::kAt: return &(*list)[n];
      case ListOp::kPush: return &list->emplace_back();
      case ListOp::kClear: list->clear(); break;
      case ListOp::kReserve: list->reserve(n); break;
    }
    return nullptr;
  }
  static constexpr ListOps kOps = {Run};
};

// The members are defined below the class, not inline, so that the maps most records hold
// (texts to texts, texts to flags) are instantiated once, in the record runtime at its
// optimisation level (extern below): the decoder inserts every entry it reads through them, and
// a generated source compiled at its low level would make each insert a chain of calls.
template <class M>
struct MapOpsFor {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  static size_t SizeOf(const void* m);
  static void Clear(void* m);
  static void Each(const void* m, void* ctx, void (*fn)(void*, const void*, const void*));
  static void* NewKey();
  static void* NewValue();
  static void FreeKey(void* k);
  static void FreeValue(void* v);
  static void Insert(void* m, void* k, void* v);
  static void MergeIn(void* d, const void* s);
  static constexpr MapOps kOps = {SizeOf, Clear, Each, NewKey, NewValue, FreeKey, FreeValue, Insert, MergeIn};
};

template <class M>
size_t MapOpsFor<M>::SizeOf(const void* m) {
  return static_cast<const M*>(m)->size();
}
template <class M>
void MapOpsFor<M>::Clear(void* m) {
  static_cast<M*>(m)->clear();
}
template <class M>
void MapOpsFor<M>::Each(const void* m, void* ctx, void (*fn)(void*, const void*, const void*)) {
  for (const auto& [k, v] : *static_cast<const M*>(m)) fn(ctx, &k, &v);
}
template <class M>
void* MapOpsFor<M>::NewKey() {
  return new K();
}
template <class M>
void* MapOpsFor<M>::NewValue() {
  return new V();
}
template <class M>
void MapOpsFor<M>::FreeKey(void* k) {
  delete static_cast<K*>(k);
}
template <class M>
void MapOpsFor<M>::FreeValue(void* v) {
  delete static_cast<V*>(v);
}
// Replaces the value of an equal key; a new key's value is moved in, not made and assigned.
template <class M>
void MapOpsFor<M>::Insert(void* m, void* k, void* v) {
  static_cast<M*>(m)->insert_or_assign(std::move(*static_cast<K*>(k)), std::move(*static_cast<V*>(v)));
}
template <class M>
void MapOpsFor<M>::MergeIn(void* d, const void* s) {
  for (const auto& [k, v] : *static_cast<const M*>(s)) (*static_cast<M*>(d))[k] = v;
}

// Instantiated in map_ops.cc.
extern template struct MapOpsFor<std::map<std::string, std::string>>;
extern template struct MapOpsFor<std::map<std::string, bool>>;

}  // namespace tkctl::record
