// Building blocks of the spec records whose JSON form is their own because they hold a
// variant (credentials of a repository, registry or cloud account; provisioner settings; a
// configuration or manifest kept as the text it arrived as): the record's field-keyed form as
// the engine reads and writes it, the object written member by member in a fixed key order,
// JSON path look-ups on a raw document, the choice of a variant member by the keys an object
// holds, and a member kept as raw text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"
#include "utils/error.h"

namespace tkctl::types::hub::commonpb {

// Members of a JSON object: key and raw JSON value.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;

// The record's field-keyed form, as the engine writes it when the record has no form of its
// own (every field under its own key, empty ones left out).
utils::Result<JsonMembers> PlainMembers(const record::MessageTable& t, const void* msg);
// Reads a raw JSON object into a fresh record by its field-keyed form (keys matched exactly,
// else without regard to case; unknown keys ignored).
utils::Result<void> ReadPlain(const record::MessageTable& t, void* fresh, std::string_view raw);

template <class T>
utils::Result<JsonMembers> PlainMembers(const T& rec) {
  return PlainMembers(T::kTable, &rec);
}
template <class T>
utils::Result<void> ReadPlain(T& fresh, std::string_view raw) {
  return ReadPlain(T::kTable, &fresh, raw);
}

// Writes one object holding the members whose keys `order` lists, in that order; keys the
// members lack are left out.
void WriteOrdered(record::JsonOut& out, const JsonMembers& members, std::span<const std::string_view> order);

// The record's field-keyed form with each of `keys` written even when its field is empty (an
// empty text, [] for a list, null for an absent record). A member that readers tell apart by the keys its object holds
// needs them, or it reads back as another member, or as none.
utils::Result<std::string> WithTellingKeys(const record::MessageTable& t, const void* msg,
                                           std::span<const std::string_view> keys);
template <class T>
utils::Result<std::string> WithTellingKeys(const T& rec, std::span<const std::string_view> keys) {
  return WithTellingKeys(T::kTable, &rec, keys);
}

// The raw JSON value at a dotted path of a raw JSON document (each key compared exactly), or
// none when a key is absent or a step is not an object. A null value is present.
std::optional<std::string_view> RawAt(std::string_view doc, std::string_view path);
// The text at a path: a string's content, a number's or bool's JSON text; empty when the
// path leads nowhere or to null. An object or a list there is an error naming the path.
utils::Result<std::string> TextAt(std::string_view doc, std::string_view path);

// A member of a variant and the keys that tell it: a strong key belongs to that member alone
// (its secret, its account id); a weak one may stand beside another member's keys.
struct VariantKeys {
  std::string_view member;
  std::vector<std::string_view> strong;
  std::vector<std::string_view> weak;
  uint32_t field = 0;              // in a KeyedVariant: number of the member's record field
  const char* read_wrap = nullptr;  // in a KeyedVariant: wraps the failures of reading it
};

// The member an object's keys choose (keys compared exactly): the one member whose strong keys
// it holds; with none, the first member in order whose weak keys it holds; -1 when it holds no
// key of any member (or is no object). An object holding strong keys of two members is an
// error naming both, so that neither set of secrets is dropped unseen.
utils::Result<int> ChooseByKeys(std::string_view object, std::span<const VariantKeys> members);

// The form of a record holding a variant (a oneof of records) whose member stands under one
// key of the record's object as the member's own record, with no key naming it: readers tell
// the member by the keys that object holds (ChooseByKeys over `members`, in the oneof's
// order). A record of this form is data; KeyedVariantWrite and KeyedVariantRead are its hooks.
struct KeyedVariant {
  std::string_view key;  // the member's key ("credentials")
  std::span<const VariantKeys> members;
  // Keys of the record's object in written order: the member's key among them. Fields whose
  // keys it lacks are neither written nor read (reading leaves them as they were); they must
  // be texts or records.
  std::span<const std::string_view> order;
  // With `error`, an object that chooses no member is that error with the detail
  // `none_chosen`; without, the variant is left as it was.
  const utils::Error& (*error)() = nullptr;
  std::string_view none_chosen = {};
};

// Writes the fields that `order` names, with the held member's record (or no key, when none
// is held) under the member's key. A member whose written keys would not choose it is written
// with its first strong key (none: its first weak key) as well, even when empty.
bool KeyedVariantWrite(const KeyedVariant& v, const record::MessageTable& t, const void* msg, record::JsonOut& out);
// Reads the fields that `order` names by the field-keyed form (an error there leaves the
// record as it was), then the member the object under the member's key chooses, from that
// whole object into a fresh record that replaces the variant. When it chooses none, or
// reading the member fails, the variant is left as it was (the other fields are read).
utils::Result<void> KeyedVariantRead(const KeyedVariant& v, const record::MessageTable& t, void* msg,
                                     std::string_view raw);

struct RawText;

// The form of a record holding a variant whose member stands under one fixed key of the
// record's object (a stage's "config"), chosen by the text of the record's type field: each
// type names one member, whose own record the key holds (null when the record holds none).
struct TypedMember {
  std::string_view type;            // the type text that names it
  uint32_t field;                   // number of the member's record field
  const char* read_wrap;            // wraps the failures of reading it (none: not wrapped)
  const RawText* raw = nullptr;     // a member kept as raw text: its form (an empty text: no key)
};
struct TypedVariant {
  std::string_view type_key;  // JSON key of the type text field
  std::string_view key;       // the member's key
  std::span<const TypedMember> members;
  std::span<const std::string_view> order;  // keys of the record's object in written order
  // A type naming no member: with `others_bare`, the record is written without the member's
  // key and read without looking at it (the variant is left as it was); else it is an error
  // of `error` with the detail `read_unknown` or `write_unknown` followed by the type.
  bool others_bare = false;
  const utils::Error& (*error)() = nullptr;
  std::string_view read_unknown;
  std::string_view write_unknown;
  bool fold_type = false;  // types compared without regard to ASCII case (else exactly)
};

bool TypedVariantWrite(const TypedVariant& v, const record::MessageTable& t, const void* msg, record::JsonOut& out);
// Reads the fields of the field-keyed form (an error there leaves the record as it was), then
// the member the type names from the text under the member's key (none there: the reader's
// end-of-input error) into a fresh record that replaces the variant. When the type names no
// member or reading the member fails, the variant is left as it was.
utils::Result<void> TypedVariantRead(const TypedVariant& v, const record::MessageTable& t, void* msg,
                                     std::string_view raw);

// The member part of the typed form alone, for a record whose other fields have a form of
// their own: the text under the member's key (none: no key), and reading the member the type
// names from that text (`member`: none when the key is absent) as TypedVariantRead does.
utils::Result<std::optional<std::string>> TypedMemberText(const TypedVariant& v, const record::MessageTable& t,
                                                          const void* msg);
utils::Result<void> TypedMemberRead(const TypedVariant& v, const record::MessageTable& t, void* msg,
                                    std::optional<std::string_view> member);

// The form of a record that is one JSON value kept as the raw text it arrived as (an EKS
// configuration, a step's manifest): never parsed on the way in, written back as one compact
// value. A record of this form is data; RawTextWrite and RawTextRead are its hooks.
struct RawText {
  uint32_t field;                // number of the record's text field holding the value's text
  std::string_view write_error;  // wraps the failure to write a text that is not one JSON value
};

// The value's text without insignificant blanks, with <, >, & and the line and paragraph
// separators inside strings escaped as the document's writer escapes them, and each byte that
// is not UTF-8 as U+FFFD. Text that is not exactly one JSON value (an empty one too) fails.
utils::Result<std::string> CompactRawText(std::string_view raw);
// Writes the held text as one compact value.
bool RawTextWrite(const RawText& v, const record::MessageTable& t, const void* msg, record::JsonOut& out);
// Keeps the value's text as it stands in the input (null as the four letters); the record's
// other fields are not part of the form and stay as they are.
void RawTextRead(const RawText& v, const record::MessageTable& t, void* msg, std::string_view raw);

}  // namespace tkctl::types::hub::commonpb
