// libFuzzer target of the vSphere document's reader and checks: no input may crash the JSON
// reading of the document, its writing back, its text form or any check on what was read.
// Replayed over testdata/fuzz in CTest, whose generated/ folder holds documents the checks go
// deep into (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "proto/types/infra/v2/vspherecommon/validation.h"
#ifndef TKCTL_FUZZ_BUILD
#include <string>

#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/types/infra/v2/vspherecommon/vsphere_testing.h"
#endif

namespace vs = tkctl::types::infra::v2::vspherecommon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  vs::VSphereClusterConfig doc;
  if (doc.UnmarshalJSON(in)) {
    (void)doc.MarshalJSON();
    (void)doc.String();
    (void)vs::Validate(&doc);
    if (doc.spec && doc.spec->config && doc.spec->config->workerNodes)
      (void)vs::Validate(doc.spec->config->workerNodes.get());
  }
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

namespace tu = tkctl::record::testutil;

// The document's JSON; one meant to pass every check must pass them, or it would stop where
// the others do.
void AddDocument(tkctl::fuzz::Seeds& seeds, const std::string& name, const vs::VSphereClusterConfig& doc,
                 bool passes = false) {
  if (auto r = vs::Validate(&doc); passes && !r) tu::SeedFailed(name, r.error().Text());
  auto json = doc.MarshalJSON();
  if (!json) tu::SeedFailed(name, json.error().Text());
  tkctl::fuzz::Add(seeds, name, std::move(*json));
}

vs::VSphereClusterConfig ValidDocument() {
  vs::VSphereClusterConfig doc;
  if (auto r = doc.UnmarshalJSON(vs::testing::kValidJson); !r) tu::SeedFailed("document.valid.json", r.error().Text());
  return doc;
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  // A document that passes every check.
  AddDocument(seeds, "document.valid.json", ValidDocument(), true);
  // Every member filled, of the kind and API version the check takes, so that it goes past them.
  vs::VSphereClusterConfig filled = tu::FilledRecord<vs::VSphereClusterConfig>();
  filled.kind = "Cluster";
  filled.apiVersion = vs::kAPIVersion;
  AddDocument(seeds, "document.filled.json", filled);
  // A health check selecting by expressions of each operator the check takes (values where the
  // operator needs them).
  vs::VSphereClusterConfig selectors = ValidDocument();
  auto& selector = *selectors.spec.mutable_get()->config.mutable_get()->machineHealthChecks[0].selector.mutable_get();
  for (const char* op : {"In", "NotIn", "Exists", "DoesNotExist"}) {
    vs::VsphereMhcMatchExpression& expr = selector.matchExpressions.emplace_back();
    expr.key = "pool";
    expr.operator_ = op;
    if (std::string_view(op).ends_with("In")) expr.values = {"np-1"};
  }
  AddDocument(seeds, "document.selectors.json", selectors, true);
  return seeds;
}
#endif
