// The seeds of the YAML reader's fuzz target (utils/yaml/yaml_fuzz.cc), what the program reads
// as YAML: resource files (files of two documents of one API version, between them a document of
// every kind the hub schemes register) and the renderer tests' values files; and the readers'
// hostile texts that stay small.
#include <string>
#include <utility>

#include "pkg/hub/codec/testing/kind_documents.h"
#include "pkg/services/templates/values_files.h"
#include "utils/json/limits.h"
#include "utils/testing/fuzzreplay/seeds.h"
#include "utils/yaml/hostile_texts.h"

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  for (auto& file : tkctl::hub::testing::ResourceFiles(1, 2))
    tkctl::fuzz::Add(seeds, "resources." + file.name, std::move(file.text));
  for (const auto& values : tkctl::templates::cases::kValuesFiles)
    tkctl::fuzz::Add(seeds, std::string("values.") + values.name, values.text);
  namespace hostile = tkctl::utils::yaml::hostile;
  tkctl::fuzz::Add(seeds, "hostile.billion_laughs", hostile::BillionLaughs());
  // One level past the nesting limit, which the YAML reader shares with the JSON readers.
  tkctl::fuzz::Add(seeds, "hostile.nested_lists", hostile::NestedLists(tkctl::utils::json::kMaxNesting + 1));
  return seeds;
}
