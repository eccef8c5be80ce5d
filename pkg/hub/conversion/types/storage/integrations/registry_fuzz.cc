// libFuzzer target of the older container registry record's JSON reader: any text is either
// refused or read; a record read writes without fault, and without a credential (whose written
// form the reader refuses by design) it reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/integrations/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::hub::storage::integrations;
  static tkctl::common::liblog::Logger quiet({}, [](std::string_view) {}, [] { return tkctl::record::Time{}; });
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  V1RegistryCredential c;
  (void)c.UnmarshalJSON(text, quiet);
  if (!c.MarshalJSON()) std::abort();
  V1ContainerRegistryObject r;
  if (!r.UnmarshalJSON(text, quiet)) return 0;
  auto out = r.MarshalJSON();
  if (!out) std::abort();
  r.credential.reset();
  out = r.MarshalJSON();
  V1ContainerRegistryObject again;
  if (!out || !again.UnmarshalJSON(*out, quiet) || !(again == r)) std::abort();
  return 0;
}
