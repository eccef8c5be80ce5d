// What the tests of the GKE document share: a valid document, JSON in and out, and tables of
// changed documents with the message each must fail with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/runtime/record/testing/json_forms.h"
#include "proto/types/infra/v2/gkecommon/gke_testing.h"
#include "proto/types/infra/v2/gkecommon/validation.h"

namespace tkctl::types::infra::v2::gkecommon::testing {

using record::testutil::ErrText;
using record::testutil::FromJson;
using record::testutil::JsonOf;

inline GkeClusterConfig ValidDoc() { return FromJson<GkeClusterConfig>(kValidJson); }

struct Case {
  const char* what;
  std::function<void(GkeClusterConfig&)> change;
  std::string want;  // "" : passes
};

// Each change made to a fresh valid document, which the whole-document check must then fail
// with the case's message (or pass).
template <class C>
void ExpectEachCase(const std::vector<C>& cases) {
  for (const auto& c : cases) {
    GkeClusterConfig doc = ValidDoc();
    c.change(doc);
    EXPECT_EQ(ErrText(Validate(&doc)), c.want) << c.what;
  }
}
inline void ExpectCases(const std::vector<Case>& cases) { ExpectEachCase(cases); }

// The same for tables whose changes capture nothing, held as plain functions: a std::function
// per row instantiated a wrapper of its own for each row's lambda.
struct PlainCase {
  const char* what;
  void (*change)(GkeClusterConfig&);
  std::string want;  // "" : passes
};
inline void ExpectPlainCases(const std::vector<PlainCase>& cases) { ExpectEachCase(cases); }

// The change `F` (a lambda that captures nothing) made to the part of the document that `Get`
// (another) picks, as a plain function of the document.
template <class Get, class F>
void (*Through(Get, F))(GkeClusterConfig&) {
  static_assert(std::is_empty_v<Get> && std::is_empty_v<F>, "the changes of a plain table capture nothing");
  return [](GkeClusterConfig& d) { F{}(Get{}(d)); };
}

}  // namespace tkctl::types::infra::v2::gkecommon::testing
