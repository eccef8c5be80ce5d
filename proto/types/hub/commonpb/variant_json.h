// Building blocks of the spec records whose JSON form is their own because they hold a
// variant (credentials of a repository, registry or cloud account; provisioner settings): the
// record's field-keyed form as the engine reads and writes it, the object written member by
// member in a fixed key order, JSON path look-ups on a raw document, and the choice of a
// variant member by the keys an object holds.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/record/json.h"
#include "pkg/record/record.h"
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
};

// The member an object's keys choose (keys compared exactly): the one member whose strong keys
// it holds; with none, the first member in order whose weak keys it holds; -1 when it holds no
// key of any member (or is no object). An object holding strong keys of two members is an
// error naming both, so that neither set of secrets is dropped unseen.
utils::Result<int> ChooseByKeys(std::string_view object, std::span<const VariantKeys> members);

}  // namespace tkctl::types::hub::commonpb
