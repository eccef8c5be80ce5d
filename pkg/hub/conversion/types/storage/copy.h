// The same-named field copier: copies a record into a record of another type field by field,
// matching fields by their declared names over the generated tables. Values of the same kind are
// copied (numbers, texts, times, lists and maps of them); enumerations go by value name when the
// two enumerations differ (a name the target lacks gives 0); nested records are made anew in the
// target and copied the same way. Fields without a same-named, same-kind peer are left alone, and
// so are the fields an exclusion list names: credentials a record must not carry over, and fields
// the conversion computes itself. A name is a field of the outer record, or a dotted path to a
// field of the records nested in it ("customPricing.clientSecret"), lists of records included.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/table.h"

namespace tkctl::hub::storage {

// The names of target fields the copier leaves alone.
using Excluded = std::initializer_list<std::string_view>;

void CopySameNamed(const record::MessageTable& from, const void* src, const record::MessageTable& to, void* dst,
                   std::span<const std::string_view> excluded = {});

template <class From, class To>
void CopySameNamed(const From& src, To& dst, Excluded excluded = {}) {
  CopySameNamed(From::kTable, &src, To::kTable, &dst, std::span(excluded.begin(), excluded.size()));
}

// The same copy into a target that already holds what other code wrote: an absent record and an
// empty map of the source leave the target's as they were, and a record present in the source is
// copied into the target's (made when absent) rather than in its place. Texts, numbers, times and
// lists are copied as above. It replaces hand copies of the form
//   dst.name = src.name; if (!src.labels.empty()) dst.labels = src.labels;
void MergeSameNamed(const record::MessageTable& from, const void* src, const record::MessageTable& to, void* dst,
                    std::span<const std::string_view> excluded = {});

template <class From, class To>
void MergeSameNamed(const From& src, To& dst, Excluded excluded = {}) {
  MergeSameNamed(From::kTable, &src, To::kTable, &dst, std::span(excluded.begin(), excluded.size()));
}
// The same with a declared list (rows.h) as the exclusions.
template <class From, class To>
void MergeSameNamed(const From& src, To& dst, std::span<const std::string_view> excluded) {
  MergeSameNamed(From::kTable, &src, To::kTable, &dst, excluded);
}

// ----- lists of records ----------------------------------------------------------------------

// Each element copied by CopySameNamed into a new record of type To, in order.
template <class To, class From>
std::vector<To> CopyList(const std::vector<From>& in) {
  std::vector<To> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) CopySameNamed(in[i], out[i]);
  return out;
}

// A new record of type To filled from src by the same-named copier (for records of plain fields:
// a map of records, such as a Struct's, is not copied).
template <class To, class From>
To SameNamed(const From& src) {
  To dst;
  CopySameNamed(src, dst);
  return dst;
}

}  // namespace tkctl::hub::storage

// ----- the JSON recast: a record copied into another through its JSON form --------------------

namespace tkctl::hub::storage {

// Reads a JSON object into an existing record, merging: fields whose key the text lacks keep
// their values, unknown keys are ignored, a key matches the field of the same JSON name or,
// failing that, one whose JSON name differs only in letter case, and null leaves a field as it
// is. A value of the wrong form is skipped and the rest still read; the first such error (it
// names the field) is returned at the end. Text that is not JSON fails before anything is
// read; a null target fails at once, naming its type.
utils::Result<void> ReadJsonMerge(const record::MessageTable& t, void* msg, std::string_view json);
// The same for a JSON array into a list of records (an array replaces the list's elements).
utils::Result<void> ReadJsonMergeList(const record::MessageTable& t, const record::ListOps& ops, void* list,
                               std::string_view json);

// Copies src into dst through JSON: src written by the record JSON writer (null when absent),
// then read into dst by ReadJsonMerge. Fields travel by JSON name, so records of two families
// whose JSON names agree (letter case aside) copy whole, nested records and lists included.
utils::Result<void> Recast(const record::MessageTable& from, const void* src, const record::MessageTable& to, void* dst);
utils::Result<void> RecastList(const record::MessageTable& from, const record::ListOps& from_ops, const void* src,
                        const record::MessageTable& to, const record::ListOps& to_ops, void* dst);

template <class From, class To>
utils::Result<void> Recast(const From* src, To* dst) {
  return Recast(From::kTable, src, To::kTable, dst);
}
template <class From, class To>
utils::Result<void> Recast(const std::vector<From>* src, std::vector<To>* dst) {
  return RecastList(From::kTable, record::ListOpsFor<From>::kOps, src, To::kTable, record::ListOpsFor<To>::kOps, dst);
}

}  // namespace tkctl::hub::storage

// ----- one part of a convertor's records ------------------------------------------------------

namespace tkctl::hub::storage {

// The entries of a declared list (rows.h) that name fields within the records held at `path`
// ("metadata"), with that prefix taken off.
std::vector<std::string_view> Within(std::span<const std::string_view> declared, std::string_view path);

// CopySameNamed of the part at `path` of a convertor's two records (src and dst are that part on
// each side), with the declared list's entries within it as the exclusions: for a part whose
// maps are replaced even when empty, and whose absent source reads as an empty record.
template <class From, class To>
void CopySameNamedAt(std::string_view path, const From& src, To& dst, std::span<const std::string_view> declared) {
  const std::vector<std::string_view> within = Within(declared, path);
  CopySameNamed(From::kTable, &src, To::kTable, &dst, within);
}
// The same merged (MergeSameNamed): the source's empty maps and absent records leave the target's.
template <class From, class To>
void MergeSameNamedAt(std::string_view path, const From& src, To& dst, std::span<const std::string_view> declared) {
  const std::vector<std::string_view> within = Within(declared, path);
  MergeSameNamed(From::kTable, &src, To::kTable, &dst, within);
}

}  // namespace tkctl::hub::storage

// ----- the same-named copy with exclusions of one direction's own -------------------------------

namespace tkctl::hub::storage {

// MergeSameNamed with a declared list (rows.h) and, besides it, the fields this direction writes
// by hand: lists it appends to, or fields it takes from another record (a published version).
template <class From, class To>
void MergeSameNamed(const From& src, To& dst, std::span<const std::string_view> declared, Excluded also) {
  std::vector<std::string_view> all(declared.begin(), declared.end());
  all.insert(all.end(), also.begin(), also.end());
  MergeSameNamed(From::kTable, &src, To::kTable, &dst, all);
}

}  // namespace tkctl::hub::storage
