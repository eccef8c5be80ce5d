// What the text-form fuzz target does with one input: read it as JSON and as YAML into the
// largest records (the hub's cluster kind, the stored workload, snapshot and add-on records),
// and when a record reads, write it again in every form (JSON, YAML, text, the YAML printout,
// columns) and read the JSON it wrote back. Records whose fields are optional scalars (a
// proto3 `optional`, a oneof of scalars) are read from the binary form as well. Shared by the
// libFuzzer target and the corpus replay test, so that the replay runs the same checks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "pkg/runtime/record/fuzz_writers.h"
#include "pkg/runtime/record/record.h"
#include "proto/k8s/meta/v1/generated.rec.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::types::textfuzz {

using record::Records;
using record::RunOtherWriters;

template <class T>
void ReadTextForms(std::string_view in) {
  T j;
  if (j.UnmarshalJSON(in)) {
    RunOtherWriters(j);
    // What the writer gives, the reader takes.
    if (auto out = j.MarshalJSON()) {
      T again;
      if (!again.UnmarshalJSON(*out)) std::abort();
    }
  }
  T y;
  if (y.UnmarshalYAML(in)) {
    (void)y.MarshalJSON();
    RunOtherWriters(y);
  }
}

template <class T>
void ReadAllForms(std::string_view in) {
  ReadTextForms<T>(in);
  T b;
  if (b.Unmarshal(in)) {
    (void)b.Marshal();
    (void)b.MarshalJSON();
    RunOtherWriters(b);
  }
}

// The records read from JSON and YAML, and those read from the binary form as well: named
// once, for the body below and for the seeds (text_fuzz.cc), which hold a record of each.
using TextRecords = Records<types::hub::infrapb::Cluster, types::config::Workload, types::config::WorkloadSnapshot,
                            types::config::ManagedAddon>;
using AllFormRecords = Records<k8s::meta::v1::OwnerReference, types::config::PatchObjectValue>;

// f.template operator()<T>() for each record type of a list, in its order.
template <class... T, class F>
void ForEachRecord(Records<T...>, F&& f) {
  (f.template operator()<T>(), ...);
}

inline void TextFuzzOne(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  ForEachRecord(TextRecords{}, [in]<class T>() { ReadTextForms<T>(in); });
  ForEachRecord(AllFormRecords{}, [in]<class T>() { ReadAllForms<T>(in); });
}

}  // namespace tkctl::types::textfuzz
