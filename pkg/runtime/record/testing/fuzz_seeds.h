// Seeds of the record fuzz targets (utils/testing/fuzzreplay/seeds.h): records of each type a
// target reads, every field filled (testutil::Fill: records nested three levels down, lists of two;
// MakeWritable: times, objects, JSON values and ids that every writer takes), one for each member
// of the type's widest oneof (HoldMember), in the form the target reads them in. A record that
// holds another record type in a field is seeded through it too, so a target's list of types
// seeds every record of its family. A type added to the list is seeded with it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "pkg/runtime/record/fuzz_body.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace tkctl::record::testutil {

// A record of T with every field filled `depth` records down, each oneof holding its k-th member
// (HoldMember; its discriminator set where the record's choice form has one).
template <class T>
T FilledRecord(int depth = 3, size_t k = 0) {
  T r;
  Fill(T::kTable, &r, depth, true);
  MakeWritable(T::kTable, &r);
  HoldMember(T::kTable, &r, k);
  return r;
}

// A seed's name: the record's full name ("corvane.pipeline.types.v2.Pipeline") and the form.
template <class T>
std::string SeedName(const char* form) {
  return std::string(T::kTable.full_name()) + "." + form;
}

// A seed that cannot be written is a fault of the generator or of the record's writer: it
// stops the check rather than leave a type unseeded.
[[noreturn]] inline void SeedFailed(const std::string& name, const std::string& why) {
  std::fprintf(stderr, "seeds: %s cannot be written: %s\n", name.c_str(), why.c_str());
  std::abort();
}

// Filled records of T, one for each member of its widest oneof (WidestOneof), in one form:
// "<full name>.<form>" and "<full name>.<k>.<form>" for the k-th member.
template <class T, class Write>
void AddFilledSeeds(fuzz::Seeds& seeds, const char* form, Write write) {
  const size_t widest = WidestOneof(T::kTable);
  for (size_t k = 0; k < widest; ++k) {
    const std::string name = k ? SeedName<T>((std::to_string(k) + "." + form).c_str()) : SeedName<T>(form);
    auto bytes = write(FilledRecord<T>(3, k));
    if (!bytes) SeedFailed(name, bytes.error().Text());
    fuzz::Add(seeds, name, std::move(*bytes));
  }
}

template <class T>
void AddBinarySeed(fuzz::Seeds& seeds) {
  AddFilledSeeds<T>(seeds, "bin", [](const T& r) { return r.Marshal(); });
}

template <class T>
void AddJsonSeed(fuzz::Seeds& seeds) {
  AddFilledSeeds<T>(seeds, "json", [](const T& r) { return r.MarshalJSON(); });
}

// A seed of each record type of a target's list (pkg/runtime/record/fuzz_body.h).
template <class... T>
void AddBinarySeeds(fuzz::Seeds& seeds, Records<T...>) {
  (AddBinarySeed<T>(seeds), ...);
}

template <class... T>
void AddJsonSeeds(fuzz::Seeds& seeds, Records<T...>) {
  (AddJsonSeed<T>(seeds), ...);
}

}  // namespace tkctl::record::testutil
