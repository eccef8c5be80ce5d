// The count of positional words a command takes, checked from its row before anything else
// runs: a wrong count fails with the framework's text and exit code 1, prints nothing on
// standard output, and needs no configuration.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"

namespace tkctl::tests::e2e {
namespace {

// Feeds a table of command lines to the program and compares exit code, standard output and
// standard error with fixed values. A row holds the words of one run and the whole error text
// expected for them. The test writes no configuration and starts no fake platform, so a row that
// got past its count check would fail with some other text. The rows share one Env and do not
// depend on each other's order.
TEST(ArgumentCounts, AWrongCountFailsWithTheFrameworksText) {
  struct Case {
    Args args;
    std::string err;
  };
  const std::string at_least_one = "Error: requires at least 1 arg(s), only received 0\n";
  const std::string one_of_none = "Error: accepts 1 arg(s), received 0\n";
  const std::string at_most_one = "Error: accepts at most 1 arg(s), received 2\n";
  // Words that name the command are not counted: `get relay agent x` has the single argument x, so
  // its text says received 1, while `validate repository a b` says received 2.
  const Case cases[] = {
      // gitops
      {{"delete", "agent"}, at_least_one},
      {{"delete", "agentpool"}, at_least_one},
      {{"delete", "infraprovisioner"}, at_least_one},
      {{"delete", "repository"}, at_least_one},
      {{"delete", "trigger"}, at_least_one},
      {{"validate", "repository"}, one_of_none},
      {{"validate", "repository", "a", "b"}, "Error: accepts 1 arg(s), received 2\n"},
      {{"upgrade", "agent"}, one_of_none},
      // credentials
      {{"get", "credential", "a", "b"}, at_most_one},
      {{"delete", "credential"}, at_least_one},
      // organisation
      {{"update", "relay"}, one_of_none},
      {{"get", "relay", "user"}, at_least_one},
      {{"get", "relay", "agent", "x"}, "Error: requires at least 2 arg(s), only received 1\n"},
      {{"get", "groupassociation"}, at_least_one},
      {{"get", "alertconfig", "a", "b"}, at_most_one},
      // deprecated AKS
      {{"deprecated", "delete", "cluster"},
       "Command \"cluster\" is deprecated, and will be removed shortly.\n" + at_least_one},
      // secrets
      {{"get", "secretsealer", "a", "b"}, at_most_one},
      {{"get", "secretgroup", "a", "b"}, at_most_one},
      {{"delete", "secretsealer"}, at_least_one},
      {{"delete", "secretgroup"}, one_of_none},
      {{"delete", "secretsealer", "version", "x"}, "Error: accepts 2 arg(s), received 1\n"},
      {{"get", "secretsealer", "version", "x"}, "Error: accepts 2 arg(s), received 1\n"},
      {{"get", "secretstore", "a", "b"}, at_most_one},
      {{"upgrade", "secretstore"}, one_of_none},
      // data protection
      {{"create", "dp-job", "x"}, "Error: accepts 0 arg(s), received 1\n"},
      {{"create", "dp-agent"}, one_of_none},
      {{"update", "dp-agent"}, one_of_none},
      {{"deploy", "dp-agent"}, one_of_none},
      {{"undeploy", "dp-agent"}, one_of_none},
      {{"upgrade", "dp-agent"}, one_of_none},
      {{"create", "dp-location"}, one_of_none},
      {{"update", "dp-location"}, one_of_none},
  };
  Env env;
  for (const auto& c : cases) {
    std::string line;
    // The joined words identify the failing row; the checks are non-fatal, so the rows after it
    // still run.
    for (const auto& a : c.args) line += a + " ";
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1) << line;
    EXPECT_EQ(r.out, "") << line;
    // Compared whole, not by substring: an extra line fails the row, and the deprecated command's
    // notice must come before the count error.
    EXPECT_EQ(r.err, c.err) << line;
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
