// The seeds a fuzz target makes for its own corpus: an input of every kind or family its readers
// take, written from the program's own schemes, records and fixtures, so that a kind added to
// them joins the corpus. A target defines TkFuzzSeeds() beside LLVMFuzzerTestOneInput, in a
// block the libFuzzer build leaves out (#ifndef TKCTL_FUZZ_BUILD), or, where the seeds are made
// from a higher layer's fixtures, a seed maker in that layer does (a *_seeds.cc file linked into
// the replay program alone, tk_fuzz_seeds in cmake/tk.cmake). Its replay program then checks
// the committed seeds against what it makes now (`--check-seeds <dir>`, the CTest test
// <target>_seeds) and writes them again when TKCTL_WRITE_FUZZ_SEEDS=1 is set (scripts/fuzz-seeds).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tkctl::fuzz {

// One input: its file name in the seed folder (letters, digits, '.', '_' and '-') and its bytes.
struct Seed {
  std::string name;
  std::string bytes;
};
using Seeds = std::vector<Seed>;

inline void Add(Seeds& seeds, std::string name, std::string bytes) {
  seeds.push_back({std::move(name), std::move(bytes)});
}

}  // namespace tkctl::fuzz

// Defined by a target that makes its seeds.
tkctl::fuzz::Seeds TkFuzzSeeds();
