// Test support of the secret walks: a visit function that records each secret it is handed
// (path and value, in order) and leaves a replacement in its place, the check of a walk by what
// it hands out, and builders of the hooks and list items a walk looks at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "pkg/hub/conversion/types/hub/eaas/template_walks.h"
#include "pkg/hub/conversion/types/hub/eaas/walks.h"

namespace tkctl::hub::eaas::testing {

using Seen = std::vector<std::pair<std::string, std::string>>;

struct Recorder {
  Seen seen;
  // What the visit leaves in place of a secret; by default "<" + value + ">".
  std::function<std::string(const SecretField&)> replace = [](const SecretField& f) { return "<" + f.Secret + ">"; };

  VisitFn Fn() {
    return [this](SecretField& f) -> utils::Result<void> {
      seen.emplace_back(f.FieldName, f.Secret);
      f.Secret = replace(f);
      return {};
    };
  }
};

// A hook of the http type named `name` whose one header `header` holds `value`.
inline eaaspb::Hook HttpHook(std::string name, std::string header, std::string value) {
  eaaspb::Hook h;
  h.name = std::move(name);
  h.type = "http";
  h.options.emplace().http.emplace().headers = {{std::move(header), std::move(value)}};
  return h;
}

// The walk of `node` succeeds and hands a Recorder exactly `expected`, in order.
template <class T>
void ExpectSeen(T* node, const Seen& expected) {
  Recorder r;
  ASSERT_TRUE(VisitSecretField(node, r.Fn()));
  EXPECT_EQ(r.seen, expected);
}

// A visit that records each secret in `seen` and leaves `replacement` in its place, but fails
// with `failure` at the field `fail_on` (recorded, its secret left as it was).
inline VisitFn FailingAt(Seen& seen, std::string fail_on, std::string failure, std::string replacement) {
  return [&seen, fail_on = std::move(fail_on), failure = std::move(failure),
          replacement = std::move(replacement)](SecretField& f) -> utils::Result<void> {
    seen.emplace_back(f.FieldName, f.Secret);
    if (f.FieldName == fail_on) return utils::Fail(failure);
    f.Secret = replacement;
    return {};
  };
}

// Appends an item to `list` whose options mark it sensitive; the item, for its values to be set.
template <class List>
auto& AddSensitive(List& list) {
  auto& item = list.emplace_back();
  item.options.emplace().sensitive = true;
  return item;
}

}  // namespace tkctl::hub::eaas::testing
