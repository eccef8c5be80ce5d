// libFuzzer target of the GKE document's reader and checks: no input may crash the JSON reading
// of the document, its writing back, its text form or any check on what was read, nor the port
// and label rules on the input text. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "proto/types/infra/v2/gkecommon/validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace gke = tkctl::types::infra::v2::gkecommon;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  gke::GkeClusterConfig doc;
  if (doc.UnmarshalJSON(in)) {
    (void)doc.MarshalJSON();
    (void)doc.String();
    (void)gke::Validate(&doc);
  }
  (void)gke::isValidPort(in);
  (void)gke::isK8sVersion125OrHigher(in);
  (void)gke::ValidateResourceLabels({{std::string(in), std::string(in)}});
  return 0;
}
