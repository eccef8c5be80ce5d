// The storage conversion kit: what every convertor between a current kind (the hub) and its
// stored records shares. A kind's file uses it in four steps:
//
//   1. A wrapper of pointers to the stored records, with a type entry and the Init rule:
//        struct StorageThing {
//          config::Thing* Object = nullptr;
//          TK_STORAGE_WRAPPER(StorageThing, "infra", "storage object is nil", w.Object);
//        };
//   2. The convertor derives from StorageConvertor<StorageThing, infrapb::Thing> and writes
//      To(hub, wrapper) and From(hub, wrapper), each following its steps in order: the order
//      decides what stays written after an error. Read absent sub-records through Need().
//   3. Its registration row: SpokeRow<infrapb::Thing, thingConvertor>() in the package's list.
//   4. The helpers below for times, ids, descriptions, reserved keys, enumerations by name,
//      lists and the same-named field copier (copy.h).
// The base checks the types ("invalid Type: expected %T got %T", "invalid Hub Type expected %T,
// got %T") and the presence of metadata and spec. A conversion never changes its input: the
// base hands To() the wrapper and From() a const hub; filters work on copies.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/scheme.h"
#include "pkg/runtime/record/record.h"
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

// Declares a storage wrapper's type entry and its Init rule: `holds` is an expression over the
// wrapper `w` that is true when it holds the records its kind needs.
#define TK_STORAGE_WRAPPER(Name, Package, NilText, holds)                     \
  static const ::tkctl::hub::TypeInfo& StaticType() {                         \
    static const ::tkctl::hub::TypeInfo t{#Name, Package, nullptr};           \
    return t;                                                                 \
  }                                                                           \
  static constexpr std::string_view kNilText = NilText;                       \
  static bool Holds(const Name& w) { return (holds); }

// The base of one kind's convertor. Wrapper is the storage wrapper, H the hub record.
template <class Wrapper, class H>
class StorageConvertor : public Convertor {
 public:
  Result<void> Init(const TypeInfo& type, void* stored) final {
    if (&type != &Wrapper::StaticType()) return std::unexpected(InvalidType(Wrapper::StaticType(), type));
    auto* w = static_cast<Wrapper*>(stored);
    if (w == nullptr || !Wrapper::Holds(*w)) return std::unexpected(InvalidWrapper(Wrapper::kNilText));
    wrapper_ = w;
    return {};
  }
  Result<void> ConvertTo(Hub& hub) final {
    auto rec = Checked<H>(hub);
    if (!rec) return std::unexpected(rec.error());
    return To(**rec, *wrapper_);
  }
  Result<void> ConvertFrom(const Hub& hub) final {
    auto rec = Checked<const H>(const_cast<Hub&>(hub));
    if (!rec) return std::unexpected(rec.error());
    return From(**rec, *wrapper_);
  }
  // The bound wrapper (null before Init).
  Wrapper* Bound() const { return wrapper_; }

 protected:
  virtual Result<void> To(H& hub, Wrapper& stored) = 0;
  virtual Result<void> From(const H& hub, Wrapper& stored) = 0;

 private:
  template <class R>
  Result<R*> Checked(Hub& hub) const {
    auto* rec = dynamic_cast<R*>(&hub);
    if (rec == nullptr) return std::unexpected(InvalidHubType(H::kTable.display_type, hub));
    if (wrapper_ == nullptr) return utils::Fail("convertor is not bound to a stored value");
    if (!rec->metadata) return utils::Fail("metadata is not set");
    if constexpr (requires { rec->spec.get(); }) {
      // A kind whose new objects start without a spec converts an absent one itself.
      constexpr bool spec_optional = requires { H::kSpecAbsent; };
      if (!rec->spec && !spec_optional) return utils::Fail("spec is not set");
    }
    return rec;
  }
  Wrapper* wrapper_ = nullptr;
};

// The registration row of one kind: a fresh, unbound convertor of type C for the wrapper that C
// serves.
template <class C>
SpokeConvertor SpokeRow() {
  using W = std::remove_pointer_t<decltype(std::declval<C&>().Bound())>;
  return SpokeConvertor{&W::StaticType(), [] { return std::unique_ptr<Convertor>(new C()); }};
}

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

}  // namespace tkctl::hub::storage

// ----- field-table rules of the environment and workspace conversions ----------------------
// The rules their field tables are written in (new record when present, enumeration by name,
// time normalised, the reserved-key filter), once, for every package that converts by them.
#include <type_traits>

namespace tkctl::hub::storage {

// The reserved-key filter: a copy of the map without the keys that begin with "corvane", except
// exactly "corvane/lineage". The input is never changed.
std::map<std::string, std::string> WithoutReservedKeys(const std::map<std::string, std::string>& m);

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
