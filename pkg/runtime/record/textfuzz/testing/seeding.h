// Filled records for fuzz seeds that every writer takes. testutil::FilledRecord fills every
// field and MakeWritable makes times, objects, JSON values and ids writable; two forms of the
// hub's records still refuse what a filled record holds: a record of the choice form
// ({"type": <text>, "config": <the member the text names>}) whose text names no member, and a
// cluster spec, whose type selects its configuration and whose EKS configuration is raw JSON.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::record::testutil {

// Every record of the choice form below msg (msg too) names the member it holds, or its first
// member when it holds none.
void MakeChoicesWritable(const MessageTable& t, void* msg);

// FilledRecord, with MakeChoicesWritable.
template <class T>
T WritableRecord(int depth = 3) {
  T r = FilledRecord<T>(depth);
  MakeChoicesWritable(T::kTable, &r);
  return r;
}

// A record's JSON and YAML forms, as the seeds <stem>.json and <stem>.yaml; a form that cannot
// be written stops the check (SeedFailed).
template <class T>
void AddTextSeeds(fuzz::Seeds& seeds, const T& r, const std::string& stem) {
  auto json = r.MarshalJSON();
  if (!json) SeedFailed(stem + ".json", json.error().Text());
  fuzz::Add(seeds, stem + ".json", std::move(*json));
  auto yaml = r.MarshalYAML();
  if (!yaml) SeedFailed(stem + ".yaml", yaml.error().Text());
  fuzz::Add(seeds, stem + ".yaml", std::move(*yaml));
}

// A cluster spec of each type (types::hub::infrapb::ClusterTypes), filled and holding the
// configuration that its type selects (an EKS one as a small JSON object).
std::vector<types::hub::infrapb::ClusterSpec> SpecsOfEveryClusterType(int depth = 2);

}  // namespace tkctl::record::testutil
