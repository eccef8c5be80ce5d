// The storage conversion kit: what every convertor between a current kind (the hub) and its
// stored records shares. A kind's file has:
//
//   - A wrapper of pointers to the stored records, with a type entry and the Init rule:
//        struct StorageThing {
//          config::Thing* Object = nullptr;
//          TK_STORAGE_WRAPPER(StorageThing, "infra", "storage object is nil", w.Object);
//        };
//   - The convertor, derived from StorageConvertor<StorageThing, infrapb::Thing>, whose
//     To(hub, wrapper) and From(hub, wrapper) write their fields in a fixed order: the order
//     decides what stays written after an error. Absent sub-records are read through Need().
//   - Its registration: the convertor in its package's Registered list (SpokeRows, rows.h), whose
//     Add derives the row (the hub kind from the hub record, the stored type from the binding).
//   - The helpers below for times, ids, descriptions, reserved keys, enumerations by name,
//     lists and the same-named field copier (copy.h).
// The base checks the types ("invalid Type: expected %T got %T", "invalid Hub Type expected %T,
// got %T") and the presence of metadata and spec. A conversion never changes its input: the
// base hands To() the wrapper and From() a const hub; filters work on copies.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/hub/scheme.h"
#include "pkg/runtime/record/record.h"
#include "pkg/services/common/liblog.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/timestamppb/timestamp.rec.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::hub::storage {

using utils::Error;
using utils::Result;

// "invalid Type": every Init failure wraps it.
const Error& ErrInvalidType();

// The type entry a caller hands Init when it has no stored value at all.
const TypeInfo& NilType();

// "%T" of a type entry: "*infra.StorageCluster", or "<nil>" for NilType().
std::string TypeText(const TypeInfo& type);

// "invalid Type: expected %T got %T".
Error InvalidType(const TypeInfo& expected, const TypeInfo& got);
// "invalid Type: <text>" (the wrapper holds none of the records its kind needs).
Error InvalidWrapper(std::string_view text);
// "invalid Hub Type expected %T, got %T".
Error InvalidHubType(std::string_view expected, const Hub& got);

// A sub-record that a conversion reads without which it cannot go on: the record, or an error
// naming the field ("<what> is not set").
template <class P>
auto Need(P& ptr, std::string_view what) -> Result<decltype(ptr.get())> {
  if (!ptr) return utils::Fail(std::string(what) + " is not set");
  return ptr.get();
}

// Need() of a plain pointer (a wrapper's reference to a caller's record).
template <class T>
Result<T*> Need(T* ptr, std::string_view what) {
  if (ptr == nullptr) return utils::Fail(std::string(what) + " is not set");
  return ptr;
}

// Declares a storage wrapper's type entry and its Init rule: `holds` is an expression over the
// wrapper `w` that is true when it holds the records its kind needs.
#define TK_STORAGE_WRAPPER(Name, Package, NilText, holds)                     \
  static const ::tkctl::hub::TypeInfo& StaticType() {                         \
    static const ::tkctl::hub::TypeInfo t{#Name, Package, nullptr};           \
    return t;                                                                 \
  }                                                                           \
  static constexpr std::string_view kNilText = NilText;                       \
  static bool Holds([[maybe_unused]] const Name& w) { return (holds); }

// The wrapper `Name` of one stored object record: `Object`, the caller's record, bound only when
// it is there.
#define TK_OBJECT_WRAPPER(Name, Record, Package, NilText)                     \
  struct Name {                                                               \
    Record* Object = nullptr;                                                 \
    TK_STORAGE_WRAPPER(Name, Package, NilText, w.Object != nullptr)           \
  };

// The wrapper `Name` of a versioned kind that the scheme knows by its object record `Record`:
// Object and Snapshot as VersionedRecords holds them (the version record is named like the object
// record, with "Version" appended), bound only when it holds an object.
#define TK_VERSIONED_OBJECT_WRAPPER(Name, Record, Package, NilText)                          \
  struct Name : ::tkctl::hub::storage::VersionedRecords<Record, Record##Version> {           \
    TK_STORAGE_WRAPPER(Name, Package, NilText, w.Object != nullptr)                          \
    using KnownAs = Record;                                                                  \
  };

// What a convertor binds: the wrapper, or the `Value` a binding names (StoredRecord below).
template <class W>
struct BoundValue {
  using type = W;
};
template <class W>
  requires requires { typename W::Value; }
struct BoundValue<W> {
  using type = typename W::Value;
};

// The hub record behind the object when it is of kind H (R: H or const H), the convertor is bound,
// and the object has its metadata and spec; else the error of the first that fails.
template <class R, class H>
Result<R*> CheckedHub(Hub& hub, bool bound, bool need_spec = true, bool need_metadata = true) {
  auto* rec = dynamic_cast<R*>(&hub);
  if (rec == nullptr) return std::unexpected(InvalidHubType(H::kTable.display_type(), hub));
  if (!bound) return utils::Fail("convertor is not bound to a stored value");
  if (need_metadata && !rec->metadata) return utils::Fail("metadata is not set");
  if constexpr (requires { rec->spec.get(); }) {
    if (need_spec && !rec->spec) return utils::Fail("spec is not set");
  }
  return rec;
}

// Init and the bound value, shared by the convertor bases below: the stored value must be of
// the binding's type and hold its records, else the error (the convertor stays as it was).
// Binding is a storage wrapper or a StoredRecord binding (below).
template <class Wrapper>
class WrapperBinding : public Convertor {
 public:
  // What Init takes (its type entry and text) and what it binds: the wrapper itself, or the
  // stored record of a StoredRecord binding.
  using Binding = Wrapper;
  using BoundType = typename BoundValue<Wrapper>::type;

  Result<void> Init(const TypeInfo& type, void* stored) final {
    if (&type != &Wrapper::StaticType()) return std::unexpected(InvalidType(Wrapper::StaticType(), type));
    auto* w = static_cast<BoundType*>(stored);
    if constexpr (requires { Wrapper::kNullIsTypeError; }) {
      if (w == nullptr) return std::unexpected(InvalidType(Wrapper::StaticType(), NilType()));
    }
    if (w == nullptr || !Wrapper::Holds(*w)) return std::unexpected(InvalidWrapper(Wrapper::kNilText));
    wrapper_ = w;
    OnInit(*w);
    return {};
  }
  // The bound value (null before Init).
  BoundType* Bound() const { return wrapper_; }

 protected:
  // Called once Init has bound the value (a kind that logs its binding overrides it).
  virtual void OnInit(BoundType&) {}

  BoundType* wrapper_ = nullptr;
};

// The base of one kind's convertor. Wrapper is the storage wrapper, H the hub record.
template <class Wrapper, class H>
class StorageConvertor : public WrapperBinding<Wrapper> {
  using Binder = WrapperBinding<Wrapper>;
  using Binder::wrapper_;

 public:
  using typename Binder::BoundType;
  using HubRecord = H;

  Result<void> ConvertTo(Hub& hub) final {
    auto rec = Checked<H>(hub);
    if (!rec) return std::unexpected(rec.error());
    return To(**rec, *wrapper_);
  }
  Result<void> ConvertFrom(const Hub& hub) final {
    if (wrapper_ == nullptr && dynamic_cast<const H*>(&hub) != nullptr) {
      owned_ = NewUnbound();
      wrapper_ = owned_.get();
    }
    auto rec = CheckedHub<const H, H>(const_cast<Hub&>(hub), wrapper_ != nullptr, SpecRequired(),
                                      MetadataRequiredFrom());
    if (!rec) return std::unexpected(rec.error());
    return From(**rec, *wrapper_);
  }

 protected:
  virtual Result<void> To(H& hub, BoundType& stored) = 0;
  virtual Result<void> From(const H& hub, BoundType& stored) = 0;
  // False for a kind whose conversions take a hub object without spec (To() then makes one).
  virtual bool SpecRequired() const { return true; }
  // False for a kind whose ConvertFrom takes a hub object without metadata (To() still needs it).
  virtual bool MetadataRequiredFrom() const { return true; }
  // The value ConvertFrom makes and binds when none is bound; null (the default): it fails
  // unbound.
  virtual std::unique_ptr<BoundType> NewUnbound() { return nullptr; }

 private:
  template <class R>
  Result<R*> Checked(Hub& hub) const {
    return CheckedHub<R, H>(hub, wrapper_ != nullptr, SpecRequired());
  }
  std::unique_ptr<BoundType> owned_;
};

// The convertor `Name` of a kind whose conversions are its To and From alone (defined in the
// kind's own file): Wrapper is the storage wrapper, Hub the hub record.
#define TK_STORAGE_CONVERTOR(Name, Wrapper, Hub)                                    \
  class Name final : public ::tkctl::hub::storage::StorageConvertor<Wrapper, Hub> { \
   protected:                                                                       \
    Result<void> To(Hub& hub, BoundType& stored) override;                          \
    Result<void> From(const Hub& hub, BoundType& stored) override;                  \
  }

// ----- convertors that log ------------------------------------------------------------------

// What a convertor that logs derives from besides its base: it writes to the library logger its
// registration row handed it (the one its package's AddToScheme was given), or to the one a
// caller hands it since.
class LogsTo {
 public:
  explicit LogsTo(common::liblog::Logger& log) : log_(&log) {}
  void UseLogger(common::liblog::Logger& log) { log_ = &log; }

 protected:
  common::liblog::Logger& Log() const { return *log_; }

 private:
  common::liblog::Logger* log_;
};

// Sends the log lines of the convertor to `log` when it is one that logs; false (nothing
// changed) when it is not.
bool UseLogger(Convertor& convertor, common::liblog::Logger& log);

// What a convertor that stamps the time of its call derives from besides its base and LogsTo:
// the clock its registration row handed it (the one its package's AddToScheme was given). Such
// a convertor is made with (logger, clock).
class StampsWith {
 public:
  explicit StampsWith(utils::Clock& clock) : clock_(&clock) {}

 protected:
  utils::Clock& Clock() const { return *clock_; }

 private:
  utils::Clock* clock_;
};

// ----- times, ids, descriptions ------------------------------------------------------------

// A stored time as a hub timestamp (the zero time gives -62135596800 seconds).
record::Timestamp HubTime(const record::Time& t);
// A hub timestamp as a stored time.
record::Time StoredTime(const record::Timestamp& t);
// The modification time of a stored record: modifiedAt when present, else createdAt.
record::Timestamp ModifiedTime(const std::optional<record::Time>& modified, const record::Time& created);

// A stored project id as its hashid text; an id that cannot be encoded gives "".
std::string ProjectIDText(int64_t id);
// A hub project id text as its number; a text that does not decode gives 0.
int64_t ProjectIDNumber(std::string_view text);

// The stored annotation that carries a hub description.
inline constexpr std::string_view kDescriptionKey = "corvane/description";
// The stored label that carries a name.
inline constexpr std::string_view kNameKey = "corvane/name";

// A copy of the map without the given keys (the input stays as it is).
std::map<std::string, std::string> Without(const std::map<std::string, std::string>& m,
                                           std::initializer_list<std::string_view> keys);
// The value under key, or "".
std::string ValueOf(const std::map<std::string, std::string>& m, std::string_view key);

// ----- enumerations by name and lists ----------------------------------------------------------

// The number of the value named prefix + upper-cased text in the enumeration; 0 when none.
int32_t EnumByName(const record::EnumTable& t, std::string_view text, std::string_view prefix = "");
// The name of the number, or "" when the enumeration names none.
std::string EnumText(const record::EnumTable& t, int32_t number);

// Each element through fn, in order.
template <class Out, class In, class F>
std::vector<Out> MapList(const std::vector<In>& in, F&& fn) {
  std::vector<Out> out;
  out.reserve(in.size());
  for (const auto& v : in) out.push_back(fn(v));
  return out;
}

// ----- kinds the scheme knows by their stored record ---------------------------------------

// The type entry of a stored record (its %T form, "*v2.Project"), for the kinds whose spoke is
// the stored record itself rather than a wrapper.
template <class R>
const TypeInfo& StoredType() {
  static const TypeInfo t = [] {
    std::string_view d = R::kTable.display_type();
    if (d.starts_with('*')) d.remove_prefix(1);
    auto dot = d.rfind('.');
    if (dot == std::string_view::npos) return TypeInfo{d, "", nullptr};
    return TypeInfo{d.substr(dot + 1), d.substr(0, dot), nullptr};
  }();
  return t;
}

// The binding of a convertor that takes the stored record itself, without a wrapper: a struct
// derived from StoredRecord<R> that names its Init text for a null record,
//   struct TagGroupRecord : StoredRecord<config::TagGroup> {
//     static constexpr std::string_view kNilText = "storage tag group is nil";
//   };
template <class R>
struct StoredRecord {
  using Value = R;
  static const TypeInfo& StaticType() { return StoredType<R>(); }
  static bool Holds(const R&) { return true; }
};

// ----- registration rows, derived from the convertors --------------------------------------------

// The hub kind class of a convertor: the one the group's generated kind rows declare for the hub
// record it converts, or the kind a convertor without one names (HubKind).
template <class C>
struct HubKindOf {
  using type = typename KindClass<typename C::HubRecord>::type;
};
template <class C>
  requires requires { typename C::HubKind; }
struct HubKindOf<C> {
  using type = typename C::HubKind;
};

// What the scheme knows a convertor's stored side by: its binding's type entry, or the stored
// record's when the wrapper names the record the kind is known by (`using KnownAs = <record>;`:
// the caller looks the kind up by the record, then binds the wrapper that holds it).
template <class C>
const TypeInfo& SpokeTypeOf() {
  using B = typename C::Binding;
  if constexpr (requires { typename B::KnownAs; }) {
    return StoredType<typename B::KnownAs>();
  } else {
    return B::StaticType();
  }
}

// The registration row of a convertor: a fresh, unbound one per call, handed `log` when it logs.
template <class C>
SpokeConvertor SpokeRowOf(common::liblog::Logger* log) {
  static_assert(!std::is_base_of_v<StampsWith, C>, "a convertor that stamps the time is handed a clock");
  return SpokeConvertor{&SpokeTypeOf<C>(), [log]() -> std::unique_ptr<Convertor> {
                          if constexpr (std::is_base_of_v<LogsTo, C>) {
                            return std::unique_ptr<Convertor>(new C(*log));
                          } else {
                            return std::unique_ptr<Convertor>(new C());
                          }
                        }};
}
// The same for a convertor that stamps the time of its call: handed `log` and `clock`.
template <class C>
  requires std::is_base_of_v<StampsWith, C>
SpokeConvertor SpokeRowOf(common::liblog::Logger* log, utils::Clock* clock) {
  return SpokeConvertor{&SpokeTypeOf<C>(), [log, clock]() -> std::unique_ptr<Convertor> {
                          return std::unique_ptr<Convertor>(new C(*log, *clock));
                        }};
}
// The row of either kind of convertor.
template <class C>
SpokeConvertor SpokeRowOf(common::liblog::Logger* log, utils::Clock& clock) {
  if constexpr (std::is_base_of_v<StampsWith, C>) {
    return SpokeRowOf<C>(log, &clock);
  } else {
    return SpokeRowOf<C>(log);
  }
}

// Registers the convertors with the scheme in the order given, each under its hub kind (one
// AddSpokesForHub call each: a spoke registered before stops the program at its row); the ones
// that log write to `log`. The hub kinds must be registered before.
template <class... C>
utils::Result<void> AddSpokeRows(Scheme& scheme, common::liblog::Logger& log) {
  (scheme.AddSpokesForHub(TypeOf<typename HubKindOf<C>::type>(), {SpokeRowOf<C>(&log)}), ...);
  return {};
}
// The same where some convertors stamp the time of their call with `clock`.
template <class... C>
utils::Result<void> AddSpokeRows(Scheme& scheme, common::liblog::Logger& log, utils::Clock& clock) {
  (scheme.AddSpokesForHub(TypeOf<typename HubKindOf<C>::type>(), {SpokeRowOf<C>(&log, clock)}), ...);
  return {};
}
// The same for a package none of whose convertors logs.
template <class... C>
  requires(!std::is_base_of_v<LogsTo, C> && ...)
utils::Result<void> AddSpokeRows(Scheme& scheme) {
  (scheme.AddSpokesForHub(TypeOf<typename HubKindOf<C>::type>(), {SpokeRowOf<C>(nullptr)}), ...);
  return {};
}

// The binding of a convertor bound to the stored record R itself whose Init refuses a null
// record with the type error ("... got <nil>"), as nothing could be converted through it.
template <class R>
struct NonNullRecord : StoredRecord<R> {
  static constexpr bool kNullIsTypeError = true;
  static constexpr std::string_view kNilText = "";
};
template <class R, class H>
using RecordConvertor = StorageConvertor<NonNullRecord<R>, H>;

// ----- versioned objects: one object record shown with one of its version records -----------

// The records of a versioned kind's wrapper (derive it and add TK_STORAGE_WRAPPER): `Object` is
// the caller's object record, which ConvertFrom changes in place; `Snapshot` the version shown
// with it, which may be absent before ConvertTo; ConvertFrom always replaces it with a new
// version record and leaves the one it held before as it was.
template <class O, class V>
struct VersionedRecords {
  O* Object = nullptr;
  std::shared_ptr<V> Snapshot;
};

// a is strictly earlier than b (to the nanosecond).
bool Earlier(const record::Timestamp& a, const record::Timestamp& b);
// The modification time of a version shown with its object: the version's creation (when one is
// bound), raised to the object's last change.
void VersionedModifiedAt(commonpb::Metadata& md, const ::tkctl::types::common::TovikMeta* version,
                         const ::tkctl::types::common::TovikMeta& object);
// A new version record's metadata: named by the hub version, the description its only annotation.
::tkctl::types::common::TovikMeta NewVersionMeta(std::string_view version, const commonpb::Metadata& md);

// ----- stored object metadata and the later of two times ----------------------------------------

// Stored metadata to hub metadata: name, id, labels, annotations without the description key
// (the description is taken from it), project id and modification time; with
// `strip_label_keys` the labels lose the description and name keys too. Maps are copies.
void MetaToHub(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md, bool strip_label_keys);
// The same without the modification time (kinds that take it from a version record too).
void ToHubObjectMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md, bool strip_label_keys = false);
// Stored metadata to hub metadata for kinds whose description key stays among the annotations:
// name, id, the labels and annotations when they have entries (the description read from them)
// and project id.
void ToHubMetaKeepingDescription(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md);
// Hub metadata to stored: name, labels and annotations (empty maps when the hub has none); the
// description goes into the annotations only where the hub has annotations.
void MetaFromHub(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s);

// Sets `at` to `t` when it is absent or earlier than `t`.
void KeepLater(record::Ptr<record::Timestamp>& at, const record::Timestamp& t);


// ----- storage types that hold nothing, and their convertors -------------------------------------

// Declares the type entry of a storage type with no members (kinds registered without a stored
// form).
#define TK_STORAGE_TYPE(Name, Package)                                        \
  static const ::tkctl::hub::TypeInfo& StaticType() {                         \
    static const ::tkctl::hub::TypeInfo t{#Name, Package, nullptr};           \
    return t;                                                                 \
  }

// A convertor that converts nothing: Init, ConvertTo and ConvertFrom accept any value and change
// nothing. Storage names the storage type it is registered for, Kind the hub kind class.
template <class Storage, class Kind>
class NoopConvertor : public Convertor {
 public:
  using Binding = Storage;
  using HubKind = Kind;
  Result<void> Init(const TypeInfo&, void*) final { return {}; }
  Result<void> ConvertTo(Hub&) final { return {}; }
  Result<void> ConvertFrom(const Hub&) final { return {}; }
  Storage* Bound() const { return nullptr; }
};

// ----- convertors whose kind test gives the expected-type error --------------------------------

// "invalid Type: expected %T got %T" with the expected display type as text ("*paaspb.Service").
Error InvalidType(std::string_view expected, const TypeInfo& got);

// The base of a convertor whose Init and kind test both answer "invalid Type: expected %T got %T"
// (the hub kind's display type in the kind test). Presence of metadata and spec is left to the
// kind: some directions accept an absent spec. An unbound convertor gives an error.
template <class Wrapper, class H>
class ExpectedTypeConvertor : public WrapperBinding<Wrapper> {
  using WrapperBinding<Wrapper>::wrapper_;

 public:
  using HubRecord = H;
  Result<void> ConvertTo(Hub& hub) final {
    auto* rec = dynamic_cast<H*>(&hub);
    if (rec == nullptr) return std::unexpected(InvalidType(H::kTable.display_type(), hub.Type()));
    if (wrapper_ == nullptr) return utils::Fail("convertor is not bound to a stored value");
    return To(*rec, *wrapper_);
  }
  Result<void> ConvertFrom(const Hub& hub) final {
    auto* rec = dynamic_cast<const H*>(&hub);
    if (rec == nullptr) return std::unexpected(InvalidType(H::kTable.display_type(), hub.Type()));
    if (wrapper_ == nullptr) return utils::Fail("convertor is not bound to a stored value");
    return From(*rec, *wrapper_);
  }

 protected:
  virtual Result<void> To(H& hub, const Wrapper& stored) = 0;
  virtual Result<void> From(const H& hub, Wrapper& stored) = 0;
};

// ----- field-table rules: new records when present, normalised times, reserved keys -------------

// "New record when present": absent stays absent, else fn of the present record.
template <class T, class F>
auto WhenPresent(const record::Ptr<T>& p, F&& fn) -> record::Ptr<std::decay_t<decltype(fn(*p))>> {
  if (!p) return {};
  return fn(*p);
}

// "Time normalised": the same instant with nanoseconds within 0 to 999,999,999, the surplus
// (or shortfall) carried into the seconds.
record::Timestamp Normalised(const record::Timestamp& t);

// A copy of the map without the reserved keys: every key that begins with "corvane" except
// exactly "corvane/lineage".
std::map<std::string, std::string> WithoutReservedKeys(const std::map<std::string, std::string>& m);

// The fields a stored metadata with a display name and a project id takes from the hub one:
// name, display name, description, project id, and the labels and annotations without the
// reserved keys.
template <class StoredMeta>
void ToSpokeNamedMeta(const commonpb::Metadata& h, StoredMeta& s) {
  s.name = h.name;
  s.displayName = h.displayName;
  s.description = h.description;
  s.projectId = h.projectID;
  s.labels = WithoutReservedKeys(h.labels);
  s.annotations = WithoutReservedKeys(h.annotations);
}

// ----- fixed words of numbers ------------------------------------------------------------------

// A number and the word a conversion gives it (where the words are not the enumeration's names).
struct Word {
  int32_t number;
  std::string_view text;
};
// The word of the number, or the fallback for a number the table lacks.
std::string WordOf(std::span<const Word> words, int32_t number, std::string_view fallback);
// The number of the word, compared ignoring ASCII case (or exactly), or the fallback.
int32_t NumberOf(std::span<const Word> words, std::string_view text, int32_t fallback, bool fold_case = true);

}  // namespace tkctl::hub::storage

// ----- field-table rules of the environment and workspace conversions ----------------------
// The rules their field tables are written in (new record when present, enumeration by name,
// time normalised, the reserved-key filter), once, for every package that converts by them.
namespace tkctl::hub::storage {

// Enumeration by name, towards the store: the text upper-cased behind the enumeration's own
// text prefix and looked up among its names; a text that names no value gives 0.
int32_t EnumFromText(const record::EnumTable& t, std::string_view text);
// Either direction, chosen by the two field types: a text into an enumeration as above, an
// enumeration into its text form (the name less the prefix in lower case, "unspecified" for 0,
// the decimal digits for a number no value declares).
template <class E>
  requires std::is_enum_v<E>
void ByName(const record::EnumTable& t, std::string_view from, E& to) {
  to = static_cast<E>(EnumFromText(t, from));
}
template <class E>
  requires std::is_enum_v<E>
void ByName(const record::EnumTable& t, E from, std::string& to) {
  to = record::EnumToString(t, static_cast<int32_t>(from));
}

// New record when present: `to` becomes a new record that fill(source, record) fills, or absent
// when the source is. `fill` is any callable of (const In&, Out&), so that one generic lambda
// serves both directions of a conversion whose two records share their field names.
template <class Out, class In, class F>
void WhenPresent(const record::Ptr<In>& from, record::Ptr<Out>& to, F&& fill) {
  if (!from) {
    to.reset();
    return;
  }
  Out out{};
  fill(*from, out);
  to = std::move(out);
}

// List by routine: `to` becomes one new element per source element, in order, each filled by
// fill(source, element); an empty source gives an empty list.
template <class Out, class In, class F>
void ListInto(const std::vector<In>& from, std::vector<Out>& to, F&& fill) {
  std::vector<Out> out(from.size());
  for (size_t i = 0; i < from.size(); ++i) fill(from[i], out[i]);
  to = std::move(out);
}

// Time normalised: a new time record of the same instant with nanoseconds within 0 to
// 999,999,999 (the surplus carried into the seconds). An absent source reads as the epoch.
template <class Out, class In>
Out NormalisedTime(const In& in) {
  constexpr int64_t kBillion = 1'000'000'000;
  int64_t seconds = in.seconds, nanos = in.nanos;
  seconds += nanos / kBillion;
  nanos %= kBillion;
  if (nanos < 0) {
    nanos += kBillion;
    seconds -= 1;
  }
  Out out{};
  out.seconds = seconds;
  out.nanos = static_cast<int32_t>(nanos);
  return out;
}
template <class Out, class In>
Out NormalisedTime(const record::Ptr<In>& in) {
  return in ? NormalisedTime<Out>(*in) : Out{};
}

}  // namespace tkctl::hub::storage
