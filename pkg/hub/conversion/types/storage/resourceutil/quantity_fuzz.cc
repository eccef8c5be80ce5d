// libFuzzer target of the resource quantity reader: any text either parses, and then prints and
// scales without fault and reads back to the same canonical text, or is refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/resourceutil/quantity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tkctl::hub::storage::resourceutil::Quantity;
  auto q = Quantity::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!q) return 0;
  std::string text = q->String();
  for (int s : {-9, -3, 0, 3, 18}) (void)q->ScaledValue(s);
  auto again = Quantity::Parse(text);
  if (!again || again->String() != text) std::abort();
  return 0;
}
