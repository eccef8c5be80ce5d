// libFuzzer target of the JSON and YAML readers on the largest records (built with
// -DTKCTL_FUZZ=ON and clang; see scripts/fuzz-build). Replayed over testdata/ in CTest, whose
// generated/ folder holds a filled record of each type the body reads, in each form it reads
// it in (TkFuzzSeeds).
#include "proto/types/textfuzz/text_fuzz_body.h"
#include "pkg/services/common/ids.h"
#ifndef TKCTL_FUZZ_BUILD
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/types/textfuzz/testing/seeding.h"

#include <type_traits>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The stored records' ids are read and written as the program's id texts.
  static const bool ids = (tkctl::common::InstallPlatformIds(), true);
  (void)ids;
  tkctl::types::textfuzz::TextFuzzOne(data, size);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

namespace testutil = tkctl::record::testutil;

// A cluster of each type: a filled record's type is no type at all.
void AddClusterSeeds(tkctl::fuzz::Seeds& seeds) {
  namespace infrapb = tkctl::types::hub::infrapb;
  for (auto& spec : tkctl::types::textfuzz::testing::SpecsOfEveryClusterType()) {
    auto c = testutil::FilledRecord<infrapb::Cluster>();
    const std::string stem = testutil::SeedName<infrapb::Cluster>(spec.type.c_str());
    c.spec = std::move(spec);
    tkctl::types::textfuzz::testing::AddTextSeeds(seeds, c, stem);
  }
}

// A record of T in both text forms (a cluster: one of each type).
template <class T>
void AddTextSeed(tkctl::fuzz::Seeds& seeds) {
  if constexpr (std::is_same_v<T, tkctl::types::hub::infrapb::Cluster>) {
    AddClusterSeeds(seeds);
  } else {
    tkctl::types::textfuzz::testing::AddTextSeeds(seeds, testutil::FilledRecord<T>(), std::string(T::kTable.full_name()));
  }
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  using tkctl::types::textfuzz::AllFormRecords;
  using tkctl::types::textfuzz::ForEachRecord;
  using tkctl::types::textfuzz::TextRecords;
  tkctl::common::InstallPlatformIds();
  tkctl::fuzz::Seeds seeds;
  auto add = [&seeds]<class T>() { AddTextSeed<T>(seeds); };
  ForEachRecord(TextRecords{}, add);
  ForEachRecord(AllFormRecords{}, add);
  testutil::AddBinarySeeds(seeds, AllFormRecords{});
  return seeds;
}
#endif
