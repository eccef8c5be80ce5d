// For the governance tests: the row of a governance kind by its name, for the cases that name
// their kind in a table. A kind without a row throws, which fails the test that asked for it
// with the kind's name rather than reading through a null row.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "pkg/governance/governance.h"

namespace tkctl::governance::kinds_testing {

inline const Kind& KindNamed(std::string_view name) {
  const Kind* kind = FindKind(name);
  if (kind == nullptr) throw std::runtime_error("no governance row for " + std::string(name));
  return *kind;
}

}  // namespace tkctl::governance::kinds_testing
