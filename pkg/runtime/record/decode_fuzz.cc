// libFuzzer target of the binary and JSON decoders (built with -DTKCTL_FUZZ=ON and clang).
#include "pkg/runtime/record/fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tkctl::record::FuzzOne(data, size);
  return 0;
}
