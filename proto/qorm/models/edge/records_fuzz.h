// What the edge record library's fuzz targets share: each names its record types once
// (record::Records), reads the input as each of them in both forms, and seeds a filled record of
// each in both. The edge records hold ids, which read and write JSON only through the
// platform's id codec: the bodies and the seeds install it.
#pragma once

#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/common/records_fuzz.h"
#ifndef TKCTL_FUZZ_BUILD
#include "utils/testing/fuzzreplay/seeds.h"
#endif

namespace tkctl::edge::fuzzing {

using common::fuzzing::InstallIdsOnce;

// The binary reader and then the JSON reader of each type, type by type, in the order given.
template <class... T>
void FuzzBinaryAndJsonEach(record::Records<T...>, std::string_view in) {
  record::FuzzBinaryAndJson<T...>(in);
}

#ifndef TKCTL_FUZZ_BUILD
// A writable record of each type in the binary form, then one of each in JSON.
template <class... T>
fuzz::Seeds BinaryAndJsonSeeds(record::Records<T...> types) {
  fuzz::Seeds seeds;
  common::fuzzing::AddWritableBinarySeeds(seeds, types);
  common::fuzzing::AddWritableJsonSeeds(seeds, types);
  return seeds;
}
#endif

}  // namespace tkctl::edge::fuzzing
