// libFuzzer target of the resource quantity reader: any text either parses, and then prints and
// scales without fault and reads back to the same amount, or is refused. The printed text is
// canonical once read again: a text in the binary suffixes reads back to itself, while an amount
// read in the binary family that is no whole multiple of 1024 prints as plain digits, which read
// back in the decimal family ("62.5Ki" prints "64000", which prints "64k"); that second text is
// then its own canonical form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pkg/hub/conversion/types/storage/resourceutil/quantity.h"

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
