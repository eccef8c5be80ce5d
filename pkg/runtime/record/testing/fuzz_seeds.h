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

#include "pkg/runtime/record/records_list.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace tkctl::record::testutil {

// What a record family makes of its own records in a filled one before it is written, beyond
// MakeWritable (a time record of its own, an id record): called on every record held.
using FixUp = void (*)(const MessageTable& t, void* msg);

// Fills the fresh record `msg` of the table `t`: every field filled `depth` records down, each
// oneof holding its k-th member (HoldMember; its discriminator set where the record's choice
// form has one), and `fix` applied.
void FillRecord(const MessageTable& t, void* msg, int depth, size_t k, FixUp fix);

// A record of T so filled.
template <class T>
T FilledRecord(int depth = 3, size_t k = 0, FixUp fix = nullptr) {
  T r;
  FillRecord(T::kTable, &r, depth, k, fix);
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

// The form a seed is written in, and read back in.
enum class SeedForm { kBinary, kJson };

// Filled records of the type of `t`, one for each member of its widest oneof (WidestOneof), in
// one form: "<full name>.<form>" and "<full name>.<k>.<form>" for the k-th member. A seed that
// its own reader turns away would reach nothing past its first bytes: it stops the check
// instead. Made through the table, so that a target of many types compiles nothing per type.
void AddFilledSeeds(fuzz::Seeds& seeds, const MessageTable& t, SeedForm form, FixUp fix);

template <class T>
void AddBinarySeed(fuzz::Seeds& seeds, FixUp fix = nullptr) {
  AddFilledSeeds(seeds, T::kTable, SeedForm::kBinary, fix);
}

template <class T>
void AddJsonSeed(fuzz::Seeds& seeds, FixUp fix = nullptr) {
  AddFilledSeeds(seeds, T::kTable, SeedForm::kJson, fix);
}

// A seed of each record type of a target's list (pkg/runtime/record/records_list.h).
template <class... T>
void AddBinarySeeds(fuzz::Seeds& seeds, Records<T...>, FixUp fix = nullptr) {
  (AddBinarySeed<T>(seeds, fix), ...);
}

template <class... T>
void AddJsonSeeds(fuzz::Seeds& seeds, Records<T...>, FixUp fix = nullptr) {
  (AddJsonSeed<T>(seeds, fix), ...);
}

}  // namespace tkctl::record::testutil
