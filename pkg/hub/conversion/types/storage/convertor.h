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
#include "proto/types/common/common.rec.h"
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

// The type entry, Init text and presence rule of a spoke type: by default the wrapper's own
// (TK_STORAGE_WRAPPER). A stored record that a kind registers itself, without a wrapper,
// specialises it (see the end of this file).
template <class W>
struct StorageSpoke {
  static const TypeInfo& Type() { return W::StaticType(); }
  static constexpr std::string_view kNilText = W::kNilText;
  static bool Holds(const W& w) { return W::Holds(w); }
};

// The base of one kind's convertor. Wrapper is the storage wrapper, H the hub record.
template <class Wrapper, class H>
class StorageConvertor : public Convertor {
 public:
  Result<void> Init(const TypeInfo& type, void* stored) final {
    using Spoke = StorageSpoke<Wrapper>;
    if (&type != &Spoke::Type()) return std::unexpected(InvalidType(Spoke::Type(), type));
    auto* w = static_cast<Wrapper*>(stored);
    if (w == nullptr || !Spoke::Holds(*w)) return std::unexpected(InvalidWrapper(Spoke::kNilText));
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
      if (!rec->spec) return utils::Fail("spec is not set");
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
  return SpokeConvertor{&StorageSpoke<W>::Type(), [] { return std::unique_ptr<Convertor>(new C()); }};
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

// ----- stored records registered without a wrapper ----------------------------------------------

// Specialises StorageSpoke for a stored record that its kind registers itself: the record's type
// entry (`*Package.Name`) and the Init text of a null pointer. Use at namespace scope, outside
// any namespace.
#define TK_STORAGE_RECORD(Record, Name, Package, NilText)                     \
  template <>                                                                 \
  struct tkctl::hub::storage::StorageSpoke<Record> {                          \
    static const ::tkctl::hub::TypeInfo& Type() {                             \
      static const ::tkctl::hub::TypeInfo t{Name, Package, nullptr};          \
      return t;                                                               \
    }                                                                         \
    static constexpr std::string_view kNilText = NilText;                     \
    static bool Holds(const Record&) { return true; }                         \
  };

// ----- stored object metadata and the later of two times ----------------------------------------

namespace tkctl::hub::storage {

// Stored metadata to hub metadata: name, id, labels, annotations without the description key
// (the description is taken from it), project id and modification time; with
// `strip_label_keys` the labels lose the description and name keys too. Maps are copies.
void MetaToHub(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md, bool strip_label_keys);
// Hub metadata to stored: name, labels and annotations (empty maps when the hub has none); the
// description goes into the annotations only where the hub has annotations.
void MetaFromHub(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s);

// Sets `at` to `t` when it is absent or earlier than `t`.
void KeepLater(record::Ptr<record::Timestamp>& at, const record::Timestamp& t);

}  // namespace tkctl::hub::storage
