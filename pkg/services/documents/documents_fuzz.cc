// Fuzz target of the resource-file splitter: any bytes as a file of YAML documents, split as
// `apply -f` and `delete -f` split them (both cluster forms); what splits must join again. Its
// seeds, files of the resource kinds, are made where the kinds are
// (pkg/hub/codec/testing/documents_seeds.cc).
#include <cstdint>
#include <string_view>

#include "pkg/runtime/log/log.h"
#include "pkg/services/documents/documents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::documents;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto docs = SplitYAML(text); docs && !JoinYAML(*docs)) __builtin_trap();
  (void)SplitYamlAndGetListByKind(tkctl::log::GetLogger(), text, false);
  (void)SplitYamlAndGetListByKind(tkctl::log::GetLogger(), text, true);
  (void)IsPELVOConfig(text);
  return 0;
}
