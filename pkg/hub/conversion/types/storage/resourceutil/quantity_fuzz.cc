// libFuzzer target of the resource quantity reader: any text either parses, and then prints and
// scales without fault and reads back to the same amount, or is refused. The printed text is
// canonical once read again: a text in the binary suffixes reads back to itself, while an amount
// read in the binary family that is no whole multiple of 1024 prints as plain digits, which read
// back in the decimal family ("62.5Ki" prints "64000", which prints "64k"); that second text is
// then its own canonical form. Replayed over testdata/fuzz in CTest, whose generated/ folder
// holds every text of the quantity tests' tables and the text the reader prints for each that
// reads (TkFuzzSeeds).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pkg/hub/conversion/types/storage/resourceutil/quantity.h"
#ifndef TKCTL_FUZZ_BUILD
#include <cstdio>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "pkg/hub/conversion/types/storage/resourceutil/quantity_testing.h"
#include "utils/testing/fuzzreplay/seeds.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tkctl::hub::storage::resourceutil::Quantity;
  auto q = Quantity::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!q) return 0;
  const std::string text = q->String();
  for (int s : {-9, -3, 0, 3, 18}) (void)q->ScaledValue(s);
  auto again = Quantity::Parse(text);
  if (!again || !again->SameValue(*q)) std::abort();
  const std::string canonical = again->String();
  if (canonical != text && text.back() == 'i') std::abort();
  auto third = Quantity::Parse(canonical);
  if (!third || !third->SameValue(*q) || third->String() != canonical) std::abort();
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

// Adds each text of a table as "<table>-<n>.txt" and, for one that reads, the text the reader
// prints for it as "<table>-<n>.printed.txt"; a text that is already a seed is not added again.
class QuantitySeeds {
 public:
  void AddTable(const char* table, std::span<const char* const> texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s-%02zu", table, i);
      Add(std::string(name) + ".txt", texts[i]);
      if (auto q = tkctl::hub::storage::resourceutil::Quantity::Parse(texts[i]))
        Add(std::string(name) + ".printed.txt", q->String());
    }
  }
  tkctl::fuzz::Seeds Take() { return std::move(seeds_); }

 private:
  void Add(std::string name, std::string text) {
    if (held_.insert(text).second) tkctl::fuzz::Add(seeds_, std::move(name), std::move(text));
  }
  tkctl::fuzz::Seeds seeds_;
  std::set<std::string> held_;
};

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  namespace qt = tkctl::hub::storage::resourceutil::quantitytesting;
  std::vector<const char*> canonical;
  for (const auto& c : qt::kCanonical) canonical.push_back(c.in);
  QuantitySeeds seeds;
  seeds.AddTable("canonical", canonical);
  seeds.AddTable("refused-form", qt::kRefusedForm);
  seeds.AddTable("refused-suffix", qt::kRefusedSuffix);
  seeds.AddTable("too-large", qt::kTooLarge);
  seeds.AddTable("read-back", qt::kReadBack);
  return seeds.Take();
}
#endif
