// What the seeds of the fuzz targets of the stored provider documents are made with: a document
// record written as the conversions write it into spec.config, a hub cluster stored through a
// conversion, a stored record in its binary form and the values of an enumeration, so that the
// seeds are what the program itself writes. Used by the targets' seed
// generators only (TkFuzzSeeds, outside the libFuzzer build).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace tkctl::hub::storage::infra::clusterconversion::docseeds {

// The numbers of an enumeration's values, in declaration order: a seed that holds one of each
// takes in a value added to the enumeration.
inline std::vector<int32_t> EnumValues(const record::EnumTable& t) {
  std::vector<int32_t> out;
  for (uint16_t i = 0; i < t.value_count; ++i) out.push_back(t.values[i].number);
  return out;
}

// The binary form of a record.
template <class R>
void AddBinary(fuzz::Seeds& seeds, std::string name, const R& rec) {
  auto bytes = rec.Marshal();
  if (!bytes) record::testutil::SeedFailed(name, bytes.error().Text());
  fuzz::Add(seeds, std::move(name), std::move(*bytes));
}

// The YAML text of a document record.
template <class D>
void AddDocument(fuzz::Seeds& seeds, std::string name, const D& doc) {
  auto yaml = MarshalDocument(doc);
  if (!yaml) record::testutil::SeedFailed(name, yaml.error().Text());
  fuzz::Add(seeds, std::move(name), std::move(*yaml));
}

// The spec.config text that `convert` (a ConvertFromHub) stores a hub cluster as.
template <class Convert>
void AddConverted(fuzz::Seeds& seeds, std::string name, const infrapb::Cluster& hub, Convert convert) {
  v2::Cluster stored;
  if (auto r = convert(&stored, &hub); !r) record::testutil::SeedFailed(name, r.error().Text());
  fuzz::Add(seeds, std::move(name), stored.spec.config);
}

// The same for a hub cluster given in its JSON form (the tests' fixtures).
template <class Convert>
void AddConverted(fuzz::Seeds& seeds, std::string name, std::string_view hub_json, Convert convert) {
  infrapb::Cluster hub;
  if (auto r = hub.UnmarshalJSON(hub_json); !r) record::testutil::SeedFailed(name, r.error().Text());
  AddConverted(seeds, std::move(name), hub, convert);
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::docseeds
