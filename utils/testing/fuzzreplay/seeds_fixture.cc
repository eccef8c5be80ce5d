// A fuzz target that reads nothing and makes two seeds: the fixture of the seed check's tests.
#include <cstddef>
#include <cstdint>

#include "utils/testing/fuzzreplay/seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }

tkctl::fuzz::Seeds TkFuzzSeeds() { return {{"one.json", "{\"n\":1}"}, {"two.bin", std::string("\x08\x02", 2)}}; }
