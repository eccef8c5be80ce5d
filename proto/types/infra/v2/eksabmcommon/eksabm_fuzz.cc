// libFuzzer target of the bare-metal document's readers and checks: no input may crash the
// JSON reading of the document, the YAML reading of a template (through its check) or of the
// supported-versions document, nor any check on what was read. No check reaches the network
// here: the supported versions are the built-in ones. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "proto/types/infra/v2/eksabmcommon/eksabm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace bm = tkctl::types::infra::v2::eksabmcommon;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::ostringstream out;
  const bm::ValidateEnv env{.metadata = {}, .out = &out};

  bm::EksaBmClusterConfig doc;
  if (doc.UnmarshalJSON(in)) {
    (void)doc.MarshalJSON();
    (void)doc.String();
    (void)bm::Validate(doc, env);
    (void)bm::GetK8sVersion(doc, env);
  }
  bm::TinkerbellTemplateConfig tpl;
  tpl.apiVersion = bm::kEksaApiVersion;
  tpl.kind = "TinkerbellTemplateConfig";
  tpl.metadata.emplace().name = "fuzz";
  tpl.spec = std::string(in);
  (void)bm::Validate(tpl);
  (void)bm::ParseEksaBmMetadata(in);
  (void)bm::ValidateCertContent(in);
  return 0;
}
