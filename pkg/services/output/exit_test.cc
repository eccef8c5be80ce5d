#include "pkg/services/output/exit.h"

#include <unistd.h>

#include <iostream>

#include <gtest/gtest.h>

#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::output {
namespace {

TEST(ExitDeathTest, NoRecordExitsZero) {
  EXPECT_EXIT(Exit(log::GetLogger(), std::cout, std::cerr), testing::ExitedWithCode(0), "");
}

TEST(ExitDeathTest, RecordPrintsTextAndExitsWithItsCode) {
  EXPECT_EXIT(
      {
        exit::SetExitWithError(utils::Error("first"), 1, "one");
        exit::SetExit(exit::NewExit(3, "last wins"));
        std::fputs("", stdout);
        // Route standard output to standard error so the death test can see it.
        std::fflush(stdout);
        dup2(2, 1);
        Exit(log::GetLogger(), std::cout, std::cerr);
      },
      testing::ExitedWithCode(3), "Error: last wins\n");
}

}  // namespace
}  // namespace tkctl::output
