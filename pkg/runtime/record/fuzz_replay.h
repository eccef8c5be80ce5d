// Replay of a fuzz corpus in a test: every file of a directory through a fuzz target's body,
// so that the checks a fuzz run made keep holding in the ordinary test run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tkctl::record {

// Calls one(data, size) with the bytes of each file below dir (the generated seeds' folder
// too); returns the count of files.
inline size_t ReplayCorpus(const std::string& dir, void (*one)(const uint8_t*, size_t)) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream f(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string data = ss.str();
    one(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ++n;
  }
  return n;
}

}  // namespace tkctl::record
