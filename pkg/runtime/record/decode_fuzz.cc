// libFuzzer target of the binary and JSON decoders (built with -DTKCTL_FUZZ=ON and clang).
// Replayed over testdata/fuzz in CTest, whose generated/ folder holds a filled record of each
// test record the body reads (TkFuzzSeeds).
#include "pkg/runtime/record/fuzz_body.h"
#ifndef TKCTL_FUZZ_BUILD
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tkctl::record::FuzzOne(data, size);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace td = tkctl::testdata;

// The records FuzzOne reads in each form, as its body lists them.
using BinaryRecords = tkctl::record::Records<td::Sample, td::Lists, td::Leaf, td::Choice, td::Dynamic>;
using JsonRecords = tkctl::record::Records<td::Sample, td::Dynamic, td::Plain, td::Presence>;

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  tkctl::record::testutil::AddBinarySeeds(seeds, BinaryRecords{});
  tkctl::record::testutil::AddJsonSeeds(seeds, JsonRecords{});
  return seeds;
}
#endif
