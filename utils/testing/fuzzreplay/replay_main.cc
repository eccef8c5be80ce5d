// Stands in for libFuzzer outside fuzz builds: feeds every file named on the command line
// (directories: every regular file below them, in name order) to the fuzz target once, so that
// the ordinary test run keeps the target compiling and its seed corpus passing. A target that
// crashes or trips an assertion fails the run; finding no input at all fails it too, so that a
// mistyped corpus path cannot pass unnoticed.
//
// `--check-seeds <dir>`: the target's own seeds (utils/testing/fuzzreplay/seeds.h) against the
// folder that holds them: each must be there with the same bytes, and nothing else may be. With
// TKCTL_WRITE_FUZZ_SEEDS=1 in the environment the folder is written to hold them instead.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "utils/testing/fuzzreplay/seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A target without seeds of its own leaves it undefined.
__attribute__((weak)) tkctl::fuzz::Seeds TkFuzzSeeds();

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(int argc, char** argv) {
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    fs::path arg(argv[i]);
    if (fs::is_directory(arg, ec)) {
      for (auto it = fs::recursive_directory_iterator(arg, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
      }
    } else if (fs::is_regular_file(arg, ec)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "replay: %s: no such file or directory\n", argv[i]);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool ReadFile(const fs::path& file, std::string& data) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool SeedName(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

int CheckSeeds(const fs::path& dir) {
  if (TkFuzzSeeds == nullptr) {
    std::fprintf(stderr, "seeds: this target makes no seeds\n");
    return 1;
  }
  const tkctl::fuzz::Seeds seeds = TkFuzzSeeds();
  const char* write_env = std::getenv("TKCTL_WRITE_FUZZ_SEEDS");
  const bool write = write_env != nullptr && std::string_view(write_env) == "1";
  std::set<std::string> names;
  for (const auto& seed : seeds) {
    if (!SeedName(seed.name) || !names.insert(seed.name).second) {
      std::fprintf(stderr,
                   "seeds: the target makes a seed named \"%s\" (a name is unique, of letters, digits, '.', '_' "
                   "and '-')\n",
                   seed.name.c_str());
      return 1;
    }
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "seeds: the target makes no seed\n");
    return 1;
  }
  std::error_code ec;
  if (write) fs::create_directories(dir, ec);
  std::vector<std::string> problems;
  std::set<std::string> present;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    present.insert(name);
    if (names.count(name)) continue;
    if (write && it->is_regular_file()) {
      fs::remove(it->path());
      std::printf("seeds: removed %s\n", it->path().c_str());
    } else {
      problems.push_back(name + ": not one of the target's seeds");
    }
  }
  if (ec && !write) problems.push_back(": " + ec.message());
  size_t written = 0;
  for (const auto& seed : seeds) {
    const fs::path file = dir / seed.name;
    std::string held;
    const bool there = present.count(seed.name) && ReadFile(file, held);
    if (there && held == seed.bytes) continue;
    if (write) {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
      if (!out) {
        std::fprintf(stderr, "seeds: cannot write %s\n", file.c_str());
        return 1;
      }
      ++written;
    } else {
      problems.push_back(seed.name + (there ? ": differs from the seed the target makes" : ": missing"));
    }
  }
  if (write) {
    std::printf("seeds: %zu in %s, %zu written\n", seeds.size(), dir.c_str(), written);
    return 0;
  }
  if (!problems.empty()) {
    for (const auto& p : problems) std::fprintf(stderr, "%s/%s\n", dir.c_str(), p.c_str());
    std::fprintf(stderr,
                 "seeds: %s does not hold the target's %zu seeds as it makes them; "
                 "write them again with scripts/fuzz-seeds\n",
                 dir.c_str(), seeds.size());
    return 1;
  }
  std::printf("seeds: %zu in %s, as the target makes them\n", seeds.size(), dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--check-seeds") return CheckSeeds(argv[2]);
  const auto files = Inputs(argc, argv);
  if (files.empty()) {
    std::fprintf(stderr, "replay: no input\n");
    return 1;
  }
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
      return 1;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  }
  std::printf("replayed %zu inputs\n", files.size());
  return 0;
}
