// libFuzzer target of the vSphere document's reader and checks: no input may crash the JSON
// reading of the document, its writing back, its text form or any check on what was read.
// Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "proto/types/infra/v2/vspherecommon/validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace vs = tkctl::types::infra::v2::vspherecommon;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  vs::VSphereClusterConfig doc;
  if (doc.UnmarshalJSON(in)) {
    (void)doc.MarshalJSON();
    (void)doc.String();
    (void)vs::Validate(&doc);
    if (doc.spec && doc.spec->config && doc.spec->config->workerNodes)
      (void)vs::Validate(doc.spec->config->workerNodes.get());
  }
  return 0;
}
