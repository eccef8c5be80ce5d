// The printout of a command compared byte for byte with a file of tests/e2e/testdata; with
// TKCTL_UPDATE_GOLDEN=1 in the environment the file is written instead (review the change).
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace tkctl::tests::e2e {

inline void ExpectGolden(const std::string& name, const RunResult& r) {
  ASSERT_EQ(r.exit_code, 0) << name << ": " << r.err;
  const std::string path = std::string(TKCTL_E2E_TESTDATA) + "/" + name;
  if (const char* update = std::getenv("TKCTL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << r.out;
    return;
  }
  EXPECT_EQ(r.out, ReadFile(path)) << name;
}

}  // namespace tkctl::tests::e2e
