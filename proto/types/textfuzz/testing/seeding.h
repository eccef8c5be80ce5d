// Filled records for fuzz seeds that every writer takes, written as the text-form target reads
// them. testutil::FilledRecord fills every field, makes times, objects, JSON values and ids
// writable and names the member each choice-form record holds; a cluster spec still refuses what
// a filled one holds, as its type selects its configuration and its EKS configuration is raw
// JSON: SpecsOfEveryClusterType makes one of each type.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::types::textfuzz::testing {

// A record's JSON and YAML forms, as the seeds <stem>.json and <stem>.yaml; a form that cannot
// be written stops the check (SeedFailed).
template <class T>
void AddTextSeeds(fuzz::Seeds& seeds, const T& r, const std::string& stem) {
  auto json = r.MarshalJSON();
  if (!json) record::testutil::SeedFailed(stem + ".json", json.error().Text());
  fuzz::Add(seeds, stem + ".json", std::move(*json));
  auto yaml = r.MarshalYAML();
  if (!yaml) record::testutil::SeedFailed(stem + ".yaml", yaml.error().Text());
  fuzz::Add(seeds, stem + ".yaml", std::move(*yaml));
}

// A cluster spec of each type (hub::infrapb::ClusterTypes), filled and holding the
// configuration that its type selects (an EKS one as a small JSON object).
std::vector<hub::infrapb::ClusterSpec> SpecsOfEveryClusterType(int depth = 2);

}  // namespace tkctl::types::textfuzz::testing
