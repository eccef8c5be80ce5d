// Words the built tkctl does not know below a verb that also runs by itself.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace tkctl::tests::e2e {
namespace {

TEST(CommandWords, AMistypedDeleteChildFailsWithTheUnknownCommandError) {
  Env env;
  env.WriteConfig(LoadableConfig());
  auto r = env.Run({"delete", "clustr", "c1"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Error: unknown command \"clustr\" for \"tkctl delete\"\n");
}

}  // namespace
}  // namespace tkctl::tests::e2e
