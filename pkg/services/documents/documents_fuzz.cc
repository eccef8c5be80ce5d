// Fuzz target of the resource-file splitter: any bytes as a file of YAML documents, split as
// `apply -f` and `delete -f` split them (both cluster forms); what splits must join again.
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

#ifndef TKCTL_FUZZ_BUILD
#include "pkg/services/documents/testing/kind_documents.h"
#include "utils/testing/fuzzreplay/seeds.h"

// Resource files of two documents of one API version, as `apply -f` and `delete -f` take
// them: between them a document of every kind the schemes register (a cluster of each type).
tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  for (auto& file : tkctl::documents::testing::ResourceFiles(1, 2))
    tkctl::fuzz::Add(seeds, file.name, std::move(file.text));
  return seeds;
}
#endif
