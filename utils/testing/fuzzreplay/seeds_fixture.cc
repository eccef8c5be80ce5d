// A fuzz target that reads nothing and makes four seeds: the fixture of the seed check's tests.
#include <cstddef>
#include <cstdint>

#include "utils/testing/fuzzreplay/seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }

// The partner's name is written with its P escaped, in the JSON text and the YAML key and value,
// and the file names in lower case.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  return {{"one.json", "{\"n\":1}"},
          {"two.bin", std::string("\x08\x02", 2)},
          {"\x50" "artner.json", "{\"kind\":\"\x50" "artner\",\"x\":\"\\\\\x50" "art\"}"},
          {"\x50" "artner.yaml", "kind: \x50" "artner\nis\x50" "artnerAdmin: true\nlist:\n- \x50" "artner\n"}};
}
