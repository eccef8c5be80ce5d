// Command lines and what each prints on standard output, byte for byte: the golden tables of
// the end-to-end tests.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace tkctl::tests::e2e {

struct PrintCase {
  Args args;
  std::string out;
};

// Runs each command line: it ends with code 0 and prints exactly the case's output.
inline void ExpectPrints(const Env& env, std::span<const PrintCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace tkctl::tests::e2e
