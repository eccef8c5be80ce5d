// The seeds of the resource-file splitter's fuzz target (pkg/services/documents/documents_fuzz.cc):
// resource files of two documents of one API version, as `apply -f` and `delete -f` take them,
// between them a document of every kind the schemes register (a cluster of each type).
#include <utility>

#include "pkg/hub/codec/testing/kind_documents.h"
#include "utils/testing/fuzzreplay/seeds.h"

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  for (auto& file : tkctl::hub::testing::ResourceFiles(1, 2)) tkctl::fuzz::Add(seeds, file.name, std::move(file.text));
  return seeds;
}
