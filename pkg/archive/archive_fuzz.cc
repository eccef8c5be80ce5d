// libFuzzer target of the snapshot archive reader: any bytes either extract, and then no file
// name is absolute or has a ".." element, the files are sorted by ordinal and stay within the
// limits, or are refused.
#include <algorithm>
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
    if (!f.name.empty() && (f.name[0] == '/' || f.name[0] == '\\')) std::abort();
    for (size_t start = 0; start <= f.name.size();) {
      size_t end = std::min(f.name.find_first_of("/\\", start), f.name.size());
      if (f.name.compare(start, end - start, "..") == 0) std::abort();
      start = end + 1;
    }
    if (i > 0 && (*files)[i - 1].ordinal > f.ordinal) std::abort();
  }
  if (total > limits.max_inflated_bytes) std::abort();
  return 0;
}
