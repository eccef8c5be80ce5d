// libFuzzer target of the snapshot archive reader: any bytes either extract, and then every
// file is named safely and sorted by ordinal within the limits, or are refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/archive/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tkctl::archive::Limits limits{64, 1 << 20};
  auto files = tkctl::archive::Extract(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (!files) return 0;
  if (files->size() > limits.max_members) std::abort();
  uint64_t total = 0;
  for (size_t i = 0; i < files->size(); ++i) {
    const auto& f = (*files)[i];
    total += f.payload.size();
    if (f.name.starts_with("/") || f.name.starts_with("..") || f.name.find("/../") != std::string::npos) std::abort();
    if (i > 0 && (*files)[i - 1].ordinal > f.ordinal) std::abort();
  }
  if (total > limits.max_inflated_bytes) std::abort();
  return 0;
}
