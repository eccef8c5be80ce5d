// The body and the seeds of a record family's fuzz target, made from the family's lists of
// record types (pkg/runtime/record/fuzz_body.h), named once in the target's source: the input
// read as each type of each group, from binary, then from JSON, group after group, with the
// platform's id texts installed (the common metadata holds id fields, which read and write no
// JSON without them); the seeds a filled record of each type in each form it is read in, the
// platform's own time and id records in it made writable (common::fuzzing::FixPlatformRecords).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/common/records_fuzz.h"

namespace tkctl::types::recordfuzz {

// One group of a family's records: its records read from binary (a record::Records list), then its records
// read from JSON (another).
template <class Binary, class Json>
struct Group {};
// A family's groups, read in the order given.
template <class... P>
struct Groups {};

// Each type of a list read from binary, then from JSON, before the next type.
template <class List>
struct EachInBothFormsOf;
template <class... T>
struct EachInBothFormsOf<tkctl::record::Records<T...>> {
  using type = Groups<Group<tkctl::record::Records<T>, tkctl::record::Records<T>>...>;
};
template <class List>
using EachInBothForms = typename EachInBothFormsOf<List>::type;

template <class... Binary, class... Json>
void FuzzGroups(Groups<Group<Binary, Json>...>, std::string_view in) {
  ((tkctl::record::FuzzBinaryEach(Binary{}, in), tkctl::record::FuzzJsonEach(Json{}, in)), ...);
}

// LLVMFuzzerTestOneInput of a family of the groups `P`.
template <class P>
int FuzzFamily(const uint8_t* data, size_t size) {
  tkctl::common::fuzzing::InstallIdsOnce();
  FuzzGroups(P{}, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
template <class... Binary, class... Json>
void AddSeeds(tkctl::fuzz::Seeds& seeds, Groups<Group<Binary, Json>...>) {
  ((tkctl::common::fuzzing::AddWritableBinarySeeds(seeds, Binary{}),
    tkctl::common::fuzzing::AddWritableJsonSeeds(seeds, Json{})),
   ...);
}

// TkFuzzSeeds of a family of the groups `P`.
template <class P>
tkctl::fuzz::Seeds FamilySeeds() {
  tkctl::fuzz::Seeds seeds;
  AddSeeds(seeds, P{});
  return seeds;
}
#endif

}  // namespace tkctl::types::recordfuzz

// The entry points of a family's fuzz target over the groups `P`, for a target that holds nothing
// else: LLVMFuzzerTestOneInput, and outside the libFuzzer build its seeds (TkFuzzSeeds).
#ifdef TKCTL_FUZZ_BUILD
#define TK_RECORD_FAMILY_SEEDS(P)
#else
#define TK_RECORD_FAMILY_SEEDS(P) \
  ::tkctl::fuzz::Seeds TkFuzzSeeds() { return ::tkctl::types::recordfuzz::FamilySeeds<P>(); }
#endif
#define TK_RECORD_FAMILY_FUZZ_TARGET(P)                                    \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    return ::tkctl::types::recordfuzz::FuzzFamily<P>(data, size);          \
  }                                                                        \
  TK_RECORD_FAMILY_SEEDS(P)
