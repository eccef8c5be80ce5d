// libFuzzer target of the JSON and YAML readers on the largest records (built with
// -DTKCTL_FUZZ=ON and clang; see scripts/fuzz-build).
#include "pkg/runtime/record/textfuzz/text_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tkctl::record::TextFuzzOne(data, size);
  return 0;
}
