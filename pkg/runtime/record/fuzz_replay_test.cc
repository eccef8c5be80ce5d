// Replays the decoder fuzz corpus (pkg/runtime/record/testdata/fuzz) and a set of malformed inputs
// through the fuzz target's checks: nothing may crash, and what decodes must round-trip.
#include <gtest/gtest.h>

#include "pkg/runtime/record/fuzz_body.h"
#include "pkg/runtime/record/fuzz_replay.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::record {
namespace {

TEST(FuzzReplay, Corpus) { EXPECT_GT(ReplayCorpus(TK_FUZZ_CORPUS, FuzzOne), 0u); }

TEST(FuzzReplay, MalformedInputs) {
  testdata::Sample full;
  full.text = "t";
  full.leaves.push_back(testdata::Leaf{"a", 1, {"x"}});
  full.labels["k"] = "v";
  full.leaf_map["m"] = testdata::Leaf{};
  full.packed_ints = {1, -1};
  full.created = Time::Unix(5, 6);
  std::string bytes = *full.Marshal();
  // Every truncation and every single-byte change of a valid encoding.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    std::string cut = bytes.substr(0, i);
    FuzzOne(reinterpret_cast<const uint8_t*>(cut.data()), cut.size());
    for (int v : {0x00, 0x07, 0x0b, 0x0c, 0x7f, 0x80, 0xff}) {
      if (i == bytes.size()) break;
      std::string bad = bytes;
      bad[i] = static_cast<char>(v);
      FuzzOne(reinterpret_cast<const uint8_t*>(bad.data()), bad.size());
    }
  }
}

}  // namespace
}  // namespace tkctl::record
