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
#include <map>
#include <string>

#include "pkg/services/documents/seeding/kind_documents.h"
#include "utils/testing/fuzzreplay/seeds.h"

// A resource file per API version, of a document of each of its kinds (a cluster of each
// type), as `apply -f` and `delete -f` take them: every kind the schemes register.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  std::map<std::string, std::string> files;
  for (const auto& doc : tkctl::documents::testing::KindDocuments(1)) {
    std::string& file = files[doc.api_version];
    file += (file.empty() ? "" : "---\n") + doc.yaml;
  }
  tkctl::fuzz::Seeds seeds;
  for (auto& [api_version, text] : files) {
    std::string name = api_version + ".yaml";
    for (char& c : name)
      if (c == '/') c = '.';
    tkctl::fuzz::Add(seeds, std::move(name), std::move(text));
  }
  return seeds;
}
#endif
