// Fuzz target of the YAML reader: any bytes as a stream. A stream that reads must write back
// as YAML that reads again (the writer never emits what the reader refuses).
#include <cstdint>
#include <string_view>

#include "utils/yaml/yaml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::utils;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool yaml11 : {true, false}) {
    yaml::LoadOptions options;
    options.yaml11_booleans = yaml11;
    auto docs = yaml::LoadAll(text, options);
    if (!docs) continue;
    for (const auto& doc : *docs) {
      if (!yaml::Load(yaml::Marshal(doc), options)) __builtin_trap();
    }
  }
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
#include <string>

#include "pkg/services/documents/testing/kind_documents.h"
#include "pkg/services/templates/values_files.h"
#include "utils/testing/fuzzreplay/seeds.h"
#include "utils/yaml/hostile_texts.h"

// What the program reads as YAML: resource files (files of two documents of one API version,
// between them a document of every kind the hub schemes register, tk_kind_documents) and the
// renderer tests' values files; and the readers' hostile texts that stay small.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  for (auto& file : tkctl::documents::testing::ResourceFiles(1, 2))
    tkctl::fuzz::Add(seeds, "resources." + file.name, std::move(file.text));
  for (const auto& values : tkctl::templates::cases::kValuesFiles)
    tkctl::fuzz::Add(seeds, std::string("values.") + values.name, values.text);
  namespace hostile = tkctl::utils::yaml::hostile;
  tkctl::fuzz::Add(seeds, "hostile.billion_laughs", hostile::BillionLaughs());
  tkctl::fuzz::Add(seeds, "hostile.nested_lists", hostile::NestedLists(tkctl::utils::yaml::kMaxNesting + 1));
  return seeds;
}
#endif
