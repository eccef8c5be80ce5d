// Seeds of the record fuzz targets (utils/testing/fuzzreplay/seeds.h): a record of each type a
// target reads, every field filled (testutil::Fill: records nested three levels down, lists of two,
// one member of each choice; MakeWritable: times, objects and JSON values that every writer
// takes), in the form the target reads it in. A record that
// holds another record type in a field is seeded through it too, so a target's list of types
// seeds every record of its family. A type added to the list is seeded with it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pkg/runtime/record/fuzz_body.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace tkctl::record::testutil {

// A record of T with every field filled.
template <class T>
T FilledRecord(int depth = 3) {
  T r;
  Fill(T::kTable, &r, depth, true);
  MakeWritable(T::kTable, &r);
  return r;
}

// The seed's name: the record's full name ("corvane.pipeline.types.v2.Pipeline") and the form.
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

// The binary form of a filled T.
template <class T>
void AddBinarySeed(fuzz::Seeds& seeds, int depth = 3) {
  const T r = FilledRecord<T>(depth);
  auto bytes = r.Marshal();
  if (!bytes) SeedFailed(SeedName<T>("bin"), bytes.error().Text());
  fuzz::Add(seeds, SeedName<T>("bin"), std::move(*bytes));
}

// The JSON form of a filled T.
template <class T>
void AddJsonSeed(fuzz::Seeds& seeds, int depth = 3) {
  const T r = FilledRecord<T>(depth);
  auto json = r.MarshalJSON();
  if (!json) SeedFailed(SeedName<T>("json"), json.error().Text());
  fuzz::Add(seeds, SeedName<T>("json"), std::move(*json));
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
