// A group's registered convertors as one list, and the fields each convertor does not carry by
// the same-named copy.
//
// A group names its convertors once, in registration order,
//   using Registered = SpokeRows<blueprintConvertor, addonConvertor>;
// and registers them with Registered::Add. The same list is what the field test of the kit
// walks, so a convertor registered is a convertor checked.
//
// Next to each convertor stands the list of the fields its conversion does not carry by name:
// fields of the same name on the hub and stored records whose values the conversion renames,
// computes, filters or leaves behind. Every other same-named field travels unchanged both ways.
//   TK_NOT_CARRIED(blueprintConvertor, "metadata.annotations", "spec.sharing");
// An entry may be a shared list of names, which stands for its entries:
//   TK_NOT_CARRIED(clusterConvertor, kHubMetaNames, "status");
// A name is a field of the outer record or a dotted path into the records nested in it, as the
// same-named copier's exclusions are written; the list is that copier's exclusion list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pkg/hub/conversion/types/storage/convertor.h"

namespace tkctl::hub::storage {

// A list of names as a part of a declared list (below): it stands for its entries.
template <class Part>
inline constexpr bool kIsNameList = false;
template <size_t N>
inline constexpr bool kIsNameList<std::array<std::string_view, N>> = true;

// How many names a part of a declared list gives: a list its entries, anything else one.
template <class Part>
constexpr size_t NamesIn() {
  if constexpr (kIsNameList<Part>) {
    return std::tuple_size_v<Part>;
  } else {
    return 1;
  }
}

// The names of a declared list, in order: each part is a name, or a list of names (a shared
// entry such as kHubMetaNames) that stands for its entries.
template <class... Parts>
constexpr std::array<std::string_view, (NamesIn<Parts>() + ... + 0)> FieldNames(const Parts&... parts) {
  std::array<std::string_view, (NamesIn<Parts>() + ... + 0)> out{};
  if constexpr (sizeof...(Parts) > 0) {
    size_t at = 0;
    auto put = [&]<class Part>(const Part& part) {
      if constexpr (kIsNameList<Part>) {
        for (std::string_view name : part) out[at++] = name;
      } else {
        out[at++] = std::string_view(part);
      }
    };
    (put(parts), ...);
  }
  return out;
}

// The hub metadata that a stored object's metadata takes otherwise than by the same-named copy,
// as MetaToHub and MetaFromHub write it, or not at all: the annotations (the description key
// taken out or put in), the id (the stored ID), the modification time (the later of the stored
// times) and the display name, which neither direction carries. An entry of TK_NOT_CARRIED.
inline constexpr std::array<std::string_view, 4> kHubMetaNames{"metadata.annotations", "metadata.displayName",
                                                                "metadata.id", "metadata.modifiedAt"};

// Declares the fields convertor `Conv` does not carry by the same-named copy (in Conv's own
// namespace, after its declaration), and the name the convertor is registered by.
// The stored object's type header and the metadata the platform keeps for itself, which no
// convertor of a stored object carries by name: an entry list of TK_NOT_CARRIED.
#define TK_STORED_META_NAMES                                                                   \
  "apiVersion", "kind", "metadata.createdAt", "metadata.createdBy", "metadata.id",             \
      "metadata.modifiedAt", "metadata.modifiedBy", "metadata.project", "metadata.projectID", \
      "metadata.projectId"

#define TK_NOT_CARRIED(Conv, ...)                                                                   \
  inline constexpr auto Conv##NotCarriedNames = ::tkctl::hub::storage::FieldNames(__VA_ARGS__);    \
  constexpr std::span<const std::string_view> NotCarriedBy(const Conv*) { return Conv##NotCarriedNames; } \
  constexpr std::string_view ConvertorName(const Conv*) { return #Conv; }                          \
  static_assert(true)

// Declares the fields a versioned convertor does not carry by name between the hub record and
// the version its object is shown with (the wrapper's Snapshot), the same way: the version's
// metadata is its own (its name is the hub's version), and most of the hub's spec is read from
// the version rather than from the object.
//   TK_VERSION_NOT_CARRIED(costprofileConvertor, "metadata.name", "spec.providerType");
// The metadata of a version, its own and none of the hub's (the hub's version is its name):
// an entry list of TK_VERSION_NOT_CARRIED.
#define TK_VERSION_META_NAMES                                                                   \
  "metadata.annotations", "metadata.displayName", "metadata.id", "metadata.labels",          \
      "metadata.modifiedAt", "metadata.name"

#define TK_VERSION_NOT_CARRIED(Conv, ...)                                                              \
  inline constexpr auto Conv##VersionNotCarriedNames = ::tkctl::hub::storage::FieldNames(__VA_ARGS__); \
  constexpr std::span<const std::string_view> VersionNotCarriedBy(const Conv*) {                     \
    return Conv##VersionNotCarriedNames;                                                              \
  }                                                                                                  \
  static_assert(true)

// Entries of a declared list for a convertor that refuses a record filled in every field (its
// texts must be words it knows, its quantities numbers): that direction is left to the kind's
// own tests. The same-named copier finds no field of these names.
inline constexpr std::string_view kRefusesFilledStored = "(refuses a filled stored record)";
inline constexpr std::string_view kRefusesFilledHub = "(refuses a filled hub record)";

// The declared list of convertor C.
template <class C>
constexpr std::span<const std::string_view> NotCarried() {
  return NotCarriedBy(static_cast<const C*>(nullptr));
}

// An entry of a version list for a convertor whose ConvertFrom never writes the version (the
// platform makes it when it publishes): the version is left as it was.
inline constexpr std::string_view kVersionNotWritten = "(the version is never written)";

// The declared version list of versioned convertor C.
template <class C>
constexpr std::span<const std::string_view> VersionNotCarried() {
  return VersionNotCarriedBy(static_cast<const C*>(nullptr));
}

// ----- what the field test is told beyond the declared lists ----------------------------------
// The kit's field test converts records filled in every field and compares what each convertor
// wrote with the same-named copy less its declared list. What that comparison cannot see for
// itself a convertor declares by the macros below, beside its declared lists: plain data that no
// conversion reads (a declared list that is a copier's exclusion list stays as short as the copy
// needs).

// The lists below, each named by a tag: TK_DECLARED_NAMES(Conv, Tag, names...) declares Conv's
// list of that tag, and Declared<Tag, C>() is C's list (none when C declares none).
#define TK_DECLARED_NAMES(Conv, Tag, ...)                                                               \
  inline constexpr auto Conv##Tag##Names = ::tkctl::hub::storage::FieldNames(__VA_ARGS__);             \
  constexpr std::span<const std::string_view> NamesDeclared(const Conv*, ::tkctl::hub::storage::Tag) {  \
    return Conv##Tag##Names;                                                                            \
  }                                                                                                     \
  static_assert(true)

template <class Tag, class C>
constexpr std::span<const std::string_view> Declared() {
  if constexpr (requires { NamesDeclared(static_cast<const C*>(nullptr), Tag{}); }) {
    return NamesDeclared(static_cast<const C*>(nullptr), Tag{});
  } else {
    return {};
  }
}

// The fields of the stored record a ConvertFrom writes by hand beyond its declared list: renamed,
// computed, or filtered.
struct WrittenFromHub {};
#define TK_WRITTEN_FROM_HUB(Conv, ...) TK_DECLARED_NAMES(Conv, WrittenFromHub, __VA_ARGS__)

// The hub fields a published record's ConvertTo writes by hand beyond its declared list, which
// its same-named copy leaves out by a list of its own or never reaches: taken from the version
// rather than from the object, or computed, or renamed. Of the copy of the object
// (TK_WRITTEN_WHEN_PUBLISHED) and of the copy of the version (TK_VERSION_WRITTEN_WHEN_PUBLISHED).
struct WrittenWhenPublished {};
struct VersionWrittenWhenPublished {};
#define TK_WRITTEN_WHEN_PUBLISHED(Conv, ...) TK_DECLARED_NAMES(Conv, WrittenWhenPublished, __VA_ARGS__)
#define TK_VERSION_WRITTEN_WHEN_PUBLISHED(Conv, ...) TK_DECLARED_NAMES(Conv, VersionWrittenWhenPublished, __VA_ARGS__)

// A stored side that is a plain struct, or whose records sit under other names than the hub's,
// or which is a list of records, hides a forgotten copy from the same-named comparison. Its
// convertor declares the fields it carries under another name or shape, hub path <-> stored
// member ("spec.Usernames[1]" <-> "[1].username"), and the hub fields it writes otherwise or
// leaves behind; the field test fills both ends with distinct values, compares them after each
// direction, and checks that every leaf of a filled hub record is renamed, declared not carried,
// or written otherwise.

// Which way a field under another name is carried.
enum class Way : uint8_t { kBoth, kToHub, kFromHub };

// A field carried under another name or shape: its hub path and its stored member, the way it
// goes, and the field test's case it holds in (-1: every case; a convertor whose stored side
// takes several forms is tested in one case per form).
struct Rename {
  std::string_view hub;
  std::string_view stored;
  Way way = Way::kBoth;
  int only = -1;
};

// Declares the renames of convertor `Conv`, each a Rename: {hub path, stored member[, way[, case]]}.
#define TK_RENAMED(Conv, ...)                                                                       \
  inline constexpr ::tkctl::hub::storage::Rename Conv##Renames[] = {__VA_ARGS__};                  \
  constexpr std::span<const ::tkctl::hub::storage::Rename> RenamedBy(const Conv*) { return Conv##Renames; } \
  static_assert(true)
// The hub fields a convertor with renames writes otherwise or leaves behind.
struct WrittenOtherwise {};
#define TK_WRITTEN_OTHERWISE(Conv, ...) TK_DECLARED_NAMES(Conv, WrittenOtherwise, __VA_ARGS__)
// The type header and the hub metadata that no stored side named otherwise has a field for: when
// the object was made and by whom, who changed it last, and its project and workspace by name.
// An entry of TK_WRITTEN_OTHERWISE.
inline constexpr std::array<std::string_view, 8> kUnstoredHubNames{
    "apiVersion",          "kind",          "metadata.createdAt", "metadata.createdBy",
    "metadata.modifiedBy", "metadata.project", "metadata.workspace", "metadata.workspaceID"};

// The renames of convertor C.
template <class C>
constexpr std::span<const Rename> Renamed() {
  return RenamedBy(static_cast<const C*>(nullptr));
}

// The registered convertors of a group, in registration order.
template <class... C>
struct SpokeRows {
  static utils::Result<void> Add(Scheme& scheme, common::liblog::Logger& log) {
    return AddSpokeRows<C...>(scheme, log);
  }
  static utils::Result<void> Add(Scheme& scheme, common::liblog::Logger& log, utils::Clock& clock) {
    return AddSpokeRows<C...>(scheme, log, clock);
  }
  static utils::Result<void> Add(Scheme& scheme)
    requires(!std::is_base_of_v<LogsTo, C> && ...)
  {
    return AddSpokeRows<C...>(scheme);
  }
  // fn.template operator()<C>() for each convertor, in order.
  template <class F>
  static void ForEach(F&& fn) {
    (fn.template operator()<C>(), ...);
  }
};

}  // namespace tkctl::hub::storage
